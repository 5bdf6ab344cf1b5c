/*
 * Lets the user pick an inpatient or outpatient through the department search, shows that
 * patient's numbers and names, and opens the patient's ledger in a report viewer. searchPatient
 * fills m_picked and enables View, and PrintLedger reads m_picked to prepare the ledger data, open
 * the report and hand it to a modeless viewer. The ledger window unloads itself once the viewer
 * has the report.
 */
#include "receivables/frmLedger.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/database/Connection.h"
#include "platform/reports/ReportViewer.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/KeyFilters.h"
#include "services/ProgramContext.h"
#include "services/reports/frmViewReport.h"

void frmLedger::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Patient's Ledger"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(content);
    auto* frame = new QGroupBox(QStringLiteral("Search Patient"), content);
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: #000080; font-style: italic; }"));
    auto* form = new QFormLayout(frame);
    m_ui.cmbPatientCode = newControl<QComboBox>(frame, QStringLiteral("cmbPatientCode"));
    // Index 0 is Inpatient and index 1 is Outpatient; searchPatient and eventFilter both depend on
    // this order.
    m_ui.cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    m_ui.cmbPatientCode->installEventFilter(this);
    form->addRow(QStringLiteral("Patient Code:"), m_ui.cmbPatientCode);
    m_ui.txtIDNum = newControl<QLineEdit>(frame, QStringLiteral("txtIDNum"));
    KeyFilters::upperCase(m_ui.txtIDNum);
    form->addRow(QStringLiteral("Admission No.:"), m_ui.txtIDNum);
    // These boxes are read-only and only searchPatient fills them.
    const auto lockedBox = [&](const char* name, const char* caption) {
        auto* box = newControl<QLineEdit>(frame, QString::fromLatin1(name));
        box->setReadOnly(true);
        form->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    m_ui.txtHospNum = lockedBox("txtHospNum", "Hospital No.:");
    m_ui.txtLastName = lockedBox("txtLastName", "Last Name:");
    m_ui.txtFirstName = lockedBox("txtFirstName", "First Name:");
    m_ui.txtMiddleName = lockedBox("txtMiddleName", "Middle Name:");
    outer->addWidget(frame);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_ui.cmdView =
        newControl<QPushButton>(content, QStringLiteral("cmdView"), QStringLiteral("&View"));
    m_ui.cmdClose =
        newControl<QPushButton>(content, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* button : {m_ui.cmdView, m_ui.cmdClose}) {
        button->setFlat(true);
        // Neither button is auto-default; Return in the admission box runs the search through
        // returnPressed.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);

    connect(m_ui.txtIDNum, &QLineEdit::returnPressed, this,
            [this] { runShowingErrors([this] { searchPatient(); }); });
    connect(m_ui.cmdView, &QPushButton::clicked, this, [this] {
        // runShowingErrors catches the failure, so the cursor is restored whether printing
        // succeeds or fails.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        runShowingErrors([this] { PrintLedger(); });
        QApplication::restoreOverrideCursor();
    });
    connect(m_ui.cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void frmLedger::onLoad() {
    // Each load clears the pick, selects Inpatient and disables View until a patient is found.
    m_picked = {};
    m_ui.cmbPatientCode->setCurrentIndex(0);
    m_ui.cmdView->setEnabled(false);
}

bool frmLedger::eventFilter(QObject* watched, QEvent* event) {
    if (isLoaded() && watched == m_ui.cmbPatientCode && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString letter = key->text().toUpper();
        int index = -1;
        if (letter == QLatin1String("I")) index = 0;
        if (letter == QLatin1String("O")) index = 1;
        if (index >= 0) m_ui.cmbPatientCode->setCurrentIndex(index);
        if (index >= 0 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_ui.txtIDNum->setFocus();
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

// A listing that finds nobody leaves the earlier pick, its kind and View as they were.
void frmLedger::searchPatient() {
    clsDeptSearch& search = *Program().DeptSearch;
    const bool inPatient = m_ui.cmbPatientCode->currentIndex() == 0;
    // When the listing picks nobody, the method returns and the earlier pick stays.
    if (!search.PatientListing(m_ui.txtIDNum->text(),
                               inPatient ? clsDeptSearch::InPatients : clsDeptSearch::OutPatients,
                               true))
        return;
    // The picked patient is read from the listing member that matches the chosen kind.
    const clsDeptSearch::ListedPatient& listed = inPatient ? search.Inpatient : search.Outpatient;
    const LedgerPatient patient = readLedgerPatient(
        MainConnection(), inPatient ? QStringLiteral("I") : QStringLiteral("O"), listed.IdNumber);
    // An empty ID number from readLedgerPatient means no ledger patient, so the earlier pick is
    // kept.
    if (patient.IdNumber.isEmpty()) return;
    m_picked = patient;
    m_ui.txtIDNum->setText(patient.IdNumber);
    m_ui.txtHospNum->setText(patient.HospitalNumber);
    m_ui.txtLastName->setText(patient.LastName);
    m_ui.txtFirstName->setText(patient.FirstName);
    m_ui.txtMiddleName->setText(patient.MiddleName);
    m_ui.cmdView->setEnabled(true);
    m_ui.cmdView->setFocus();
}

void frmLedger::PrintLedger() {
    if (m_picked.IdNumber.isEmpty()) return;
    ProgramContext& p = Program();
    // The employee code comes from the current user when there is one, otherwise from the
    // program's CurrentEmployeeCode.
    const QString employeeCode =
        p.CurrentUser ? p.CurrentUser->EmployeeCode() : p.CurrentEmployeeCode;
    // The department's ledger data is prepared before the report opens; if opening fails the
    // window stays open.
    prepareDepartmentLedger(MainConnection(), m_picked, p.DeptCode, employeeCode);
    if (!openDepartmentLedger(
            ledgerParameters(m_picked, {p.HospCompany, p.HospAddress1, employeeCode})))
        return;
    auto* window = new frmViewReport;
    window->setWindowTitle(QStringLiteral("PATIENT'S LEDGER"));
    window->CRViewer1()->setReportSource(p.CurrentReport);
    window->CRViewer1()->setDisplayGroupTree(false);
    window->CRViewer1()->viewReport();
    // The ledger window unloads before the viewer is shown modeless, and the program's current
    // report is cleared after the viewer has taken it as its source.
    unload();
    window->showModeless();
    p.CurrentReport.reset();
}
