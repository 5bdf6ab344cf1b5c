/*
 * Prints a patient's departmental statement of account from a small entry window, for an
 * in-patient or an out-patient according to the type box. For an in-patient, the admission number
 * is checked through the program's shared patient search, and the admission's ID number is
 * printed. For an out-patient, the entered text is matched against registered patients and the
 * display window lists them; it hands the pick back through takeHandOver, and the display window's
 * IDNum is printed if a choice was made. The entry box stays disabled until the type is confirmed,
 * and m_loading keeps the first enabling during load from moving focus.
 */
#include "receivables/frmPatientLedger.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "patients/PatientChecks.h"
#include "patients/frmDisplayOutPatient.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

// OpenReport takes the template, the connection name and four parameters in this order: the
// number, the hospital's first address line, the trimmed department code and the number again. The
// viewer is shown only when OpenReport returns true; a false return shows nothing and reports
// nothing here.
void printStatementOfAccount(const QString& number, const QString& caption) {
    const ProgramContext& p = Program();
    if (OpenReport(ReportPath(QStringLiteral("soa_departmental.rpt")), QStringLiteral("BILLING"),
                   {number, p.HospAddress1, p.DeptCode.trimmed(), number}))
        ShowReport(false, caption, false);
}

void frmPatientLedger::buildUi(QWidget* content) {
    setWindowTitle(QStringLiteral("Patient's ZOR Ledger"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(content);
    auto* banner = newControl<QLabel>(content, QStringLiteral("lblBanner"),
                                      QStringLiteral("Patient's Ledger"));
    banner->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    banner->setStyleSheet(
        QStringLiteral("background: #c0c0c0; color: #000080; font-weight: bold; padding: 6px;"));
    outer->addWidget(banner);

    auto* grid = new QGridLayout();
    m_ui.cboPatientType = newControl<QComboBox>(content, QStringLiteral("cboPatientType"));
    m_ui.cboPatientType->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    m_ui.cboPatientType->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Patient Type"), content), 0, 0);
    grid->addWidget(m_ui.cboPatientType, 0, 1);

    m_ui.txtRequestEntry = newControl<QLineEdit>(content, QStringLiteral("txtRequestEntry"));
    // Stays disabled until EnableEntry runs, so no number can be typed before the patient type is
    // confirmed by activating the combo box or pressing Enter in it.
    m_ui.txtRequestEntry->setEnabled(false);
    KeyFilters::upperCase(m_ui.txtRequestEntry);
    grid->addWidget(new QLabel(QStringLiteral("Admission #"), content), 1, 0);
    grid->addWidget(m_ui.txtRequestEntry, 1, 1);

    const char* captions[] = {"Hospital #", "Station", "Name", "Room", "Doctor"};
    for (int i = 0; i < 5; ++i) {
        m_ui.lblRequestEntry[i] =
            newControl<QLabel>(content, controlName(QStringLiteral("lblRequestEntry"), i));
        m_ui.lblRequestEntry[i]->setFrameShape(QFrame::Panel);
        m_ui.lblRequestEntry[i]->setFrameShadow(QFrame::Sunken);
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), content), 2 + i, 0);
        grid->addWidget(m_ui.lblRequestEntry[i], 2 + i, 1);
    }
    outer->addLayout(grid);

    connect(m_ui.cboPatientType, &QComboBox::activated, this, [this] { EnableEntry(); });
    // Enter in the entry box is the only trigger for a search. runShowingErrors shows whatever the
    // lookup or the report throws instead of letting it leave the slot.
    connect(m_ui.txtRequestEntry, &QLineEdit::returnPressed, this,
            [this] { runShowingErrors([this] { searchEntered(); }); });
}

void frmPatientLedger::onLoad() {
    // m_loading is raised around the first EnableEntry so that loading enables the entry box
    // without pulling focus into it; later calls do focus it.
    m_loading = true;
    m_ui.cboPatientType->setCurrentIndex(0);
    EnableEntry();
    m_loading = false;
}

bool frmPatientLedger::eventFilter(QObject* watched, QEvent* event) {
    if (isLoaded() && watched == m_ui.cboPatientType && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the type box confirms the type: the entry box is enabled and focused, and the
        // key is consumed so it goes no further.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnableEntry();
            return true;
        }
    }
    return FormWithControls::eventFilter(watched, event);
}

void frmPatientLedger::takeHandOver(const PickedOutPatient& picked) {
    ui().txtRequestEntry->setText(picked.RegistrationNumber);
    ui().lblRequestEntry[0]->setText(picked.HospitalNumber);
    // These two labels name their own form: always with the time of day.
    ui().lblRequestEntry[2]->setText(picked.DischargedAt.toString(kShownDateTimeFormat));
    ui().lblRequestEntry[3]->setText(picked.AdmittedAt.toString(kShownDateTimeFormat));
    m_company = picked.Company;
    m_accountNum = picked.AccountNumber;
}

void frmPatientLedger::EnableEntry() {
    m_ui.cboPatientType->setEnabled(true);
    m_ui.txtRequestEntry->setEnabled(true);
    if (!m_loading) m_ui.txtRequestEntry->setFocus();
}

void frmPatientLedger::searchEntered() {
    if (m_ui.cboPatientType->currentIndex() == 0)
        printInPatient();
    else
        printOutPatient();
}

void frmPatientLedger::printInPatient() {
    clsPatientSearch& search = *Program().PatientSearch;
    // ValidateAdmission fills search.Admission; when it fails, nothing is cleared or printed. The
    // entry is cleared before printing, and the printed number is the admission's ID number rather
    // than the typed text.
    if (!search.ValidateAdmission(m_ui.txtRequestEntry->text())) return;
    m_ui.txtRequestEntry->clear();
    printStatementOfAccount(search.Admission.IdNumber.trimmed(),
                            QStringLiteral("In Patient Ledger"));
}

// Prints only for a patient picked in this opening of the display window: closing it
// without a choice prints nothing.
void frmPatientLedger::printOutPatient() {
    // Both checks are needed: Search_RegisteredOPD only opens the display window, and
    // IsDisplaySelected tells whether a patient was actually chosen in it.
    if (!Search_RegisteredOPD() || !Program().IsDisplaySelected) return;
    const QString number = FormRegistry::instance().get<frmDisplayOutPatient>().IDNum();
    printStatementOfAccount(number, QStringLiteral("Out Patient Ledger"));
    // Clearing happens only if this form is still loaded when the report call returns. It empties
    // the entry box and labels 0, 2 and 3, the same ones takeHandOver fills.
    if (!isLoaded()) return;
    m_ui.txtRequestEntry->clear();
    for (int i : {0, 2, 3}) m_ui.lblRequestEntry[i]->clear();
}

bool frmPatientLedger::Search_RegisteredOPD() {
    const QString text = ui().txtRequestEntry->text();
    // The typed text is matched against registered out-patients under the literal "CARDIO". With
    // no match the message is shown and the display window is never opened.
    if (!hasRegisteredOutPatients(MainConnection(), QStringLiteral("CARDIO"), text)) {
        MsgBox(QStringLiteral("OPD Patient Not Found!"), vbOKOnly);
        return false;
    }
    showRegisteredOpdList(text);
    return true;
}
