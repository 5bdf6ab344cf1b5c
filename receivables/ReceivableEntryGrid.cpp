// The receivable entry window's item grid: its set-up, the look-ups that fill a line from
// its code, the line amount, the gross total and the requesting doctor's boxes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/components/clsCodeSearch.h"
#include "platform/database/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "receivables/LateChargeLines.h"
#include "receivables/frmReceivableEntry.h"
#include "services/ProgramContext.h"
#include "services/lookups/BillingCheck.h"
#include "services/lookups/RateClass.h"

namespace {

using namespace LateChargeColumn;

// The Type pick list's two choices, separated by CR LF as the grid's pick-list editor expects;
// both look-ups write "STATION" into it.
const QString kTypeItems = QStringLiteral("STAT/BEDSIDE\r\nSTATION");
const QString kStation = QStringLiteral("STATION");
// Listing kinds passed to clsCodeSearch::SearchListing: the doctor kind fills DoctorRecord, the
// other-revenue kind fills OtherRevenueRecord and the exam kind fills ZORExamRecord.
constexpr int kDoctorSearch = 1;
constexpr int kOtherRevenueSearch = 21;
constexpr int kExamSearch = 25;

// Throws DbError when the program has no code search, so a handler run under runShowingErrors
// shows the message instead of using a null search. Each call also sets SearchMode before handing
// the search back.
clsCodeSearch& codeSearch() {
    clsCodeSearch* search = Program().CodeSearch.get();
    if (!search) throw db::DbError(QStringLiteral("The code search is not available."));
    search->SearchMode = true;
    return *search;
}

// Builds the name as "LAST,FIRST MIDDLE", with no space after the comma; an empty middle name
// leaves a trailing space.
QString doctorName(const clsCodeSearch::DoctorEntry& d) {
    return d.LastName + QLatin1Char(',') + d.FirstName + QLatin1Char(' ') + d.MiddleName;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------

void frmReceivableEntry::Initialize_TableInput() {
    ItemGrid& grid = *m_ui.grdInput;
    grid.SetColumnCount(Count);
    grid.SetRowCount(1);  // a fresh set-up starts from no lines
    grid.SetRowCount(2);
    grid.SetLineStartColumn(DeptID);
    grid.SetColumnWidths({400, 1000, 1000, 2800, 1400, 1000, 1500, 1500, 0, 0, 0, 0});
    const QStringList captions = {QString(),
                                  QStringLiteral("Dept.ID"),
                                  QStringLiteral("Code"),
                                  QStringLiteral("Description"),
                                  QStringLiteral("Type"),
                                  QStringLiteral("Quantity"),
                                  QStringLiteral("Amt/Item"),
                                  QStringLiteral("Amount"),
                                  QStringLiteral("Revenue")};
    // Starts at 1, so the narrow column 0 keeps no caption.
    for (int col = 1; col < captions.size(); ++col) grid.SetCellText(0, col, captions[col]);

    const QStringList departments = lateChargeDepartments(MainConnection());
    // Editors are set on row 1, the first line; the department list comes from
    // lateChargeDepartments, but dispatchCode still checks the picked code.
    grid.SetCellEditor(1, DeptID, ItemGrid::PickListEditor,
                       departments.join(QStringLiteral("\r\n")));
    grid.SetCellEditor(1, Code, ItemGrid::TextEditor, QString());
    grid.SetCellEditor(1, Type, ItemGrid::PickListEditor, kTypeItems);
    for (int col : {Quantity, Amount, UnitPrice}) grid.SetColumnFormat(col, ItemGrid::NumberFormat);
    // The int() casts let enum columns and the plain column numbers 9 to 11 share one list. Unit
    // price starts locked; onCursorMoved and writeDoctorLine unlock it for some lines.
    for (int col :
         {int(Description), int(Type), int(Amount), int(Revenue), int(UnitPrice), 9, 10, 11})
        grid.LockColumn(col);
    // Runs once every width, caption, editor and lock is set.
    grid.Relayout();
}

// --- one line ----------------------------------------------------------------------------

int frmReceivableEntry::row() const { return m_ui.grdInput->CurrentRow(); }
int frmReceivableEntry::column() const { return m_ui.grdInput->CurrentColumn(); }
QString frmReceivableEntry::cell(int col) const { return m_ui.grdInput->GetCellText(row(), col); }
void frmReceivableEntry::setCell(int col, const QVariant& value) {
    m_ui.grdInput->SetCellText(row(), col, value);
}
void frmReceivableEntry::moveTo(int col) { m_ui.grdInput->SetCurrentColumn(col); }

// --- events ------------------------------------------------------------------------------

void frmReceivableEntry::connectGridEvents() {
    ItemGrid* grid = m_ui.grdInput;
    // Wraps a handler so that any exception it throws is shown by runShowingErrors instead of
    // leaving the signal handler.
    const auto guarded = [](auto handler) { return [handler] { runShowingErrors(handler); }; };
    connect(grid, &ItemGrid::CursorMoved, this, guarded([this] { onCursorMoved(); }));
    connect(grid, &ItemGrid::CellCommitted, this, guarded([this] { onCellCommitted(); }));
    connect(grid, &ItemGrid::CellChanged, this, guarded([this] { onCellChanged(); }));
    // The key value the signal passes is ignored; any grid key runs the same path as a committed
    // cell.
    connect(grid, &ItemGrid::GridKey, this,
            [this](int&) { runShowingErrors([this] { onGridKey(); }); });
}

// A fixed-rate item's unit price cannot be typed over; any other can.
void frmReceivableEntry::onCursorMoved() {
    // Checked each time the cursor lands on the unit price, so the lock follows the code of the
    // line the cursor is on.
    if (column() != UnitPrice) return;
    if (IsFixedRate(cell(Code)))
        m_ui.grdInput->LockColumn(UnitPrice);
    else
        m_ui.grdInput->UnlockColumn(UnitPrice);
}

// A committed code starts its look-up; a committed quantity or unit price recomputes the line
// amount. The gross total is refreshed after every commit, whatever the column.
void frmReceivableEntry::onCellCommitted() {
    switch (column()) {
        case Code:
            dispatchCode();
            break;
        case Quantity:
        case UnitPrice:
            computeLineAmount();
            break;
        default:
            break;
    }
    refreshGross();
}

void frmReceivableEntry::onGridKey() { onCellCommitted(); }

void frmReceivableEntry::onCellChanged() {
    // Any change marks the lines as changed, so closing asks whether to save. The gross is
    // refreshed only for the amount column, and not while SavingScope holds IsSaving.
    m_linesChanged = true;
    if (column() == Amount && !IsSaving) refreshGross();
}

// The line's code looked up by its revenue code. A revenue code that a late charge does not
// post is refused here, so that no line is entered, printed or totalled that is never posted.
void frmReceivableEntry::dispatchCode() {
    // Lines go by department: PA looks up an exam, MD picks a doctor, a free-code revenue keeps
    // the typed code with no look-up, and any other posted code looks up an other-revenue item.
    const QString department = cell(DeptID);
    if (!isPostedLateChargeCode(department)) {
        MsgBox(QStringLiteral("Late charges are posted for the revenue codes PA, MD, HK, HM, HP "
                              "and HN only. Choose one of them for this line."),
               vbInformation, kMessageTitle);
        moveTo(DeptID);
        return;
    }
    if (department == QLatin1String("PA"))
        LookupExamCode(cell(Code));
    else if (department == QLatin1String("MD"))
        LookupReaderDoctor();
    else if (!isFreeCodeRevenue(department))
        LookupOtherRevenue(cell(Code));
    // The save buttons, disabled in onLoad, are enabled once a line passes the department check.
    enableSaveButtons();
}

void frmReceivableEntry::enableSaveButtons() {
    m_ui.cmdSave->setEnabled(true);
    m_ui.cmdSavePrint->setEnabled(true);
}

// --- look-ups ----------------------------------------------------------------------------

void frmReceivableEntry::LookupExamCode(const QString& code) {
    clsCodeSearch& search = codeSearch();
    // Typing "md" or "MD" as a PA code picks a doctor instead of an exam. The line is written as a
    // doctor's fee, but its prices stay locked.
    if (code == QLatin1String("md") || code == QLatin1String("MD")) {
        if (search.SearchListing(QString(), kDoctorSearch)) {
            writeDoctorLine(false);
        } else if (search.Cancelled) {
            MsgBox(QStringLiteral("Doctor code not exist!"), vbOKOnly, kMessageTitle);
            moveTo(DeptID);
        }
        return;
    }
    // Exams are listed for the program's department code, not the line's department.
    search.OtherSectionID = Program().DeptCode;
    if (search.SearchListing(code, kExamSearch)) {
        const clsCodeSearch::ExamEntry exam = search.ZORExamRecord;
        // Exam lines carry the revenue tag "LR" whatever the line's department.
        writeItemLine(exam.ResultCode, exam.ZorExam, exam.RateA, QStringLiteral("LR"));
    } else if (!search.Cancelled) {
        MsgBox(QStringLiteral("Item Code does not exist."), vbOKOnly, kMessageTitle);
        moveTo(DeptID);
    }
}

void frmReceivableEntry::LookupOtherRevenue(const QString& code) {
    clsCodeSearch& search = codeSearch();
    const QString department = cell(DeptID);
    // Other-revenue items are listed for the line's own department, and that department becomes
    // the line's revenue tag.
    search.OtherSectionID = department;
    if (search.SearchListing(code, kOtherRevenueSearch)) {
        const clsCodeSearch::OtherRevenueEntry item = search.OtherRevenueRecord;
        writeItemLine(item.ResultCode, item.OtherRevenue, item.RateA, department);
    } else if (!search.Cancelled) {
        MsgBox(QStringLiteral("Item Code does not exist."), vbOKOnly, kMessageTitle);
        moveTo(DeptID);
    }
}

void frmReceivableEntry::LookupReaderDoctor() {
    clsCodeSearch& search = codeSearch();
    if (search.SearchListing(QString(), kDoctorSearch)) {
        // The true unlocks amount and unit price, so the fee for the picked doctor can be typed.
        writeDoctorLine(true);
    } else if (search.Cancelled) {
        MsgBox(QStringLiteral("Doctor code not exist!"), vbOKOnly, kMessageTitle);
        moveTo(DeptID);
    }
}

// The line becomes a doctor's fee for the picked doctor; its price is typed by the user.
void frmReceivableEntry::writeDoctorLine(bool unlockPrices) {
    // Reads the doctor record from the last listing; codeSearch() sets SearchMode again but keeps
    // that record.
    const clsCodeSearch::DoctorEntry& doctor = codeSearch().DoctorRecord;
    // The department is forced to MD, also when the doctor was reached through a PA line.
    setCell(DeptID, QStringLiteral("MD"));
    setCell(Code, doctor.ResultCode);
    setCell(Description, doctorName(doctor));
    setCell(Type, kStation);
    setCell(Quantity, QStringLiteral("1"));
    setCell(Revenue, QStringLiteral("MD"));
    if (unlockPrices) {
        m_ui.grdInput->UnlockColumn(Amount);
        m_ui.grdInput->UnlockColumn(UnitPrice);
    }
    moveTo(Quantity);
}

void frmReceivableEntry::writeItemLine(const QString& code, const QString& name, Money rateA,
                                       const QString& revenueTag) {
    // The quantity starts at 1, so amount and unit price get the same text.
    setCell(Code, code);
    setCell(Description, name);
    setCell(Type, kStation);
    setCell(Quantity, QStringLiteral("1"));
    // CheckCurrentCharges runs with the admission number, department, code and name before the
    // price is written.
    CheckCurrentCharges(m_ui.txtIdNum->text(), cell(DeptID), code, name);
    // The price comes from the item's rate A and the Portable box, formatted as cell text.
    const QString price = lateChargeCellText(lookupPrice(rateA, m_ui.chkPortable->isChecked()));
    setCell(Amount, price);
    setCell(UnitPrice, price);
    setCell(Revenue, revenueTag);
    // The cursor goes to Type so the user can choose STAT/BEDSIDE instead of STATION.
    moveTo(Type);
}

// --- amounts -----------------------------------------------------------------------------

void frmReceivableEntry::computeLineAmount() {
    // The amount is worked out from the quantity, unit price and type texts, so changing the type
    // can change the amount.
    setCell(Amount,
            lateChargeCellText(lateChargeAmount(cell(Quantity), cell(UnitPrice), cell(Type))));
    moveTo(Amount);
}

void frmReceivableEntry::refreshGross() {
    const ItemGrid& grid = *m_ui.grdInput;
    // Sums the amount column from row 1 to the last row, leaving out caption row 0.
    m_ui.txtGross->setText(grossTotalText(grid.SumColumn(Amount, 1, grid.RowCount() - 1)));
}

// --- requesting doctor -------------------------------------------------------------------

void frmReceivableEntry::doctorClicked() {
    // The typed doctor ID seeds the listing. When nothing is picked, the doctor boxes and
    // DoctorCode keep their values.
    clsCodeSearch& search = codeSearch();
    if (!search.SearchListing(m_ui.txtDoctorID->text(), kDoctorSearch)) return;
    const clsCodeSearch::DoctorEntry& doctor = search.DoctorRecord;
    m_ui.txtDoctor->setText(doctorName(doctor));
    m_ui.txtDoctorID->setText(doctor.ResultCode);
    // DoctorCode is set here, and Save_Data sets it again from the trimmed ID box.
    DoctorCode = doctor.ResultCode;
}

// "0" lets the user type a doctor who is not in the doctors' list; any other code is looked
// up.
void frmReceivableEntry::doctorCodeEntered() {
    if (m_ui.txtDoctorID->text() != QLatin1String("0")) {
        doctorClicked();
        return;
    }
    // For "0", the search button is disabled and the name box becomes editable and is cleared.
    // Save_Data then needs both the typed name and the "0" code.
    m_ui.cmdDoctor->setEnabled(false);
    m_ui.txtDoctor->setReadOnly(false);
    m_ui.txtDoctor->clear();
    m_ui.txtDoctor->setFocus();
}
