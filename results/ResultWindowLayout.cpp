// The result window's controls and their places.
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "platform/ui/KeyFilters.h"
#include "platform/ui/ReadOnlyBox.h"
#include "results/ResultWindow.h"

namespace {

// The caption is parented to the field's parent and goes in column 0, the field in column 1.
void addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field) {
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace

// A boxed caption label in the entry tabs' font and pale colour, centred unless told otherwise.
QLabel* resultCaptionBox(QWidget* parent, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    label->setFrameShape(QFrame::Box);
    label->setStyleSheet(
        QStringLiteral("font-family: Verdana; font-size: 9pt; background-color: #FFFFE0;"));
    return label;
}

// Grid rows: 0 patient and hospital, 1 request, 2 tabs, 3 buttons; layOutTabs is virtual, so a
// derived form supplies its own tabs in row 2.
void ResultWindow::buildUi(QWidget* content) {
    setWindowTitle(m_profile.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(content);
    layOutPatientFrames(content, grid);
    layOutRequestFrame(content, grid);
    layOutTabs(content, grid);
    layOutButtons(content, grid);
    // Enter in the request frame's boxes runs their own step (the doctor look-up, moving
    // on), never a "..." button.
    KeyFilters::enterPressesNoButton(this);
    // The form's own size, or what its fields need at the workstation's font, if more.
    resize(sizeHint().expandedTo(QSize(twips(8475), twips(7230))));
}

void ResultWindow::layOutPatientFrames(QWidget* content, QGridLayout* grid) {
    auto* patient = new QGroupBox(QStringLiteral("Patient's Information"), content);
    auto* p = new QGridLayout(patient);
    m_ui.txtLastName = newReadOnlyBox(patient, QStringLiteral("txtLastName"));
    m_ui.txtFirstName = newReadOnlyBox(patient, QStringLiteral("txtFirstName"), 30);
    m_ui.txtMiddleName = newReadOnlyBox(patient, QStringLiteral("txtMiddleName"), 30);
    m_ui.txtBirthDate = newReadOnlyBox(patient, QStringLiteral("txtBirthDate"));
    m_ui.txtAge = newReadOnlyBox(patient, QStringLiteral("txtAge"));
    m_ui.txtSex = newReadOnlyBox(patient, QStringLiteral("txtSex"));
    addRow(p, 0, QStringLiteral("Family Name "), m_ui.txtLastName);
    addRow(p, 1, QStringLiteral("Given Name  "), m_ui.txtFirstName);
    addRow(p, 2, QStringLiteral("Middle Name "), m_ui.txtMiddleName);
    // Birth date, age and sex share row 3, spanning both columns.
    auto* born = new QHBoxLayout;
    born->addWidget(new QLabel(QStringLiteral("Birth Date"), patient));
    born->addWidget(m_ui.txtBirthDate);
    born->addWidget(new QLabel(QStringLiteral("Age"), patient));
    born->addWidget(m_ui.txtAge);
    born->addWidget(new QLabel(QStringLiteral("Sex"), patient));
    born->addWidget(m_ui.txtSex);
    p->addLayout(born, 3, 0, 1, 2);

    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), content);
    auto* h = new QGridLayout(hospital);
    m_ui.txtHospNum = newReadOnlyBox(hospital, QStringLiteral("txtHospNum"));
    m_ui.txtIdNum = newReadOnlyBox(hospital, QStringLiteral("txtIdNum"));
    m_ui.txtAdmDate = newReadOnlyBox(hospital, QStringLiteral("txtAdmDate"));
    m_ui.txtRoom = newReadOnlyBox(hospital, QStringLiteral("txtRoom"));
    addRow(h, 0, QStringLiteral("Hospital No."), m_ui.txtHospNum);
    addRow(h, 1, QStringLiteral("Admission No."), m_ui.txtIdNum);
    addRow(h, 2, QStringLiteral("Admission Date"), m_ui.txtAdmDate);
    addRow(h, 3, QStringLiteral("Room No."), m_ui.txtRoom);

    // Patient on the left and hospital on the right, both in row 0.
    grid->addWidget(patient, 0, 0);
    grid->addWidget(hospital, 0, 1);
}

void ResultWindow::layOutRequestFrame(QWidget* content, QGridLayout* grid) {
    auto* frame = new QGroupBox(content);
    auto* r = new QGridLayout(frame);
    m_ui.txtTransNo = newReadOnlyBox(frame, QStringLiteral("txtTransNo"));
    m_ui.txtTransDate = newReadOnlyBox(frame, QStringLiteral("txtTransDate"));
    // Only the result date, doctor and pulmonologist boxes are editable in this frame; the rest
    // are read-only.
    m_ui.txtResultDate = newControl<QLineEdit>(frame, QStringLiteral("txtResultDate"));
    m_ui.txtExamName = newReadOnlyBox(frame, QStringLiteral("txtExamName"));
    m_ui.txtDoctor = newControl<QLineEdit>(frame, QStringLiteral("txtDoctor"));
    m_ui.cmdDoctor =
        newControl<QPushButton>(frame, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    m_ui.txtPulmonologist = newControl<QLineEdit>(frame, QStringLiteral("txtPulmonologist"));
    m_ui.cmdPulmonologist =
        newControl<QPushButton>(frame, QStringLiteral("cmdPulmonologist"), QStringLiteral("..."));
    m_ui.txtTimeCollect = newControl<QDateTimeEdit>(frame, QStringLiteral("txtTimeCollect"));
    // A 12-hour clock with AM/PM.
    m_ui.txtTimeCollect->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    // It is always created, so showNewEntry, showSavedEntry and gatherEntry can use it even when
    // it is hidden.
    m_ui.txtTimeCollect->setVisible(m_profile.timeOfCollection);

    const auto caption = [frame](const char* text) {
        return new QLabel(QString::fromLatin1(text), frame);
    };
    r->addWidget(caption("Trans. No."), 0, 0);
    r->addWidget(m_ui.txtTransNo, 0, 1);
    r->addWidget(caption("Trans. Date"), 0, 2);
    r->addWidget(m_ui.txtTransDate, 0, 3);
    r->addWidget(caption("Result Date"), 0, 4);
    r->addWidget(m_ui.txtResultDate, 0, 5);
    r->addWidget(caption("Exam Name"), 1, 0);
    r->addWidget(m_ui.txtExamName, 1, 1, 1, 2);
    r->addWidget(caption("Doctor"), 1, 3);
    r->addWidget(m_ui.txtDoctor, 1, 4);
    r->addWidget(m_ui.cmdDoctor, 1, 5);
    // Without a pulmonologist the box is created but hidden; checkEntry skips it for that profile,
    // and gatherEntry passes the code, which no look-up has set.
    if (m_profile.pulmonologist) {
        r->addWidget(caption("Pulmonologist"), 2, 0);
        r->addWidget(m_ui.txtPulmonologist, 2, 1, 1, 2);
        r->addWidget(m_ui.cmdPulmonologist, 2, 3);
    } else {
        m_ui.txtPulmonologist->hide();
        m_ui.cmdPulmonologist->hide();
    }
    // Collection time takes the right end of row 2, next to the pulmonologist.
    if (m_profile.timeOfCollection) {
        r->addWidget(caption("Time of  Collection"), 2, 4);
        r->addWidget(m_ui.txtTimeCollect, 2, 5);
    }
    // The request frame spans both columns of row 1.
    grid->addWidget(frame, 1, 0, 1, 2);
}

void ResultWindow::layOutTabs(QWidget* content, QGridLayout* grid) {
    m_ui.sstbResultEntry = newControl<QTabWidget>(content, QStringLiteral("sstbResultEntry"));
    // "Results" is the first tab and "Interpretation" the second.
    m_ui.sstbResultEntry->addTab(entryPage(m_ui.sstbResultEntry), QStringLiteral("Results"));

    m_ui.txtResult = newControl<QTextEdit>(m_ui.sstbResultEntry, QStringLiteral("txtResult"));
    // Plain text only, since toPlainText is what gets saved.
    m_ui.txtResult->setAcceptRichText(false);
    m_ui.txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ui.txtResult->setStyleSheet(QStringLiteral("font-family: Verdana; font-size: 9.75pt;"));
    m_ui.sstbResultEntry->addTab(m_ui.txtResult, QStringLiteral("Interpretation"));
    grid->addWidget(m_ui.sstbResultEntry, 2, 0, 1, 2);
}

// `index` must be below kResultEntryBoxes, the size of txtEntry.
QLineEdit* ResultWindow::newEntryBox(QWidget* page, int index) {
    m_ui.txtEntry[index] =
        newControl<QLineEdit>(page, controlName(QStringLiteral("txtEntry"), index));
    KeyFilters::enterMovesOn(m_ui.txtEntry[index]);
    return m_ui.txtEntry[index];
}

QWidget* ResultWindow::entryPage(QWidget* parent) {
    auto* results = new QWidget(parent);
    auto* e = new QGridLayout(results);
    // Two columns of seven rows under their headings, the last box wide along the bottom.
    const int last = static_cast<int>(m_profile.boxes.size()) - 1;
    // With 15 boxes, last is 14 and rowsPerColumn is 7: boxes 0–6 fill column 0, rows 1–7; boxes
    // 7–13 fill column 1; box 14 goes to row 8. With 1 box, last is 0 and the wide-row branch runs
    // before any division by rowsPerColumn 0.
    const int rowsPerColumn = (last + 1) / 2;
    for (int column = 0; column < 2; ++column) {
        // Each side has three columns: parameter, result and an untitled unit column.
        e->addWidget(resultCaptionBox(results, QStringLiteral("Parameter")), 0, column * 3);
        e->addWidget(resultCaptionBox(results, QStringLiteral("Result")), 0, column * 3 + 1);
        e->addWidget(resultCaptionBox(results, QString()), 0, column * 3 + 2);
    }
    for (int i = 0; i < kResultEntryBoxes; ++i) {
        QLineEdit* entry = newEntryBox(results, i);
        // Boxes past the profile's count are still built and hidden, so every txtEntry slot
        // exists; with no boxes, last is -1 and all are hidden.
        if (i > last) {
            entry->hide();
            continue;
        }
        const ResultEntryBox& box = m_profile.boxes.at(i);
        // The last box gets its caption in column 0 and spans columns 1–5, with no unit.
        if (i == last) {
            e->addWidget(resultCaptionBox(results, box.parameter), rowsPerColumn + 1, 0);
            e->addWidget(entry, rowsPerColumn + 1, 1, 1, 5);
            continue;
        }
        // With 10 boxes, rowsPerColumn is 5: box 6 goes to column 1, row 2, in grid columns 3–5.
        const int column = i / rowsPerColumn, row = i % rowsPerColumn + 1;
        e->addWidget(resultCaptionBox(results, box.parameter), row, column * 3);
        e->addWidget(entry, row, column * 3 + 1);
        e->addWidget(resultCaptionBox(results, box.unit), row, column * 3 + 2);
    }
    return results;
}

void ResultWindow::layOutButtons(QWidget* content, QGridLayout* grid) {
    auto* buttons = new QHBoxLayout;
    m_ui.cmdListInterpretations = newControl<QPushButton>(
        content, QStringLiteral("cmdListInterpretations"), QStringLiteral("Interpretations"));
    // Hidden, though its click handler is still wired in onLoad.
    m_ui.cmdListInterpretations->hide();
    m_ui.cmdPrint =
        newControl<QPushButton>(content, QStringLiteral("cmdPrint"), QStringLiteral("Print"));
    m_ui.cmdSave =
        newControl<QPushButton>(content, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    m_ui.cmdCancel =
        newControl<QPushButton>(content, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(m_ui.cmdListInterpretations);
    buttons->addStretch();
    // Print, Save and Cancel sit at the right, after the stretch.
    for (QPushButton* b : {m_ui.cmdPrint, m_ui.cmdSave, m_ui.cmdCancel}) buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);
}
