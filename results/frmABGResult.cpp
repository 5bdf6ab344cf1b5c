/*
 * Builds the arterial blood gas result form on top of ResultWindow, which calls back into the
 * overrides here. buildUi and layOutTabs create the two tabs and the nineteen value boxes,
 * showNewEntry and showSavedEntry fill them, and gatherEntry turns them into the entry record's
 * value list. The value boxes are created in layOutTabs before either tab is built, so profileTab
 * and calculatedTab only place boxes that already exist. kValues gives each box its caption and
 * unit by index. The saved order is six sample fields, values 0 to 17, the interpretation, then
 * FIO2.
 */
#include "results/frmABGResult.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/KeyFilters.h"
#include "services/ProgramContext.h"

namespace {

// The caption and unit caption of each value box, txtResult 0 to 18.
struct ValueCaption {
    const char* caption;
    const char* unit;
};
// Indexed like txtResult. A null unit means no unit box at all (only FIO2 has one), while an empty
// string still draws an empty unit box.
constexpr ValueCaption kValues[kBloodGasValues] = {{"pH", ""},
                                                   {"PCO2", "mmHg"},
                                                   {"PO2", "mmHg"},
                                                   {"SO2%", ""},
                                                   {"Hct", "%"},
                                                   {"Na+", "mmol/L+"},
                                                   {"BE-ECF", "mmol/L"},
                                                   {"BE-B", "mmol/L"},
                                                   {"SBC", "mmol/L"},
                                                   {"HCO3", "mmol/L"},
                                                   {"TCO2", "mmol/L"},
                                                   {"O2Ct", "mL/dL"},
                                                   {"A", "mmHg"},
                                                   {"AaDO2", "mmHg"},
                                                   {"a/A", ""},
                                                   {"P50", "mmHg"},
                                                   {"PO2/F1", "mmHg"},
                                                   {"Hb", "g/dL"},
                                                   {"FIO2 (%/lpm)", nullptr}};
constexpr int kProfileValues = 6;      // pH to Na+ on the "Profile" tab
constexpr int kFio2 = 18;              // on the "Profile" tab, saved last
// Example: showSavedEntry reads box i at position 6 + i of the stored values, so box 0 (pH) is at
// 6 and box 17 (Hb) at 23, the same positions gatherEntry writes them to.
constexpr int kFirstValueInEntry = 6;  // txtResult 0 is Value7 of the entry record

// Caption and unit labels share this boxed, pale-yellow look.
QLabel* captionBox(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Box);
    label->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    return label;
}

QDateTimeEdit* timePicker(QWidget* parent, const QString& name) {
    auto* picker = newControl<QDateTimeEdit>(parent, name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:AP"));
    return picker;
}

QString entryColumn(const results::StoredResult& s, const char* name) {
    return s.entryByName.value(QLatin1String(name));
}

// A value box with its caption left of it and, for a measured value, its unit right of it.
void addValueRow(QGridLayout* grid, int row, int column, QWidget* parent, QLineEdit* box,
                 const ValueCaption& value) {
    grid->addWidget(captionBox(parent, QString::fromLatin1(value.caption)), row, column);
    grid->addWidget(box, row, column + 1);
    // Each row uses three columns: caption at column, box at column + 1 and unit at column + 2;
    // for FIO2 (null unit) the third stays empty.
    if (value.unit)
        grid->addWidget(captionBox(parent, QString::fromLatin1(value.unit)), row, column + 2);
}

}  // namespace

frmABGResult::frmABGResult() : ResultWindow(bloodGasResultProfile()) {}

void frmABGResult::forgetControls() {
    ResultWindow::forgetControls();
    // Resets every blood gas control pointer to null, after the base window has forgotten its own
    // controls.
    m_abg = frmABGResultControls{};
}

void frmABGResult::buildUi(QWidget* content) {
    ResultWindow::buildUi(content);
    // Set after the base build, so these flags replace any the base applied: a fixed-size dialog
    // with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    m_ui.cmdPrint->setText(QStringLiteral("P&rint / Save"));
    // The cancel button is renamed cmdClose, so lookups by object name find it under that name.
    m_ui.cmdCancel->setObjectName(QStringLiteral("cmdClose"));
    // The window keeps its size hint, but never smaller than this fixed minimum in twips.
    resize(sizeHint().expandedTo(QSize(twips(8475), twips(8400))));
}

void frmABGResult::onLoad() {
    ResultWindow::onLoad();
    const auto& user = Program().CurrentUser;
    // With no logged-in user the name box is left empty instead of reading from a null user.
    m_abg.txtUserName->setText(user ? user->employeename() : QString());
}

QWidget* frmABGResult::profileTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    auto* g = new QGridLayout(tab);
    m_abg.txtSampleNum = newControl<QLineEdit>(tab, QStringLiteral("txtSampleNum"));
    m_abg.txtAccessionNum = newControl<QLineEdit>(tab, QStringLiteral("txtAccessionNum"));
    m_abg.txtSampleType = newControl<QLineEdit>(tab, QStringLiteral("txtSampleType"));
    m_abg.txtTemperature = newControl<QLineEdit>(tab, QStringLiteral("txtTemperature"));
    const std::pair<const char*, QLineEdit*> samples[] = {{"Sample #", m_abg.txtSampleNum},
                                                          {"Accession #", m_abg.txtAccessionNum},
                                                          {"Sample Type", m_abg.txtSampleType},
                                                          {"Patient Temp.", m_abg.txtTemperature}};
    int row = 0;
    // Each sample box takes one row, so row ends at 4 after the four samples and FIO2 is placed on
    // row 4 beneath them.
    for (const auto& [caption, box] : samples) {
        KeyFilters::enterMovesOn(box);
        g->addWidget(captionBox(tab, QString::fromLatin1(caption)), row, 0);
        g->addWidget(box, row++, 1);
    }
    addValueRow(g, row, 0, tab, m_abg.txtResult[kFio2], kValues[kFio2]);

    auto* divider = new QFrame(tab);
    divider->setFrameShape(QFrame::VLine);
    // The divider spans rows 0 to 8 in column 3. It separates the sample side (columns 0 to 2)
    // from the times and the profile values (columns 4 to 6).
    g->addWidget(divider, 0, 3, 9, 1);

    m_abg.txtTimeAnalysis = timePicker(tab, QStringLiteral("txtTimeAnalysis"));
    m_abg.txtTimeDrawn = timePicker(tab, QStringLiteral("txtTimeDrawn"));
    g->addWidget(captionBox(tab, QStringLiteral("Time of Analysis")), 0, 4);
    g->addWidget(m_abg.txtTimeAnalysis, 0, 5, 1, 2);
    g->addWidget(captionBox(tab, QStringLiteral("Time Drawn")), 1, 4);
    g->addWidget(m_abg.txtTimeDrawn, 1, 5, 1, 2);
    // One empty row, then pH to Na+.
    for (int i = 0; i < kProfileValues; ++i)
        addValueRow(g, 3 + i, 4, tab, m_abg.txtResult[i], kValues[i]);
    // The profile values fill rows 3 to 8; stretching row 9 pushes all of them to the top of the
    // tab.
    g->setRowStretch(9, 1);
    return tab;
}

QWidget* frmABGResult::calculatedTab(QWidget* parent) {
    auto* tab = new QWidget(parent);
    auto* g = new QGridLayout(tab);
    // Boxes 6 to 17 (BE-ECF to Hb) go on rows 0 to 11, in columns 0 to 2.
    for (int i = kProfileValues; i < kFio2; ++i)
        addValueRow(g, i - kProfileValues, 0, tab, m_abg.txtResult[i], kValues[i]);
    m_abg.txtInterpretation = newControl<QTextEdit>(tab, QStringLiteral("txtInterpretation"));
    m_abg.txtInterpretation->setAcceptRichText(false);
    m_abg.txtInterpretation->setLineWrapMode(QTextEdit::NoWrap);
    m_abg.txtInterpretation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(new QLabel(QStringLiteral("Interpretation"), tab), 0, 3);
    // The interpretation spans 11 rows (18 - 6 - 1), rows 1 to 11, beside the values and under its
    // label on row 0.
    g->addWidget(m_abg.txtInterpretation, 1, 3, kFio2 - kProfileValues - 1, 1);
    g->setColumnStretch(3, 1);
    return tab;
}

void frmABGResult::layOutTabs(QWidget* content, QGridLayout* grid) {
    m_ui.sstbResultEntry = newControl<QTabWidget>(content, QStringLiteral("sstbResultEntry"));
    // All nineteen boxes are created here, each with an indexed name from controlName, because the
    // tab builders below only place them.
    for (int i = 0; i < kBloodGasValues; ++i) {
        m_abg.txtResult[i] =
            newControl<QLineEdit>(content, controlName(QStringLiteral("txtResult"), i));
        KeyFilters::enterMovesOn(m_abg.txtResult[i]);
    }
    m_ui.sstbResultEntry->addTab(profileTab(m_ui.sstbResultEntry), QStringLiteral("Profile"));
    m_ui.sstbResultEntry->addTab(calculatedTab(m_ui.sstbResultEntry),
                                 QStringLiteral("Calculated Results"));
    grid->addWidget(m_ui.sstbResultEntry, 2, 0, 1, 2);

    m_abg.txtUserName = newControl<QLineEdit>(content, QStringLiteral("txtUserName"));
    m_abg.txtUserName->setReadOnly(true);
    m_abg.txtUserName->setStyleSheet(QStringLiteral(
        "color: white; background-color: blue; font-weight: bold; font-style: italic;"));
    grid->addWidget(m_abg.txtUserName, 4, 0);
}

// A new entry only sets both times to the server date; the value boxes are left as they are.
void frmABGResult::showNewEntry(const QDateTime& serverDate) {
    m_abg.txtTimeAnalysis->setDateTime(serverDate);
    m_abg.txtTimeDrawn->setDateTime(serverDate);
}

void frmABGResult::showSavedEntry(const results::StoredResult& s) {
    // Without a stored entry record nothing is shown, and every box keeps its current contents.
    if (!s.entryFound) return;
    for (int i = 0; i < kFio2; ++i)
        m_abg.txtResult[i]->setText(s.entryValues.value(kFirstValueInEntry + i));
    // FIO2 is read by its column name Result19, not by position, even though gatherEntry saves it
    // last.
    m_abg.txtResult[kFio2]->setText(entryColumn(s, "Result19"));
    m_abg.txtSampleNum->setText(entryColumn(s, "SampleNum"));
    m_abg.txtAccessionNum->setText(entryColumn(s, "AccessionNum"));
    m_abg.txtSampleType->setText(entryColumn(s, "SampleType"));
    m_abg.txtTemperature->setText(entryColumn(s, "Temperature"));
    m_abg.txtInterpretation->setPlainText(entryColumn(s, "Interpretation"));
    const std::pair<const char*, QDateTimeEdit*> times[] = {{"TimeAnalysis", m_abg.txtTimeAnalysis},
                                                            {"TimeDrawn", m_abg.txtTimeDrawn}};
    for (const auto& [column, picker] : times) {
        const QDateTime stored = db::fromIsoDateTime(entryColumn(s, column));
        // A stored time that does not parse leaves that picker's current value in place.
        if (stored.isValid()) picker->setDateTime(stored);
    }
}

// Builds the list in the fixed order that showSavedEntry reads back by position: six sample fields
// (0 to 5), values 0 to 17 (6 to 23), the interpretation (24) and FIO2 (25). Only the sample
// number is trimmed; the other fields keep their blanks as typed.
void frmABGResult::gatherEntry(results::ResultToSave& r) {
    // The interpretation goes into the entry record; the result record's stays empty.
    r.interpretation.clear();
    // The two times are stored in the stored date-time form and read back from it.
    QVariantList values{m_abg.txtSampleNum->text().trimmed(),
                        m_abg.txtAccessionNum->text(),
                        db::isoDateTime(m_abg.txtTimeAnalysis->dateTime()),
                        db::isoDateTime(m_abg.txtTimeDrawn->dateTime()),
                        m_abg.txtSampleType->text(),
                        m_abg.txtTemperature->text()};
    for (int i = 0; i < kFio2; ++i) values << m_abg.txtResult[i]->text();
    // The interpretation goes before FIO2, so FIO2 ends up last, at position 25.
    values << m_abg.txtInterpretation->toPlainText() << m_abg.txtResult[kFio2]->text();
    r.entryValues = values;
}
