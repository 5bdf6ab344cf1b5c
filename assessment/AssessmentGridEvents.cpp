// What the assessment window does when the user works in its item grid: the department's
// validation, the code's look-up by the kind of line, prices, amounts and the total.
#include <QLineEdit>

#include "assessment/AssessmentLookups.h"
#include "assessment/frmAssessment.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/lookups/clsRevenueCode.h"

namespace {

using namespace AssessColumn;

// Example: "PARACETAMOL TABS" becomes "Paracetamol Tabs". Splitting on single spaces keeps empty
// words, so runs of spaces survive the join.
QString capitalisedWords(const QString& text) {
    QStringList words = text.toLower().split(QLatin1Char(' '));
    for (QString& w : words)
        if (!w.isEmpty()) w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// Parses the trimmed text as a double. "12" and " 3.5 " count as numbers; "ABC" and "" do not.
bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

// --- one line ---------------------------------------------------------------------------

int frmAssessment::row() const { return m_ui.grdTable->CurrentRow(); }
int frmAssessment::column() const { return m_ui.grdTable->CurrentColumn(); }
// Cell reads and writes always address the grid's current row.
QString frmAssessment::cell(int c) const { return m_ui.grdTable->GetCellText(row(), c); }
void frmAssessment::setCell(int c, const QString& text) {
    m_ui.grdTable->SetCellText(row(), c, text);
}
void frmAssessment::moveTo(int c) { m_ui.grdTable->SetCurrentColumn(c); }

// Copies every column from 0 up to Count into one line value, for pricing.
AssessmentLine frmAssessment::currentLine() const {
    AssessmentLine line;
    for (int c = 0; c < Count; ++c) line[c] = cell(c);
    return line;
}

// --- events -----------------------------------------------------------------------------

void frmAssessment::connectGridEvents() {
    ItemGrid* grid = m_ui.grdTable;
    // Wraps a handler so that any error it raises is shown to the user instead of escaping the
    // signal.
    const auto guarded = [](auto handler) { return [handler] { runShowingErrors(handler); }; };
    connect(grid, &ItemGrid::CursorMoved, this, guarded([this] { onCursorMoved(); }));
    connect(grid, &ItemGrid::CellChanged, this, guarded([this] { onCellChanged(); }));
    connect(grid, &ItemGrid::CellCommitted, this, guarded([this] { onEnter(); }));
    // The int& argument of GridKey is ignored; the key is handled the same way as a committed
    // cell.
    connect(grid, &ItemGrid::GridKey, this,
            [this](int&) { runShowingErrors([this] { onEnter(); }); });
    // Deleting a line only recomputes the total, and this call is not guarded.
    connect(grid, &ItemGrid::LineDeleted, this, [this] { ComputeGrossTotal(); });
}

// Entering a cell proposes a value only where the cell is empty: ROUTINE for the type,
// 1 for the quantity of a priced line.
void frmAssessment::onCursorMoved() {
    // Lines with no code yet, and doctor lines, are skipped because they take no proposed type or
    // quantity.
    if (cell(Code).isEmpty() || cell(Department) == QLatin1String("MD")) return;
    bool proposed = false;
    if (column() == Type && cell(Type).isEmpty()) {
        setCell(Type, QStringLiteral("ROUTINE"));
        proposed = true;
    } else if (column() == Quantity && cell(Quantity).isEmpty()) {
        setCell(Quantity, QStringLiteral("1"));
        proposed = true;
    }
    // Repricing runs only when a value was filled in, so moving across filled cells leaves prices
    // alone.
    if (!proposed) return;
    repriceCurrentLine();
    ComputeGrossTotal();
}

// Department and Code are upper-cased as they are typed, and Type and Quantity reprice the line.
// Every change recomputes the total.
void frmAssessment::onCellChanged() {
    switch (column()) {
        case Department:
        case Code:
            setCell(column(), cell(column()).toUpper());
            break;
        case Type:
        case Quantity:
            repriceCurrentLine();
            break;
        default:
            break;
    }
    ComputeGrossTotal();
}

// Enter on a cell (an edit finished, or Enter with no edit open).
void frmAssessment::onEnter() {
    switch (column()) {
        case Department:
            // A blank department is ignored, so the cursor stays put.
            if (!cell(Department).trimmed().isEmpty()) enterDepartment();
            break;
        case Code:
            // A code is processed only once the line has a department.
            if (!cell(Department).isEmpty()) ProcessCodeEntry();
            break;
        case Quantity:
            repriceCurrentLine();
            ComputeGrossTotal();
            break;
        case Amount:
            // A locked Amount is left alone. Otherwise the typed text goes through Money so the
            // cell holds its normalised form.
            if (m_ui.grdTable->IsCellLocked(row(), Amount)) break;
            setCell(Amount, Money::fromString(cell(Amount).trimmed()).toString());
            ComputeGrossTotal();
            break;
        default:
            break;
    }
}

// repriceLine works on a copy, and only the Price and Amount cells are written back.
void frmAssessment::repriceCurrentLine() {
    AssessmentLine line = currentLine();
    repriceLine(line);
    setCell(Price, line[Price]);
    setCell(Amount, line[Amount]);
    ComputeGrossTotal();  // a look-up that prices the line again changes the total too
}

void frmAssessment::ComputeGrossTotal() {
    // Totals every grid line on each call, so deleted or changed lines are always reflected.
    m_ui.txtGross->setText(assessmentTotal(gridLines()).toString());
}

// --- department -------------------------------------------------------------------------

void frmAssessment::enterDepartment() {
    // An invalid revenue code sends the cursor back to Department. Otherwise the line takes its
    // revenue data. Amount is locked and Quantity unlocked, and the next column depends on the
    // revenue found.
    clsRevenueCode& revenue = RevenueCodeLookup();
    if (!revenue.ValidateRevenue(cell(Department))) return moveTo(Department);
    setCell(Department, revenue.RevenueID());
    setCell(Particular, revenue.Revenue());
    setCell(WithItems, revenue.WithItems());
    setCell(OpenPrice, QStringLiteral("N"));
    setCell(SearchInventory, revenue.SearchInventory() ? QStringLiteral("Y") : QStringLiteral("N"));
    setCell(Location, revenue.LocationID());
    ItemGrid& grid = *m_ui.grdTable;
    grid.SetCellLocked(row(), Amount, true);
    grid.SetCellLocked(row(), Quantity, false);
    moveTo(
        columnAfterDepartment(revenue.RevenueID(), revenue.WithItems(), revenue.SearchInventory()));
}

// --- code -------------------------------------------------------------------------------

void frmAssessment::ProcessCodeEntry() {
    const QString department = cell(Department);
    const QString code = cell(Code).trimmed();
    ItemGrid& grid = *m_ui.grdTable;
    // Three kinds of line: a doctor line ("MD"), an exam line ("PA"), and any other department,
    // which is looked up in inventory at its location.
    if (department == QLatin1String("MD")) {
        if (!LookupReaderDoctor(code)) {
            MsgBox(QStringLiteral("Invalid Code"), vbOKOnly);
            return moveTo(Code);
        }
        // The fee is typed: a doctor's line has no price and no quantity.
        grid.SetCellLocked(row(), Amount, false);
        grid.SetCellLocked(row(), Quantity, true);
        return moveTo(Amount);
    }
    if (department == QLatin1String("PA")) {
        const Lookup found = LookupExamCode(code);
        if (found == Lookup::Found) return moveTo(Type);
        // A refused exam has already shown its own message, so only NotFound shows one here. Both
        // outcomes leave the cursor on Code.
        if (found == Lookup::NotFound) MsgBox(QStringLiteral("Invalid Code."), vbExclamation);
        return moveTo(Code);
    }
    // A line without a location gets no look-up, and the cursor returns to Code.
    if (!cell(Location).isEmpty() && LookupInventoryItem(code, cell(Location))) return moveTo(Type);
    moveTo(Code);
}

frmAssessment::Lookup frmAssessment::LookupExamCode(const QString& code) {
    clsCodeSearch& search = *Program().CodeSearch;
    search.SearchMode = true;
    search.OtherSectionID = cell(Department);
    // A code that is not found sets the routine price to an empty Money value.
    if (!search.SearchListing(code, 25)) {
        setCell(RoutinePrice, Money().toString());
        return Lookup::NotFound;
    }
    const clsCodeSearch::ExamEntry exam = search.ZORExamRecord;
    const ExamRate rate =
        examRate(exam, assessmentRateClass(patientKind(), m_ui.txtRoomClassID->text()),
                 Program().HospClientName, m_station);
    if (!rate.priced) {
        MsgBox(rate.refusal, vbExclamation, kAssessmentTitle);
        return Lookup::Refused;
    }
    CheckDailyCharges(exam.ResultCode);
    // The same exam on another row of the same department is refused, and its code is blanked.
    if (isExamAlreadySelected(gridLines(), row(), cell(Department), exam.ResultCode)) {
        MsgBox(QStringLiteral("Exam already selected."), vbExclamation, kAssessmentTitle);
        setCell(Code, QString());
        return Lookup::NotFound;
    }
    // Fixrate "N" means the price is open, so Amount is unlocked for typing. Any other value locks
    // Amount.
    const bool openPrice = exam.Fixrate == QLatin1String("N");
    setCell(Code, exam.ResultCode);
    setCell(Particular, exam.ZorExam);
    setCell(RoutinePrice, rate.rate.toString());
    setCell(Price, rate.rate.toString());
    setCell(OpenPrice, openPrice ? QStringLiteral("Y") : QStringLiteral("N"));
    m_ui.grdTable->SetCellLocked(row(), Amount, !openPrice);
    repriceCurrentLine();
    // Records the department and code this line was priced for, so linesStillAsPriced can compare
    // later.
    markLinePriced();
    return Lookup::Found;
}

void frmAssessment::CheckDailyCharges(const QString& itemCode) {
    const QString remark = dailyChargeRemark(MainConnection(), m_ui.txtHospNum->text(), itemCode);
    // A remark is shown only when the check returns non-empty text.
    if (!remark.isEmpty()) MsgBox(remark, vbInformation, QStringLiteral("Message"));
}

bool frmAssessment::LookupReaderDoctor(const QString& code) {
    clsCodeSearch& search = *Program().CodeSearch;
    search.SearchMode = true;
    if (!search.SearchListing(code, 1)) return false;
    const clsCodeSearch::DoctorEntry& d = search.DoctorRecord;
    setCell(Code, d.ResultCode);
    setCell(Particular,
            QStringLiteral("(PF) DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    setCell(Price, QString());
    setCell(Quantity, QString());
    setCell(RoutinePrice, QString());
    markLinePriced();
    return true;
}

bool frmAssessment::LookupInventoryItem(const QString& code, const QString& location) {
    ProgramContext& p = Program();
    QString item = code;
    // A code that is not a number opens the drug picker, titled with the line's particular. An
    // empty result, such as no choice made, counts as not found.
    if (!isNumber(code) && p.DrugList) {
        p.DrugList->ListTitle = capitalisedWords(cell(Particular));
        p.DrugList->DrugsORCSR = false;
        item = p.DrugList->ShowList(code, true, location);
    }
    // A missing drug component, an empty item or a failed search all give the same "not found"
    // message.
    if (!p.DrugComponent || item.isEmpty() || !p.DrugComponent->Drug.SearchDrug(item, location)) {
        MsgBox(QStringLiteral("Item not found on file."), vbInformation);
        return false;
    }
    const Money price = p.DrugComponent->Drug.Invent.SellingPriceIn;
    setCell(Code, item);
    setCell(Particular, p.DrugComponent->Drug.DrugName);
    setCell(RoutinePrice, price.toString());
    setCell(Price, price.toString());
    repriceCurrentLine();
    markLinePriced();
    return true;
}

// --- what each line was priced for ------------------------------------------------------

void frmAssessment::markLinePriced() {
    m_ui.grdTable->SetLineData(row(), QStringList{cell(Department), cell(Code)});
}

bool frmAssessment::linesStillAsPriced() {
    ItemGrid& grid = *m_ui.grdTable;
    const AssessmentLines lines = gridLines();
    // Grid row r pairs with lines[r - 1]. Rows without a stored pair, and blank lines, are
    // skipped. The first mismatch shows its text, moves the cursor to the offending cell and stops
    // the check.
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QStringList priced = grid.LineData(r).toStringList();
        const AssessmentLine& line = lines[r - 1];
        if (priced.size() != 2 || (line[Department].isEmpty() && line[Code].isEmpty())) continue;
        const PricingMismatch mismatch = pricingMismatch(r, line, {priced[0], priced[1]});
        if (!mismatch.found()) continue;
        MsgBox(mismatch.text, vbExclamation, kAssessmentTitle);
        grid.setFocus();
        grid.SetCurrentCell(r, mismatch.column);
        return false;
    }
    return true;
}
