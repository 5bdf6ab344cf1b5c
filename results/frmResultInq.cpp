/*
 * This window shows one patient's resulted exams. The opener sets PatHospNum and CashPatient, and
 * onLoad clears Requestnum and queries the exams. The window closes at once if there are none;
 * otherwise it fills the patient boxes and the exam grid. Selecting an exam copies the Trans. No.
 * of the current row into Requestnum. view looks that number up in the log book and opens the
 * site's result window for it.
 */
#include "results/frmResultInq.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ReadOnlyBox.h"
#include "platform/ui/RecordGrid.h"
#include "platform/ui/RecordSetModel.h"
#include "results/ResultHandOver.h"
#include "results/ResultInquiry.h"
#include "results/ResultRecord.h"
#include "services/ProgramContext.h"

namespace {

// Widths in twips for the five columns built by examRows.
const QList<int> kExamWidths = {500, 1500, 3000, 5000, 2000};

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& tip,
                        QStyle::StandardPixmap icon) {
    auto* button = newControl<QToolButton>(parent, name);
    button->setToolTip(tip);
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

// The exam grid's rows: an empty first column, then the exams as text.
db::RecordSet examRows(const db::RecordSet& exams) {
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < exams.recordCount(); ++r) {
        // The date is parsed from ISO text. If it does not parse, the raw text is shown unchanged
        // instead of an empty cell.
        const QDateTime transDate = db::fromIsoDateTime(db::textOf(exams.at(r, "trans. date")));
        rows.append({QString(), db::textOf(exams.at(r, "Trans. No.")),
                     transDate.isValid() ? shownDateTime(transDate)
                                         : db::textOf(exams.at(r, "trans. date")),
                     db::textOf(exams.at(r, "Exam")), db::textOf(exams.at(r, "user id"))});
    }
    // Trans. No. sits at column 1, which is where selectExam reads it.
    return db::RecordSet({QString(), QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"),
                          QStringLiteral("Exam"), QStringLiteral("User ID")},
                         rows);
}

}  // namespace

void frmResultInq::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("List of Results"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(content);

    auto* tools = new QHBoxLayout;
    m_ui.tlbView = toolButton(content, QStringLiteral("tlbView"), QStringLiteral("View Exams"),
                              QStyle::SP_FileDialogContentsView);
    m_ui.tlbNextPatient = toolButton(content, QStringLiteral("tlbNextPatient"),
                                     QStringLiteral("Next Patient"), QStyle::SP_ArrowForward);
    tools->addWidget(m_ui.tlbView);
    tools->addWidget(m_ui.tlbNextPatient);
    tools->addStretch();
    layout->addLayout(tools);

    auto* patient = new QGroupBox(QStringLiteral("Patient's Information"), content);
    auto* p = new QGridLayout(patient);
    m_ui.txtLname = newReadOnlyBox(patient, QStringLiteral("txtLname"));
    m_ui.txtFname = newReadOnlyBox(patient, QStringLiteral("txtFname"));
    m_ui.txtMname = newReadOnlyBox(patient, QStringLiteral("txtMname"));
    m_ui.txtHospNum = newReadOnlyBox(patient, QStringLiteral("txtHospNum"));
    m_ui.txtSex = newReadOnlyBox(patient, QStringLiteral("txtSex"));
    m_ui.txtAge = newReadOnlyBox(patient, QStringLiteral("txtAge"));
    // Boxes are placed in two blocks of three. Entry i goes to row i%3 and column pair (i/3)*2, so
    // "Sex" (i = 4) lands in row 1, with its caption in column 2 and its box in column 3.
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Family Name ", m_ui.txtLname},
                                                        {"Given Name  ", m_ui.txtFname},
                                                        {"Middle Name ", m_ui.txtMname},
                                                        {"Hospital No.", m_ui.txtHospNum},
                                                        {"Sex", m_ui.txtSex},
                                                        {"Age", m_ui.txtAge}};
    int row = 0;
    for (const auto& [caption, box] : boxes) {
        p->addWidget(new QLabel(QString::fromLatin1(caption), patient), row % 3, row / 3 * 2);
        p->addWidget(box, row % 3, row / 3 * 2 + 1);
        ++row;
    }
    layout->addWidget(patient);

    m_ui.ssdbgrdExams = newRecordGrid(content, QStringLiteral("ssdbgrdExams"));
    m_ui.model = new RecordSetModel(m_ui.ssdbgrdExams);
    m_ui.ssdbgrdExams->setModel(m_ui.model);
    layout->addWidget(m_ui.ssdbgrdExams, 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(
        new QLabel(QStringLiteral("Highlight the chosen exam then click \"Select Exam\" Button"),
                   content),
        0, 0);
    bottom->addWidget(
        new QLabel(QStringLiteral("or double click the chosen exam to view its contents."),
                   content),
        1, 0);
    m_ui.cmdProcess = newControl<QPushButton>(content, QStringLiteral("cmdProcess"),
                                              QStringLiteral("&Select Exam"));
    m_ui.cmdExit =
        newControl<QPushButton>(content, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    m_ui.cmdProcess->setAutoDefault(false);
    m_ui.cmdExit->setAutoDefault(false);
    bottom->addWidget(m_ui.cmdProcess, 0, 1, 2, 1);
    bottom->addWidget(m_ui.cmdExit, 0, 2, 2, 1);
    bottom->setColumnStretch(0, 1);
    layout->addLayout(bottom);
    // The window is made at least 12500 by 7000 twips even if its contents ask for less.
    resize(sizeHint().expandedTo(QSize(twips(12500), twips(7000))));

    connect(m_ui.tlbView, &QToolButton::clicked, this, &frmResultInq::view);
    // Next Patient closes the window just as Exit does.
    connect(m_ui.tlbNextPatient, &QToolButton::clicked, this, [this] { unload(); });
    connect(m_ui.ssdbgrdExams, &QTableView::doubleClicked, this, &frmResultInq::selectExam);
    connect(m_ui.cmdProcess, &QPushButton::clicked, this, &frmResultInq::selectExam);
    connect(m_ui.cmdExit, &QPushButton::clicked, this, [this] { unload(); });
    // Exit is the window's cancel button: Esc anywhere in it closes it as Exit does.
    KeyFilters::escapeCloses(this);
}

void frmResultInq::onLoad() {
    move(0, 0);
    // Clearing it keeps an exam chosen on an earlier opening from carrying over.
    Requestnum.clear();
    db::RecordSet exams;
    // If the query fails, exams stays empty and the window closes below.
    runShowingErrors(
        [&] { exams = results::resultedExams(MainConnection(), CashPatient, PatHospNum); });
    if (exams.isEmpty()) {
        // The window unloads from inside its own load step when the patient has no resulted exam.
        unload();
        return;
    }
    showPatient(exams);
    showExams(exams);
}

void frmResultInq::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // The window is moved back to the top-left corner every time it is shown, not only on load.
    move(0, 0);
}

void frmResultInq::showPatient(const db::RecordSet& exams) {
    m_ui.txtLname->setText(exams.text("last name"));
    m_ui.txtFname->setText(exams.text("first name"));
    m_ui.txtMname->setText(exams.text("middle name"));
    // The hospital number comes from the opener, while the names come from the exam set.
    m_ui.txtHospNum->setText(PatHospNum);
    clsPatientSearch* search = Program().PatientSearch.get();
    // Walk-in ("Y") patients, or a program with no patient search, keep age and sex blank. They
    // also stay blank if the patient fails to load.
    if (CashPatient == QLatin1String("Y") || !search) return;
    runShowingErrors([&] {
        if (!search->PatientMaster.LoadPatient(PatHospNum)) return;
        m_ui.txtAge->setText(search->PatientMaster.Age);
        m_ui.txtSex->setText(search->PatientMaster.Sex);
    });
}

void frmResultInq::showExams(const db::RecordSet& exams) {
    const db::RecordSet rows = examRows(exams);
    m_ui.model->setRecordSet(rows);
    m_ui.model->setHeaders(rows.columns());
    setGridColumnWidths(m_ui.ssdbgrdExams, kExamWidths);
    // The first exam's Trans. No. cell becomes the current cell.
    m_ui.ssdbgrdExams->setCurrentIndex(m_ui.model->index(0, 1));
}

void frmResultInq::selectExam() {
    const QModelIndex current = m_ui.ssdbgrdExams->currentIndex();
    // Without a valid current row Requestnum is left unchanged, so view uses the previous value.
    if (current.isValid()) Requestnum = db::textOf(m_ui.model->recordSet().at(current.row(), 1));
    view();
}

void frmResultInq::view() {
    runShowingErrors([this] {
        // The "View Exams" button calls this directly without reading the grid. Right after
        // opening, Requestnum is therefore still empty.
        const auto entry = results::findLogBookEntry(MainConnection(), Requestnum);
        if (!entry) {
            MsgBox(QStringLiteral("No data found."), vbOKOnly, kMessageTitle);
            return;
        }
        showResultWindow(resultWindowName(Program().HospClientName),
                         {entry->HospNum, entry->IDNum, entry->Requestnum, true});
    });
}
