// The requesting doctor and the two save buttons: checks, posting, slip and closing.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "charges/ChargeEntryForm.h"
#include "charges/ChargePosting.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MsgBox.h"
#include "services/ActivityLog.h"
#include "services/MainWindowHooks.h"
#include "services/ProgramContext.h"
#include "services/WardRequestsChanged.h"
#include "services/lookups/ChargeSlipCounter.h"
#include "services/lookups/clsRevenueCode.h"
#include "services/reports/ReportService.h"

namespace {

using namespace ChargeColumn;

// The title of the message shown when the doctor search is cancelled.
const QString kDoctorTitle = QStringLiteral("DoctorId");

// Empty when no user is signed in; the posting and the slip buffer then carry an empty code.
QString employeeCode() {
    const auto& user = Program().CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

}  // namespace

void ChargeEntryForm::connectSaveControls() {
    // The code box takes keys as typed; the name box upper-cases them.
    connect(m_ui.txtDoctorID, &QLineEdit::returnPressed, this,
            [this] { runShowingErrors([this] { doctorCodeEntered(); }); });
    connect(m_ui.cmdDoctor, &QPushButton::clicked, this,
            [this] { runShowingErrors([this] { pickRequestingDoctor(); }); });
    KeyFilters::upperCase(m_ui.txtDoctor);
    connect(m_ui.txtDoctor, &QLineEdit::returnPressed, this, [this] { m_ui.grdInput->setFocus(); });
    connect(m_ui.cmdSave, &QPushButton::clicked, this, [this] { saveClicked(false); });
    connect(m_ui.cmdSavePrint, &QPushButton::clicked, this, [this] { saveClicked(true); });
}

void ChargeEntryForm::doctorCodeEntered() {
    // The code "0" picks no doctor from the list: the name box is opened for typing, and no lookup
    // runs.
    if (m_ui.txtDoctorID->text() == QLatin1String("0")) {
        // No doctor of the list: the name is typed freely.
        m_ui.txtDoctor->setEnabled(true);
        m_ui.txtDoctor->setFocus();
        return;
    }
    lookUpRequestingDoctor(m_ui.txtDoctorID->text());
}

// The button searches by whatever the name box holds, while Enter in the code box searches by
// code.
void ChargeEntryForm::pickRequestingDoctor() { lookUpRequestingDoctor(m_ui.txtDoctor->text()); }

void ChargeEntryForm::lookUpRequestingDoctor(const QString& key) {
    clsCodeSearch* search = Program().CodeSearch.get();
    // Raised, not returned, so that runShowingErrors shows it to the user.
    if (!search) throw db::DbError(QStringLiteral("The code search is not available."));
    search->SearchMode = true;
    // A failed search leaves both boxes untouched; a message appears only when the user cancelled.
    if (!search->SearchListing(key, kDoctorSearch)) {
        if (search->Cancelled)
            MsgBox(QStringLiteral("You must fill in the Requesting Doctor First!"), vbCritical,
                   kDoctorTitle);
        return;
    }
    const clsCodeSearch::DoctorEntry& d = search->DoctorRecord;
    // The name is placed in the one display format, whatever the search returned it as.
    placeRequestingDoctor(d.ResultCode, doctorDisplayName(d.FirstName, d.MiddleName, d.LastName));
    if (m_ui.grdInput->isVisible()) m_ui.grdInput->setFocus();
}

void ChargeEntryForm::placeRequestingDoctor(const QString& code, const QString& name) {
    m_ui.txtDoctor->setText(name);
    m_ui.txtDoctorID->setText(code);
    // Kept apart from the box's text, so the save check receives both the shown code and the code
    // last placed here.
    m_state.DoctorCodePlaced = code;
}

void ChargeEntryForm::saveClicked(bool print) {
    // The shown surcharge is applied before the limit check and the save check, so that both see
    // the amounts that will be posted.
    applyShownSurcharge();
    if (!m_ui.grdInput->FiguresWithinLimit(Amount)) return;
    const SaveCheckFailure check = chargeSaveCheck(
        {m_ui.txtDoctor->text(), m_ui.txtDoctorID->text(), m_state.DoctorCodePlaced}, gridLines());
    // Only the first failure is shown; the focus moves to the code box when the doctor caused it.
    if (check.failed()) {
        MsgBox(check.text, check.style, check.title);
        if (check.focusDoctorCode) m_ui.txtDoctorID->setFocus();
        return;
    }
    // A failed posting keeps the window open with the user's lines and logs nothing.
    if (!SaveCharges()) return;
    // A print failure is shown but does not stop the logging and closing below, since the charge
    // is already posted.
    if (print) runShowingErrors([this] { PrintChargeSlip(); });
    logRemark(print ? QStringLiteral("Click Save and Print; ") : QStringLiteral("Click Save; "));
    const bool inPatient = isInPatientMode();
    MainWindowHooks* main = mainWindowHooks();
    // In in-patient mode the main window's timer is started again, and only when that window and
    // timer exist.
    if (inPatient && main && main->Timer1()) main->Timer1()->start();
    unload();
    // In out-patient mode the next charge slip opens after this window is unloaded.
    if (!inPatient) runShowingErrors([] { ShowNextChargeSlip(); });
}

// Each line's revenue code is checked again before anything is posted; the code's record
// goes into the line, its description stays the item's own.
bool ChargeEntryForm::revalidateLines() {
    ItemGrid* grid = m_ui.grdInput;
    // Row 0 is never a line; rows without an item code are skipped, as the posting skips them.
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->GetCellText(r, Code).trimmed().isEmpty()) continue;
        clsRevenueCode& revenue = RevenueCodeLookup();
        if (!revenue.ValidateRevenue(grid->GetCellText(r, Department))) {
            MsgBox(QStringLiteral("The revenue code \"%1\" of line %2 is not valid. Nothing was "
                                  "saved.")
                       .arg(grid->GetCellText(r, Department).trimmed())
                       .arg(r),
                   vbExclamation, QStringLiteral("Message"));
            return false;
        }
        // The validated record's values replace the line's department, inventory code, with-items
        // flag and location.
        grid->SetCellText(r, Department, revenue.RevenueID());
        grid->SetCellText(r, InventoryCode, revenue.InventoryCode());
        grid->SetCellText(r, WithItems, revenue.WithItems());
        grid->SetCellText(r, Location, revenue.LocationID());
    }
    return true;
}

ChargePosting ChargeEntryForm::chargePosting() const {
    const ProgramContext& p = Program();
    ChargePosting c;
    c.mode = m_mode;
    // In out-patient mode the patient type is always "O", whatever was handed over.
    c.PatientType = isInPatientMode() ? m_handOver.PatientType : QStringLiteral("O");
    c.CashBasis = m_handOver.CashBasis;
    c.CashOrNum = m_handOver.CashOrNum;
    c.WardRequest = m_handOver.NurseCommnunication;
    c.NurseRequestNums = m_state.NurseRequestNums;
    c.WardRows = m_state.WardRows;
    c.PatientNumber = m_handOver.PatientNumber;
    c.HospNum = m_ui.txtHospNum->text();
    c.IdNum = m_ui.txtIdNum->text();
    c.Room = m_ui.txtRoom->text();
    c.DoctorID = m_ui.txtDoctorID->text();
    c.DoctorName = m_ui.txtDoctor->text();
    c.MarkupPercent = m_state.MarkupPercent;
    // The surcharge is read from the window's current boxes, not kept state.
    c.SurchargePercent = shownSurchargePercent();
    c.EmployeeCode = employeeCode();
    c.DeptCode = p.DeptCode;
    c.SuppliesRevenueID = p.SuppliesRevenueID;
    c.MedsRevenueID = p.MedsRevenueID;
    // Read after revalidateLines, so the lines carry the rewritten revenue cells.
    c.lines = gridLines();
    return c;
}

bool ChargeEntryForm::SaveCharges() {
    // Cleared first, so it stays false on any return before the end.
    m_state.SaveSucceeded = false;
    bool valid = false;
    // Stops both when revalidation raised and when it found an invalid line.
    if (!runShowingErrors([&] { valid = revalidateLines(); }) || !valid) return false;
    // A refused charge ends here, before anything is written; a refused figure gets the
    // cursor.
    const ChargePosting charge = chargePosting();
    // The charge is built and checked here before anything is written, so a refused charge draws
    // no slip number.
    if (const CellRefusal refusal = chargePostingRefusal(charge); refusal.refused()) {
        m_ui.grdInput->ShowRefusal(refusal, vbCritical);
        return false;
    }
    PostedCharge posted;
    // Set only while postCharge runs; it is cleared whether the posting succeeded or failed.
    m_state.SaveInProgress = true;
    bool wardRequestTaken = false;
    const bool ok = runShowingErrors([&] {
        try {
            posted = postCharge(MainConnection(), charge);
        } catch (const WardRequestNoLongerPending&) {
            wardRequestTaken = true;
            throw;
        }
    });
    m_state.SaveInProgress = false;
    // The ward request inbox, when open, reads its list again, so that a request another
    // workstation charged or revoked leaves it.
    if (wardRequestTaken) wardRequestsChanged();
    // Runs after the inbox is told, so a taken ward request refreshes the inbox even though
    // nothing was posted.
    if (!ok) return false;
    // A cash charge has no slip number, so the message then ends after "No.".
    m_state.SlipNumber = posted.SlipNumber;
    m_state.PostingTime = posted.PostingTime;
    MsgBox((isInPatientMode() ? QStringLiteral("Data Successfully Saved! ChargesLip No.:  ")
                              : QStringLiteral("Data Successfully Saved! ChargeSlip No. : ")) +
               m_state.SlipNumber,
           vbOKOnly, QStringLiteral("Message"));
    // Cleared only on success, so a failed save keeps the window's changes marked.
    m_state.DataChanged = false;
    m_state.SaveSucceeded = true;
    return true;
}

void ChargeEntryForm::PrintChargeSlip() {
    const ProgramContext& p = Program();
    // Uses the slip number kept by SaveCharges, so printing must follow a successful save.
    fillChargeSlip(MainConnection(), employeeCode(), gridLines());
    const QString userName = p.CurrentUser ? p.CurrentUser->employeename() : QString();
    // When the report cannot be opened, nothing is shown, and the buffer filled above is left as
    // it is.
    if (!OpenReport(ReportPath(QStringLiteral("ChargeSlipNew.rpt")),
                    QStringLiteral("CLINICAL_AREA"),
                    chargeSlipParameters(m_state.SlipNumber, m_ui.txtIdNum->text(), userName,
                                         p.HospCompany, p.HospAddress1)))
        return;
    ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
}
