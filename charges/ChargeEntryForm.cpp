// The charge-entry window's life: hand-over, opening sequence, activation and closing.
#include "charges/ChargeEntryForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "patients/frmListPatient.h"
#include "platform/agent/AgentCharacter.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "receivables/PatientFund.h"
#include "receivables/frmCdfViewing.h"
#include "services/ActivityLog.h"
#include "services/MainWindowHooks.h"

namespace {

// Ward requests carry no more than six lines.
constexpr int kPlainNurseRequestEntries = 6;

}  // namespace

ChargeEntryForm::ChargeEntryForm(ChargeEntryMode mode) : m_mode(mode) {}

// This replaces the whole stored hand-over, so calling takeHandOver first would lose its nurse
// fields. Call this one first.
void ChargeEntryForm::beginHandOver(const ChargeEntryHandOverValues& values) {
    // A window that is open keeps its patient; the opener only brings it forward.
    if (isLoaded() && isVisible()) return;
    m_handOver = values;
}

// Overwrites only the two nurse fields and keeps the rest of the hand-over.
void ChargeEntryForm::takeHandOver(const WardRequestHandOver& values) {
    if (isLoaded() && isVisible()) return;
    m_handOver.RequestingNurse = values.RequestingNurse;
    m_handOver.NursingRemarks = values.NursingRemarks;
}

// Returns an empty string unless the window is shown. It prefers the admission box and falls back
// to the hand-over's number. For example, number N, last name L, first name F and an empty middle
// name give "N L, F".
QString ChargeEntryForm::openForPatient() const {
    if (!(isLoaded() && isVisible())) return {};
    QString number = m_ui.txtIdNum->text().trimmed();
    if (number.isEmpty()) number = m_handOver.PatientNumber.trimmed();
    const QString given =
        (m_ui.txtFname->text().trimmed() + QLatin1Char(' ') + m_ui.txtMname->text().trimmed())
            .trimmed();
    QString name = m_ui.txtLname->text().trimmed();
    if (!given.isEmpty()) name += QStringLiteral(", ") + given;
    return (number + QLatin1Char(' ') + name).trimmed();
}

void ChargeEntryForm::onLoad() {
    // Cleared on every load, so a reopened window starts without the flags of its last patient.
    m_state = ChargeEntryState{};
    move(0, 0);
    runShowingErrors([this] { runOpeningSequence(); });
    logRemark(isInPatientMode() ? QStringLiteral("Open Request Entry Form; ")
                                : QStringLiteral("Open Out-Patient Request Entry Form; "));
    if (isInPatientMode()) m_ui.grdInput->SetCurrentCell(1, ChargeColumn::Department);
    // An out-patient's charge starts at its requesting doctor: the company box before it only
    // shows the patient's company, which a first key would replace. A cash-basis opening goes
    // to "Save and Print" as the window becomes active.
    if (!isInPatientMode() && !m_handOver.CashBasis) m_ui.txtDoctorID->setFocus();
    m_ui.Timer1->start();
}

void ChargeEntryForm::runOpeningSequence() {
    // Reads with the hand-over's patient number, so the hand-over must come before the load.
    const PatientHeader header = readPatientHeader(m_mode, patientKind(), m_handOver.PatientNumber);
    showHeader(header);
    Initialize_TableInput(2);
    if (m_handOver.NurseCommnunication)
        placeWardRequestLines();
    else
        m_state.NurseRequestNums = QStringList(kPlainNurseRequestEntries, QString());
    if (m_handOver.CashBasis) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_ui.txtOrNo, m_ui.lblOrNum_0,
                                                          m_ui.txtAmount, m_ui.lblAmount_0})
            w->setEnabled(true);
        // The receipt number is filled in before the receipt lines are placed.
        m_ui.txtOrNo->setText(m_handOver.CashOrNum);
        placeReceiptLines();
    }
    // Uses the numbers showHeader has just written into the boxes, so it must follow it.
    if (!isInPatientMode())
        m_ui.cmdCDF->setVisible(
            ComputePatientFund(m_ui.txtIdNum->text().trimmed(), m_ui.txtHospNum->text().trimmed()));
}

void ChargeEntryForm::showHeader(const PatientHeader& h) {
    m_state.PatientFound = h.found;
    m_state.DoctorCode = h.DoctorCode;
    m_state.RoomClass = h.RoomClass;
    m_state.HmoFlag = h.HmoFlag;
    // Each box with its header text. The requesting doctor is placed after them.
    const std::pair<QLineEdit*, QString> boxes[] = {
        {m_ui.txtIdNum, h.IdNum},
        {m_ui.txtHospNum, h.HospNum},
        {m_ui.txtAdmDate, h.AdmDate},
        {m_ui.txtRoom, h.Room},
        {m_ui.txtLname, h.LastName},
        {m_ui.txtFname, h.FirstName},
        {m_ui.txtMname, h.MiddleName},
        {m_ui.txtBdate, h.BirthDate},
        {m_ui.txtAge, h.Age},
        {m_ui.txtSex, h.Sex},
        {m_ui.txtBloodType, h.BloodType},
        {m_ui.txtWeight, h.Weight},
        {m_ui.txtHeight, h.Height},
        {m_ui.txtCompany, h.Company},
    };
    for (const auto& [box, text] : boxes) box->setText(text);
    placeRequestingDoctor(h.DoctorID, h.DoctorName);
}

void ChargeEntryForm::showPatientFund() {
    FormRegistry::instance().get<frmCdfViewing>().showModal();
}

bool ChargeEntryForm::event(QEvent* e) {
    // The base class handles the event first. Focus is then set again on each activation of a
    // loaded window.
    const bool handled = FormWithControls<ChargeEntryControls>::event(e);
    if (e->type() == QEvent::WindowActivate && isLoaded()) {
        if (isInPatientMode()) {
            if (m_ui.grdInput->isVisible()) m_ui.grdInput->setFocus();
        } else if (m_handOver.CashBasis && m_ui.cmdSavePrint->isVisible()) {
            m_ui.cmdSavePrint->setFocus();
        }
    }
    return handled;
}

void ChargeEntryForm::onUnload() {
    // The exit remark is written only when the data changed.
    if (m_state.DataChanged)
        logRemark(isInPatientMode() ? QStringLiteral("Exit Request Entry Form; ")
                                    : QStringLiteral("Exit Out-Patient Request Entry Form; "));
    closeSteps();
}

void ChargeEntryForm::closeSteps() {
    FormRegistry& registry = FormRegistry::instance();
    // The in-patient list, when it is open, no longer offers the walk-in path.
    if (isInPatientMode() && !m_handOver.NurseCommnunication &&
        registry.exists(QStringLiteral("frmListPatient"))) {
        frmListPatient& list = registry.get<frmListPatient>();
        if (list.isLoaded()) {
            list.ui().cboPatientType->setEnabled(false);
            list.ui().cmdAddCashPatient->hide();
        }
    }
    // Both the main window's hooks and its agent are checked for null before the animations are
    // stopped.
    if (MainWindowHooks* main = mainWindowHooks())
        if (AgentCharacter* bonzi = main->Bonzi()) bonzi->StopAll();
}
