// The receivable entry window's save, its late-charge slip and its closing question.
#include <QApplication>
#include <QLineEdit>

#include "platform/components/clsCurrentUser.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "receivables/LateChargeLines.h"
#include "receivables/frmReceivableEntry.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

namespace {

using namespace LateChargeColumn;

// Empty when there is no current user.
QString employeeCode() {
    const auto& user = Program().CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

// The save flag and the hourglass for as long as a save runs, whatever way it ends.
class SavingScope {
public:
    // Sets IsSaving and shows the wait cursor. The destructor restores both even when posting
    // throws, so onCellChanged skips gross refreshes only for the length of the save.
    explicit SavingScope(bool& flag) : m_flag(flag) {
        m_flag = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~SavingScope() {
        QApplication::restoreOverrideCursor();
        m_flag = false;
    }

private:
    bool& m_flag;
};

}  // namespace

// Takes every row from 1, empty lines included; lateChargeRefusal judges them before anything is
// posted.
LateCharge frmReceivableEntry::gatheredCharge() const {
    LateCharge charge;
    charge.HospNum = m_ui.txtHospNum->text();
    charge.IdNum = m_ui.txtIdNum->text();
    charge.Room = m_ui.txtRoom->text();
    charge.DoctorID = m_ui.txtDoctorID->text();
    charge.DoctorName = m_ui.txtDoctor->text();
    charge.EmployeeCode = employeeCode();
    charge.DeptCode = Program().DeptCode;
    const ItemGrid& grid = *m_ui.grdInput;
    for (int r = 1; r < grid.RowCount(); ++r)
        charge.lines << LateChargeLine{grid.GetCellText(r, DeptID), grid.GetCellText(r, Code),
                                       grid.GetCellText(r, Description),
                                       grid.GetCellText(r, Quantity), grid.GetCellText(r, Amount)};
    return charge;
}

bool frmReceivableEntry::Save_Data() {
    // The checks run in order: the doctor, then the amount limits, then the refusal rules, and
    // posting happens only after all three pass.
    if (m_ui.txtDoctor->text().isEmpty() || m_ui.txtDoctorID->text().isEmpty()) {
        MsgBox(QStringLiteral("Pls. supply requesting doctor."), vbInformation, kMessageTitle);
        m_ui.txtDoctorID->setFocus();
        return false;
    }
    if (!m_ui.grdInput->FiguresWithinLimit(Amount)) return false;
    const LateCharge charge = gatheredCharge();
    const CellRefusal refusal = lateChargeRefusal(charge);
    if (refusal.refused()) {
        m_ui.grdInput->ShowRefusal(refusal, vbInformation, kMessageTitle);
        return false;
    }
    // The trimmed doctor ID is kept in DoctorCode before posting, even if posting then fails.
    DoctorCode = charge.DoctorID.trimmed();
    PostedLateCharge posted;
    bool saved = false;
    {
        SavingScope saving(IsSaving);
        saved = runShowingErrors([&] { posted = postLateCharge(MainConnection(), charge); });
    }
    // runShowingErrors has already shown the failure; returning false keeps the window open with
    // its lines.
    if (!saved) return false;
    // The slip number and posting time from the post are kept; PrintChargeSlip passes the slip
    // number to the report.
    ChargeSlipNumber = posted.SlipNumber;
    PostingDateTime = posted.PostingTime;
    MsgBox(QStringLiteral("Data Successfully Saved!"), vbOKOnly, kMessageTitle);
    // Both change flags are cleared, so closing does not ask again.
    HasChanges = false;
    m_linesChanged = false;
    return true;
}

// After a committed save: a failure here leaves the posted lines in place.
void frmReceivableEntry::PrintChargeSlip() {
    // The lines are gathered again from the grid as it stands after the save, and this call does
    // not post them again.
    const LateCharge charge = gatheredCharge();
    if (!runShowingErrors(
            [&] { fillLateChargeSlip(MainConnection(), charge.EmployeeCode, charge.lines); }))
        return;
    const ProgramContext& p = Program();
    if (!OpenReport(ReportPath(QStringLiteral("PulmoChargeSlip_New.rpt")),
                    QStringLiteral("CLINICAL_AREA"),
                    lateChargeSlipParameters(ChargeSlipNumber, charge.IdNum, p.DeptCode,
                                             charge.EmployeeCode, p.HospCompany, p.HospAddress1)))
        return;
    ShowReport(false, QStringLiteral("Charge Slip Printing"), false);
}

void frmReceivableEntry::saveClicked(bool print) {
    if (!Save_Data()) return;
    if (print) PrintChargeSlip();
    // IsSaved is set before unloading, so onQueryUnload lets the window close without asking.
    IsSaved = true;
    logRemark(print ? QStringLiteral("Click Save and Print; ") : QStringLiteral("Click Save; "));
    unload();
}

void frmReceivableEntry::exitClicked() {
    // Marking changes makes Exit always ask "Save changes?" unless a save already went through.
    HasChanges = true;
    logRemark(QStringLiteral("Click Exit; "));
    unload();
}

// Asked when "&Exit" was pressed or a line was changed since the last save: Yes saves and
// closes (a refused or failed save keeps the window open with its lines), No discards.
bool frmReceivableEntry::onQueryUnload() {
    // Returning true lets the window close, and returning false keeps it open.
    if (IsSaved || !(HasChanges || m_linesChanged)) return true;
    const int answer = MsgBox(QStringLiteral("Save changes?"), vbYesNo, kMessageTitle);
    logRemark(QStringLiteral("Exit Recievable Entry Form; "));
    if (answer != vbYes) return true;
    if (!Save_Data()) return false;
    IsSaved = true;
    return true;
}
