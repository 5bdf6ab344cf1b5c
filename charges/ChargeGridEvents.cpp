// What the charge-entry window does when the user works in its item grid: department
// validation, the code's look-up by department, amounts, the total and the cursor.
#include <QLineEdit>
#include <QPushButton>

#include "charges/ChargeEntryForm.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/lookups/clsRevenueCode.h"

namespace {

using namespace ChargeColumn;

// Called only after ValidateRevenue succeeds in validateDepartment. It reads the look-up's getters
// at that moment into one record.
RevenueCodeRecord validatedRevenue() {
    const clsRevenueCode& lookup = RevenueCodeLookup();
    return {lookup.RevenueID(),       lookup.Revenue(),    lookup.WithItems(),
            lookup.SearchInventory(), lookup.LocationID(), lookup.InventoryCode()};
}

}  // namespace

// --- one line ---------------------------------------------------------------------------

int ChargeEntryForm::row() const { return m_ui.grdInput->CurrentRow(); }
// Every single-cell helper below works on the grid's current row.
int ChargeEntryForm::column() const { return m_ui.grdInput->CurrentColumn(); }
QString ChargeEntryForm::cell(int c) const { return m_ui.grdInput->GetCellText(row(), c); }
// An amount the window writes shows in the total at once, as a typed one does; the
// posting's own writes leave the total alone.
void ChargeEntryForm::setCell(int c, const QVariant& value) {
    // Writes go to the current row only.
    m_ui.grdInput->SetCellText(row(), c, value);
    if (c == Amount && !m_state.SaveInProgress) refreshTotal();
}
void ChargeEntryForm::moveTo(int c) { m_ui.grdInput->SetCurrentColumn(c); }

// Copies every column of the current row. Edits to the copy reach the grid only through setCell.
ChargeGridRow ChargeEntryForm::currentLine() const {
    ChargeGridRow line;
    for (int c = 0; c < Count; ++c) line[c] = cell(c);
    return line;
}

// Grid row 1 is index 0 of the per-line lists, since row 0 holds captions; deleting row 3 removes
// index 2. Each list is bounds-checked on its own, so a row past a list's length leaves that list
// alone.
void ChargeEntryForm::forgetWardLine(int row) {
    const int index = row - 1;
    if (index >= 0 && index < m_state.NurseRequestNums.size())
        m_state.NurseRequestNums.remove(index);
    if (index >= 0 && index < m_state.WardRows.size()) m_state.WardRows.remove(index);
    if (index >= 0 && index < m_state.LineAdditions.size()) m_state.LineAdditions.remove(index);
}

// --- events -----------------------------------------------------------------------------

void ChargeEntryForm::connectGridEvents() {
    ItemGrid* grid = m_ui.grdInput;
    // Wraps a handler so that it runs under runShowingErrors.
    const auto guarded = [](auto handler) { return [handler] { runShowingErrors(handler); }; };
    connect(grid, &ItemGrid::CursorMoved, this, guarded([this] { onCursorMoved(); }));
    connect(grid, &ItemGrid::CellCommitted, this, guarded([this] { onCellCommitted(); }));
    connect(grid, &ItemGrid::CellChanged, this, guarded([this] { onCellChanged(); }));
    // A deleted line leaves the total in both modes.
    connect(grid, &ItemGrid::LineDeleted, this, [this](int row) {
        forgetWardLine(row);
        refreshTotal();
    });
    // The key value the grid passes by reference is ignored.
    connect(grid, &ItemGrid::GridKey, this,
            [this](int&) { runShowingErrors([this] { onGridKey(); }); });
}

// Runs when a cell's edit is committed. The action depends on the column the cursor is in.
void ChargeEntryForm::onCellCommitted() {
    switch (column()) {
        case Code:
            commitCode();
            break;
        case Type:
            moveTo(Quantity);
            break;
        case Quantity:
            // The amount is recomputed from the line before the cursor moves to it.
            writeAmount();
            moveTo(Amount);
            break;
        case Amount:
            leaveAmount();
            break;
        case Department:
            commitDepartment();
            break;
        case Price:
            // guardPrice may first put back the earlier price. Whatever stays is then shown with
            // two decimals.
            guardPrice();
            setCell(Price, shownMoney(cell(Price)));
            break;
        default:
            break;
    }
}

// Runs when a key is pressed in a cell. Type, Quantity and Amount reuse the commit steps, with
// some differences.
void ChargeEntryForm::onGridKey() {
    switch (column()) {
        case Code:
            keyOnCode();
            break;
        case Type:
            // Only a flag is set here. onCursorMoved acts on it when the cursor lands on Type.
            m_state.ReturnToCode = true;
            break;
        case Quantity:
            writeAmount();
            moveTo(Amount);
            break;
        case Amount:
            // An empty amount first gets a default Money's text, so guardAmount and the total work
            // with a number.
            if (cell(Amount).isEmpty()) setCell(Amount, Money().toString());
            leaveAmount();
            break;
        case Department:
            keyOnDepartment();
            break;
        default:
            break;
    }
}

void ChargeEntryForm::onCellChanged() {
    // Any edit marks the window as changed.
    m_state.DataChanged = true;
    if (column() == Amount && !m_state.SaveInProgress) {
        refreshTotal();
    } else if (column() == Type && cell(Department) == QLatin1String("PA")) {
        ChargeGridRow line = currentLine();
        applyDepartmentTypeChange(line);
        setCell(Price, line[Price]);
        setCell(Amount, line[Amount]);
    }
    // In out-patient mode the total is refreshed after every change, whatever the column.
    if (!isInPatientMode()) refreshTotal();
}

void ChargeEntryForm::onCursorMoved() {
    // Location, WithItems and Description are not for typing, so the cursor is sent to Department
    // instead.
    if (column() == Location || column() == WithItems || column() == Description)
        moveTo(Department);
    applyLineLocks(row());
    // The flag is used once: it is cleared even when the cursor is not on Type.
    if (m_state.ReturnToCode) {
        if (column() == Type) moveTo(Code);
        m_state.ReturnToCode = false;
    }
    // After a failed look-up the cursor is sent back to Department. In in-patient mode the flag
    // waits while the cursor is already there.
    if (m_state.LookupFailed && (!isInPatientMode() || column() != Department)) {
        m_state.LookupFailed = false;
        moveTo(Department);
    }
    // Remembers the row and text of a price cell on entry, so guardPrice can restore it.
    if (column() == Price) m_state.PriceOnEntry = {row(), cell(Price)};
}

// --- code column ------------------------------------------------------------------------

void ChargeEntryForm::checkDuplicate() {
    // A line matches another when isDuplicateItem finds the same code and department. The
    // duplicate code is then cleared and the cursor goes back to it.
    if (!isDuplicateItem(gridLines(), row(), cell(Code), cell(Department))) return;
    MsgBox(QStringLiteral("You have already entered that item."), vbInformation, kMessageTitle);
    setCell(Code, QString());
    moveTo(Code);
}

// Order matters: the duplicate check may clear the code before the look-up uses it.
void ChargeEntryForm::commitCode() {
    checkDuplicate();
    dispatchCode(false);
    enableSaving();
}

void ChargeEntryForm::keyOnCode() {
    // Before the look-up, the Type cell of this row becomes a pick list of kTypeItems.
    m_ui.grdInput->SetCellEditor(row(), Type, ItemGrid::PickListEditor, kTypeItems);
    // Lines of a ward request skip the duplicate check.
    if (!isWardRequest()) checkDuplicate();
    dispatchCode(true);
    enableSaving();
}

// The look-up that fits the line's department.
void ChargeEntryForm::dispatchCode(bool byKey) {
    const QString department = cell(Department);
    // For MD, a key press or out-patient mode looks up the reader doctor. An in-patient commit
    // instead searches exams by class and warns on failure.
    if (department == QLatin1String("MD")) {
        if (byKey || !isInPatientMode())
            LookupReaderDoctor(cell(Code));
        else if (!SearchExamByClass(cell(Code)))
            MsgBox(QStringLiteral("Invalid Code."), vbExclamation);
    } else if (department == QLatin1String("PA")) {
        // For PA, an in-patient commit looks up with an empty key. Otherwise the typed code is
        // used. A commit moves to Type unless the look-up failed.
        LookupExamCode(isInPatientMode() && !byKey ? QString() : cell(Code));
        if (!byKey && !m_state.LookupFailed) moveTo(Type);
    } else if (!cell(Location).isEmpty()) {
        // Other departments are looked up only when the line has a location. A failed look-up by
        // key sends the cursor back to Code on the next move.
        if (LookupInventoryItem(cell(Code), cell(Location)))
            moveTo(Type);
        else if (byKey)
            m_state.ReturnToCode = true;
    }
}

// --- department column ------------------------------------------------------------------

bool ChargeEntryForm::validateDepartment() {
    // An unknown department returns false and leaves the refusal to the caller.
    if (!RevenueCodeLookup().ValidateRevenue(cell(Department))) return false;
    const RevenueCodeRecord revenue = validatedRevenue();
    ChargeGridRow line = currentLine();
    // applyDepartment fills the copy from the revenue record. Only these five columns are written
    // back.
    applyDepartment(line, revenue);
    for (int c : {Department, InventoryCode, Description, WithItems, Location}) setCell(c, line[c]);
    const ProgramContext& p = Program();
    // The next column depends on the revenue code compared with the program's supplies and
    // medicines revenue IDs.
    const int next = columnAfterDepartment(revenue, p.SuppliesRevenueID, p.MedsRevenueID);
    // A line of any other revenue code has no price: its amount is typed.
    if (next == Amount) m_ui.grdInput->SetCellLocked(row(), Amount, false);
    m_state.DepartmentRefused = false;
    moveTo(next);
    return true;
}

// In in-patient mode the department is cleared and flagged so the cursor returns to it.
// Out-patient mode only moves the cursor.
void ChargeEntryForm::refuseDepartment() {
    if (isInPatientMode()) {
        m_state.LookupFailed = true;
        setCell(Department, QString());
    }
    moveTo(Department);
}

void ChargeEntryForm::commitDepartment() {
    // In in-patient mode, a ward request line skips department validation and goes straight to
    // Price.
    if (isInPatientMode() && isWardRequest()) return moveTo(Price);
    if (validateDepartment()) return;
    refuseDepartment();
    if (isInPatientMode()) m_state.DepartmentRefused = true;
}

void ChargeEntryForm::keyOnDepartment() {
    // On a ward request, a key acts only on an empty department and only after the user answers
    // Yes. A refusal there just returns the cursor, without refuseDepartment's flag or clearing.
    if (isWardRequest()) {
        if (!cell(Department).isEmpty()) return;
        if (MsgBox(QStringLiteral("Do you want to add an item or procedure?"), vbYesNo + vbQuestion,
                   kMessageTitle) != vbYes)
            return;
        if (validateDepartment())
            m_state.ReturnToCode = true;
        else
            moveTo(Department);
        return;
    }
    if (validateDepartment())
        m_state.ReturnToCode = true;
    else
        refuseDepartment();
}

// --- amounts ----------------------------------------------------------------------------

void ChargeEntryForm::writeAmount() { setCell(Amount, lineAmount(currentLine()).toString()); }

// The amount the cursor leaves: not below the price, shown with two decimals, in the total.
void ChargeEntryForm::leaveAmount() {
    // The guard runs before formatting, so a corrected amount is also shown with two decimals.
    guardAmount();
    setCell(Amount, shownMoney(cell(Amount)));
    refreshTotal();
}

// A typed price must be a number: other text would post the line as a free charge. The
// cell goes back to the price it held when the cursor entered it.
void ChargeEntryForm::guardPrice() {
    const QString typed = cell(Price);
    bool isNumber = false;
    Money::fromString(typed, &isNumber);
    // An empty or whitespace-only price is let through.
    if (isNumber || typed.trimmed().isEmpty()) return;
    MsgBox(QStringLiteral("The price \"%1\" is not a number. Please check your entry.")
               .arg(typed.trimmed()),
           vbInformation, kMessageTitle);
    const LinePrice& before = m_state.PriceOnEntry;
    // If the remembered price belongs to another row, the line's base price is put back instead.
    setCell(Price, before.row == row() ? before.text : cell(BasePrice));
    moveTo(Price);
}

void ChargeEntryForm::guardAmount() {
    // An amount below the price is replaced by the price.
    if (!amountBelowPrice(currentLine())) return;
    MsgBox(QStringLiteral("You cannot enter amount lesser than the price."), vbInformation,
           kMessageTitle);
    setCell(Amount, cell(Price));
}

void ChargeEntryForm::refreshTotal() {
    const ItemGrid& grid = *m_ui.grdInput;
    // Sums rows 1 to RowCount − 1 and skips the caption row: with RowCount 4, rows 1 to 3 are
    // added.
    m_ui.txtGross->setText(grid.SumColumn(Amount, 1, grid.RowCount() - 1).toString());
}

void ChargeEntryForm::enableSaving() {
    // Without a found patient, saving stays disabled whatever is typed.
    if (!m_state.PatientFound) return;
    m_ui.cmdSave->setEnabled(true);
    m_ui.cmdSavePrint->setEnabled(true);
}

// A line's price and amount follow its own fixed-rate flag: "N" lets both be typed, "Y"
// fixes them; a line without a flag keeps what its department and look-ups left.
void ChargeEntryForm::applyLineLocks(int line) {
    // The caption row and any negative row have no locks to apply.
    if (line < 1) return;
    const QString flag = m_ui.grdInput->GetCellText(line, FixedRate);
    if (flag.isEmpty()) return;
    // Any flag other than "N", such as "Y", locks the cells.
    lockLinePrice(line, flag != QLatin1String("N"));
}

void ChargeEntryForm::lockLinePrice(int line, bool locked) {
    // Price and amount are always locked or unlocked together.
    m_ui.grdInput->SetCellLocked(line, Price, locked);
    m_ui.grdInput->SetCellLocked(line, Amount, locked);
}
