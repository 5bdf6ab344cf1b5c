// The lines a charge-entry window opens with: a ward request's or a cashier's receipt's.
#include <QCheckBox>
#include <QLineEdit>

#include "charges/ChargeEntryForm.h"
#include "charges/ChargePreFill.h"
#include "platform/database/Connection.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"

namespace {

using namespace ChargeColumn;

// The cells a pre-filled line brings; the rest stay as the grid's set-up left them.
constexpr int kWardCells[] = {Department, Code,  Description, Type,     Quantity,
                              BasePrice,  Price, Amount,      FixedRate};
// Receipt lines bring no type, prices or fixed-rate flag, so none of them is placed as a STAT
// line.
constexpr int kReceiptCells[] = {Code, Description, Quantity, Amount, Department};

}  // namespace

void ChargeEntryForm::placeWardRequestLines() {
    const ProgramContext& p = Program();
    const WardRequest request = readWardRequest(MainConnection(), m_handOver.PatientNumber,
                                                {m_mode, p.HospClientName, p.HospIsMarkup});
    // Set even when the request has no lines, so the window counts as changed either way.
    m_state.DataChanged = true;
    ItemGrid& grid = *m_ui.grdInput;
    if (!request.lines.isEmpty()) {
        const int n = int(request.lines.size());
        // Lines go into rows 1 to n, so entry i of each list below pairs with grid row i + 1.
        Initialize_TableInput(n + 2);
        // These three lists run parallel to the placed lines, one entry per line in grid order;
        // chargePosting hands the first two on by that position.
        m_state.NurseRequestNums = QStringList(n, QString());
        m_state.WardRows = QList<WardRequestRows>(n);
        m_state.LineAdditions = QList<Money>(n, Money());
        placeRequestingDoctor(request.DoctorID, request.DoctorName);
        for (int i = 0; i < n; ++i) {
            const WardRequestLine& line = request.lines[i];
            grid.SetCurrentRow(i + 1);
            for (int c : kWardCells) grid.SetCellText(i + 1, c, line.row[c]);
            m_state.NurseRequestNums[i] = line.requestNum;
            m_state.WardRows[i] = line.wardRows;
            m_state.LineAdditions[i] = line.addition;
            // A box the line changes runs its click at once, over the lines placed so far.
            if (line.statBox) m_ui.chkStat->setChecked(*line.statBox);
            if (line.holidayBox) m_ui.chkHoliday->setChecked(*line.holidayBox);
        }
        // The total is worked out once, after every line and box change is in place.
        refreshTotal();
    }
    grid.SetCurrentCell(1, isInPatientMode() ? Code : Department);
    enableSaving();
}

void ChargeEntryForm::placeReceiptLines() {
    const CashierReceipt receipt =
        readCashierReceipt(MainConnection(), m_handOver.CashOrNum, Program().DeptCode);
    ItemGrid& grid = *m_ui.grdInput;
    const int n = int(receipt.lines.size());
    if (n > 0) {
        Initialize_TableInput(n + 1);
        // Cleared so that no addition entry stands beside a receipt line.
        m_state.LineAdditions.clear();
        for (int i = 0; i < n; ++i) {
            grid.SetCurrentRow(i + 1);
            for (int c : kReceiptCells) grid.SetCellText(i + 1, c, receipt.lines[i][c]);
        }
        grid.SetCurrentCell(1, Department);
    }
    // Both boxes show the receipt total even with no lines; it then reads ".00".
    const QString total = receiptTotalText(receipt.total);
    m_ui.txtGross->setText(total);
    m_ui.txtAmount->setText(total);
    enableSaving();
}
