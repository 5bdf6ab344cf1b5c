// The item grid of the ward supply request window: item, frequency and quantity
// look-ups, pricing, duplicate checks and the numbered lines.
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/lookups/WardChecks.h"
#include "ward/SupplyRequestForm.h"

using namespace SupplyColumn;

namespace {

// The same prompt serves the Code column and the label set when the grid is first built.
const QString kItemPrompt =
    QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");

// Columns without a prompt return an empty string, and onCursorMoved then leaves the previous
// message showing.
QString prompt(int column) {
    switch (column) {
        case Code:
            return kItemPrompt;
        case Frequency:
            return QStringLiteral(
                "Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
        case Quantity:
            return QStringLiteral("Type Quantity to request then Press <Enter>....");
        case Remarks:
            return QStringLiteral("Type Addition Remarks and then Press <Enter>....");
        default:
            return QString();
    }
}

// "  1": the line counter as the grid numbers a line it adds.
QString lineNumber(int counter) { return QLatin1Char(' ') + QString::number(counter); }

// The drug component is fetched here so that one missing component turns into a thrown DbError
// instead of a null dereference.
clsDrug::DrugItem& drug() {
    if (!Program().DrugComponent)
        throw db::DbError(QStringLiteral("The drug component is not open."));
    return Program().DrugComponent->Drug;
}

}  // namespace

// --- set-up -----------------------------------------------------------------------------

void SupplyRequestForm::setUpGrid() {
    ItemGrid& grid = *m_ui.mshflexEntry;
    grid.SetOwnsLineDeletion(true);
    grid.SetEscapeKey(ItemGrid::EscapeIgnored);  // Esc means nothing in this grid
    grid.SetColumnCount(Count);
    const QStringList captions{QStringLiteral("#"),
                               QStringLiteral("Code"),
                               QStringLiteral("Item Description"),
                               QStringLiteral("Freq."),
                               QStringLiteral("Quantity"),
                               QStringLiteral("Amount"),
                               QStringLiteral("Remarks"),
                               QString(),
                               QString(),
                               QString()};
    // Row 0 carries the captions; the last three columns have none.
    for (int c = 0; c < Count; ++c) grid.SetCellText(0, c, captions[c]);
    // Widths in twips, from the width the "Freq." caption needs.
    const int c0 = grid.fontMetrics().horizontalAdvance(captions[Frequency]) * 15 / 3 + 50;
    const int c1 = c0 + 500;
    const int c4 = 745;
    const bool pharmacy = isPharmacy();
    // Central supply gets width 0 for Frequency and for the fifth column, and a wider description
    // in their place. The three trailing columns are 1 or 0 wide.
    grid.SetColumnWidths({c0, c1, pharmacy ? c1 * 4 : c1 * 4 + 1000, pharmacy ? c0 + 500 : 0, c4,
                          pharmacy ? 1 : 0, c4 * 2 + 500, 1, 1, 0});
    grid.SetColumnFormat(Quantity, ItemGrid::NumberFormat);
    grid.SetFigureColumn(Amount);
    // The longest text the entry box takes in each column. The item code has no limit: the
    // hospital's item codes are longer than five characters.
    grid.SetColumnMaxLength(Description, 35);
    grid.SetColumnMaxLength(Frequency, 8);
    // With a three-character limit, the largest quantity that can be typed is 999.
    grid.SetColumnMaxLength(Quantity, 3);
    grid.SetColumnMaxLength(Amount, 3);
    grid.SetColumnMaxLength(Remarks, 30);
    grid.SetLineStartColumn(Code);
    m_ui.lblMessage->setText(kItemPrompt);
    resetGrid();
}

// One empty line numbered 1; the item description can be typed again.
void SupplyRequestForm::resetGrid() {
    ItemGrid& grid = *m_ui.mshflexEntry;
    // Shrinking the grid to the caption row and then growing it to 2 drops every entered line and
    // leaves one fresh line.
    grid.SetRowCount(1);
    grid.SetRowCount(2);
    // Unlocking every column undoes the locks enterCode set. Number and Amount are then locked
    // again because code fills them.
    for (int c = 0; c < Count; ++c) grid.UnlockColumn(c);
    grid.LockColumn(Number);
    grid.LockColumn(Amount);
    m_lineCounter = 1;
    grid.SetCellText(1, Number, lineNumber(m_lineCounter));
    grid.SetCurrentCell(1, Code);
    // The previous row starts at 1, so the first cursor move does not try AddRow on a row from
    // before the reset.
    m_previousRow = 1;
    m_cellBeforeEdit.clear();
}

void SupplyRequestForm::connectGridEvents() {
    ItemGrid* grid = m_ui.mshflexEntry;
    connect(grid, &ItemGrid::CursorMoved, this,
            [this] { runShowingErrors([this] { onCursorMoved(); }); });
    connect(grid, &ItemGrid::CellCommitted, this,
            [this] { runShowingErrors([this] { onEnter(); }); });
    // Both a committed cell and a grid key go to onEnter; the key's int argument is not used.
    connect(grid, &ItemGrid::GridKey, this,
            [this](int&) { runShowingErrors([this] { onEnter(); }); });
    // The delete-line key removes the line at once, without the confirmation the Delete button
    // asks for.
    connect(grid, &ItemGrid::DeleteLineKey, this,
            [this] { DeleteRow(m_ui.mshflexEntry->CurrentRow()); });
}

// --- cells and lines --------------------------------------------------------------------

QString SupplyRequestForm::cell(int column) const {
    return m_ui.mshflexEntry->GetCellText(m_ui.mshflexEntry->CurrentRow(), column);
}

void SupplyRequestForm::setCell(int column, const QString& text) {
    m_ui.mshflexEntry->SetCellText(m_ui.mshflexEntry->CurrentRow(), column, text);
}

SupplyLine SupplyRequestForm::line(int row) const {
    SupplyLine l;
    // Every column is copied, including those without captions, and indexed by column number.
    for (int c = 0; c < Count; ++c) l[c] = m_ui.mshflexEntry->GetCellText(row, c);
    return l;
}

QList<SupplyLine> SupplyRequestForm::lines() const {
    QList<SupplyLine> all;
    for (int r = 1; r < m_ui.mshflexEntry->RowCount(); ++r) all << line(r);
    return all;
}

bool SupplyRequestForm::ExcemptCol(int intCol) const {
    const ItemGrid& grid = *m_ui.mshflexEntry;
    // The lock is checked on the current row only, whatever row the caller has in mind.
    return grid.IsColumnHidden(intCol) || grid.IsCellLocked(grid.CurrentRow(), intCol);
}

bool SupplyRequestForm::CompleteRow(int intRow) const {
    return isCompleteLine(m_mode, line(intRow));
}
bool SupplyRequestForm::QualifiedRow(int intRow) const { return isQualifiedLine(line(intRow)); }

bool SupplyRequestForm::Check_Code(const QString& strCode) const {
    // lines() starts at grid row 1, so the current row minus one is that line's index in the list:
    // grid row 3 is index 2.
    return holdsCodeElsewhere(lines(), m_ui.mshflexEntry->CurrentRow() - 1, strCode);
}

void SupplyRequestForm::AddRow(int intRow) {
    ItemGrid& grid = *m_ui.mshflexEntry;
    const int last = grid.RowCount() - 1;
    if (last > 1 && !CompleteRow(last)) return;
    if (!CompleteRow(intRow)) return;
    ++m_lineCounter;
    grid.AddLine();
    // The new line gets the leading-space number from lineNumber.
    grid.SetCellText(grid.RowCount() - 1, Number, lineNumber(m_lineCounter));
}

// Line 1 is emptied and stays; any other line is removed. The cursor goes to the last
// line's code.
void SupplyRequestForm::DeleteRow(int intRow) {
    ItemGrid& grid = *m_ui.mshflexEntry;
    // The caption row and out-of-range rows are ignored.
    if (intRow < 1 || intRow >= grid.RowCount()) return;
    // Unfinished typed text is dropped before the cells change.
    grid.CancelEdit();
    if (intRow == 1) {
        // Only Code through Remarks are emptied; Number and any columns after Remarks keep their
        // text.
        for (int c = Code; c <= Remarks; ++c) grid.SetCellText(1, c, QString());
    } else {
        grid.DeleteLine(intRow);
        --m_lineCounter;
    }
    grid.SetCurrentCell(grid.RowCount() - 1, Code);
    // The Code text is remembered so that restoreCell brings it back on this cell.
    m_cellBeforeEdit = cell(Code);
}

// --- events -----------------------------------------------------------------------------

void SupplyRequestForm::onCursorMoved() {
    const int row = m_ui.mshflexEntry->CurrentRow();
    // Leaving a row tries AddRow on it, so moving off a completed line adds the next one. The
    // bounds check skips a row that no longer exists.
    if (m_previousRow != row && m_previousRow >= 1 && m_previousRow < m_ui.mshflexEntry->RowCount())
        AddRow(m_previousRow);
    m_previousRow = row;
    // The cell's text on arrival is what restoreCell later puts back.
    m_cellBeforeEdit = cell(m_ui.mshflexEntry->CurrentColumn());
    const QString text = prompt(m_ui.mshflexEntry->CurrentColumn());
    if (!text.isEmpty()) m_ui.lblMessage->setText(text);
}

// Enter (or the end of an edit) in a cell: the column's handling.
void SupplyRequestForm::onEnter() {
    // No column handling happens before a patient is accepted.
    if (!m_patient.accepted) return;
    const int column = m_ui.mshflexEntry->CurrentColumn();
    // The text is upper-cased, so Description and Remarks are written back in upper case.
    const QString typed = cell(column).toUpper();
    switch (column) {
        case Code:
            enterCode(typed);
            break;
        case Description:
        case Remarks:
            setCell(column, typed);
            commonStep(column);
            break;
        case Frequency:
            enterFrequency(typed);
            break;
        case Quantity:
            enterQuantity(typed);
            break;
        default:
            break;
    }
}

void SupplyRequestForm::stayOnCell() {
    ItemGrid& grid = *m_ui.mshflexEntry;
    // Setting the current cell to itself keeps the cursor on the cell just handled.
    grid.SetCurrentCell(grid.CurrentRow(), grid.CurrentColumn());
}

void SupplyRequestForm::restoreCell() {
    setCell(m_ui.mshflexEntry->CurrentColumn(), m_cellBeforeEdit);
    stayOnCell();
}

void SupplyRequestForm::reprice() {
    // Amount is recomputed from the whole current line and the patient's out-patient flag.
    setCell(Amount,
            lineAmount(m_mode, line(m_ui.mshflexEntry->CurrentRow()), m_patient.outPatient));
}

void SupplyRequestForm::enterCode(const QString& typed) {
    ItemGrid& grid = *m_ui.mshflexEntry;
    QString code = typed.trimmed();
    // "00" puts the previous text back and moves on as if a code had been taken.
    if (code == QLatin1String("00")) {
        restoreCell();
        return commonStep(Code);
    }
    // Once a code is entered, the description comes from the item and can no longer be typed.
    // Central supply also locks Frequency.
    grid.LockColumn(Description);
    if (!isPharmacy()) grid.LockColumn(Frequency);

    const ProgramContext& p = Program();
    const bool byGeneric = p.HospByGeneric;
    // Text with a positive leading number is treated as a typed code; text such as "PARA" opens
    // the item list instead.
    const bool typedCode = leadingNumber(code) > 0;
    if (!typedCode) {
        clsListdrugs* list = p.DrugList.get();
        if (!list) throw db::DbError(QStringLiteral("The item list is not open."));
        list->ListTitle = properCase(isPharmacy() ? QStringLiteral("List of Medicines")
                                                  : QStringLiteral("List of Supplies"));
        // The list's location depends on the mode: 21 for central supply, 196 for QLB's pharmacy
        // and 20 for other pharmacies.
        if (!isPharmacy())
            code = list->ShowList(code, false, QStringLiteral("21"));
        else if (p.HospClientName == QLatin1String("QLB"))
            code = list->ShowList(code, true, QStringLiteral("196"));
        else
            code = list->ShowList(code, QStringLiteral("20"));
        // An empty pick from the list restores the cell.
        if (code.isEmpty()) return restoreCell();
    }
    // In a hospital that works by generic, the generic search comes first. A generic hit ends the
    // handling, even when the item is refused; a miss falls through to the brand search.
    if (byGeneric && takeGenericItem(code, !typedCode)) return;
    if (!takeBrandItem(code, typedCode)) return;
}

// The duplicate checks of an item about to be written; false when it must not be
// requested (the line's code is then emptied or left, as the check says).
bool SupplyRequestForm::takeGenericItem(const QString& code, bool picked) {
    clsDrug::DrugItem::GenericItem& generic = drug().generic;
    // Only a central-supply item picked from the list is searched at location 21; the others use
    // the plain search.
    const bool found =
        picked && !isPharmacy() ? generic.Search(code, QStringLiteral("21")) : generic.Search(code);
    if (!found) return false;
    const QString department = servingDepartment(m_mode);
    const QString idNum = m_ui.txtAdmNum->text();
    // A duplicate returns true, so the brand search is not tried as well.
    if (Check_Code(code)) {
        MsgBox(isPharmacy() ? QStringLiteral("Can't Request the Same Medicine!")
                            : QStringLiteral("Can't Request the Same Supply!"),
               vbOKOnly);
        restoreCell();
        return true;
    }
    // An item already requested or posted for this admission and department gets its code emptied,
    // and the cursor stays on the cell.
    if (CheckExamRequested(idNum, code, department) || CheckExamPosted(idNum, code, department)) {
        setCell(Code, QString());
        stayOnCell();
        return true;
    }
    setCell(Code, code);
    // The description reads as the generic name followed by its classification in parentheses.
    setCell(Description,
            generic.GenericName + QLatin1Char('(') + generic.ClassificationName + QLatin1Char(')'));
    // A generic line is flagged 1 and has both prices set to 0 before it is priced.
    setCell(GenericFlag, QStringLiteral("1"));
    setCell(UnitPrice, QStringLiteral("0"));
    setCell(InPatientPrice, QStringLiteral("0"));
    reprice();
    commonStep(Code);
    return true;
}

bool SupplyRequestForm::takeBrandItem(const QString& code, bool typedCode) {
    clsDrug::DrugItem& item = drug();
    const bool byGeneric = Program().HospByGeneric;
    QString location;
    // The brand search location is 21 for central supply and 20 for a pharmacy pick in a generic
    // hospital; a typed pharmacy code searches with an empty location.
    if (!isPharmacy())
        location = QStringLiteral("21");
    else if (byGeneric && !typedCode)
        location = QStringLiteral("20");
    if (!item.SearchDrug(code, location)) {
        MsgBox(QStringLiteral("Code Not Exists!"), vbOKOnly);
        restoreCell();
        return false;
    }
    // A true Status marks the item as inactive, and it is refused.
    if (item.Status) {
        MsgBox(QStringLiteral("Record is inactive...please reenter..."), vbExclamation,
               QStringLiteral("Message"));
        restoreCell();
        return false;
    }
    const QString drugCode = item.DrugCode;
    if (Check_Code(drugCode)) {
        // The supply wording appears only for a typed central-supply code in a generic hospital;
        // every other case says medicine.
        const bool supplyText = !isPharmacy() && typedCode && byGeneric;
        MsgBox(supplyText ? QStringLiteral("Can't Request the Same Supply!")
                          : QStringLiteral("Can't Request the Same Medicine!"),
               vbOKOnly);
        restoreCell();
        return false;
    }
    const QString department = servingDepartment(m_mode);
    const QString idNum = m_ui.txtAdmNum->text();
    if (CheckExamRequested(idNum, drugCode, department) ||
        CheckExamPosted(idNum, drugCode, department)) {
        setCell(Code, QString());
        stayOnCell();
        return false;
    }
    setCell(Code, drugCode);
    setCell(Description, item.DrugName);
    setCell(GenericFlag, QStringLiteral("0"));
    // The unit price is the in-patient selling price for the pharmacy and the out-patient price
    // for central supply. InPatientPrice always holds the in-patient price.
    setCell(UnitPrice,
            (isPharmacy() ? item.Invent.SellingPriceIn : item.Invent.SellingPriceOut).toString());
    setCell(InPatientPrice, item.Invent.SellingPriceIn.toString());
    // A generic hospital fills in PRN and quantity 1, so a brand line can be complete without
    // typing a frequency or quantity.
    if (byGeneric) {
        setCell(Frequency, QStringLiteral("PRN"));
        setCell(Quantity, QStringLiteral("1"));
    }
    reprice();
    commonStep(Code);
    return true;
}

void SupplyRequestForm::enterFrequency(const QString& typed) {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search) throw db::DbError(QStringLiteral("The code search is not open."));
    search->SearchMode = true;
    if (!search->SearchListing(typed.trimmed(), 16)) {
        MsgBox(QStringLiteral("Dosage Code Does not Exist !"), vbOKOnly);
        return restoreCell();
    }
    setCell(Frequency, search->DosageRecord.ResultCode);
    // Quantity is prefilled from the dosage record's Frequency field.
    setCell(Quantity, search->DosageRecord.Frequency);
    // Only a line that has an item code is repriced.
    if (!cell(Code).isEmpty()) reprice();
    commonStep(Frequency);
}

void SupplyRequestForm::enterQuantity(const QString& typed) {
    // Text that requestedQuantity rejects, such as "0", brings back the previous text.
    if (!requestedQuantity(typed)) {
        MsgBox(QStringLiteral("Quantity should be greater than zero!"), vbOKOnly);
        return restoreCell();
    }
    setCell(Quantity, typed.trimmed());
    if (!cell(Code).isEmpty()) reprice();
    commonStep(Quantity);
}

// After a cell was taken: a complete line adds the next one; Remarks goes on to the
// next line's code, any other column to the next column that can be typed in.
void SupplyRequestForm::commonStep(int column) {
    ItemGrid& grid = *m_ui.mshflexEntry;
    const int row = grid.CurrentRow();
    // A line that has just become complete adds the next line before the cursor moves.
    if (CompleteRow(row)) AddRow(row);
    if (column == Remarks) {
        // After Remarks, the cursor goes to the next line's code, or back to this line's code when
        // it is the last line.
        grid.SetCurrentCell(row < grid.RowCount() - 1 ? row + 1 : row, Code);
        return;
    }
    int next = column + 1;
    while (next < Count && ExcemptCol(next)) ++next;
    if (next >= Count) next = column;
    grid.SetCurrentCell(row, next);
}
