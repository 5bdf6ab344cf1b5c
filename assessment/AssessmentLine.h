#pragma once

#include <QList>
#include <QString>
#include <array>

#include "platform/components/clsCodeSearch.h"
#include "platform/database/Money.h"

// One line of the cash assessment grid. Row 0 of the grid holds the captions; every data
// line carries these fourteen cells, as text, in this column order.
namespace AssessColumn {
enum : int {
    Marker = 0,
    Department = 1,  // revenue code: "PA" department exam, "MD" doctor's fee, or another
    Code = 2,        // exam, doctor or item code
    Particular = 3,
    Type = 4,  // "ROUTINE" or "STAT"
    Price = 5,
    Quantity = 6,
    Amount = 7,
    WithItems = 8,
    OpenPrice = 9,         // "Y": the amount is typed after the quantity
    SearchInventory = 10,  // "Y" or "N"
    Location = 11,
    InventoryCode = 12,
    RoutinePrice = 13,  // the price before the STAT surcharge
    Count = 14
};
}  // namespace AssessColumn

// The title of the assessment's messages.
inline const QString kAssessmentTitle = QStringLiteral("Assessment");

struct AssessmentLine {
    std::array<QString, AssessColumn::Count> cells;

    QString& operator[](int column) { return cells.at(column); }
    const QString& operator[](int column) const { return cells.at(column); }
};

// Lines of the grid: lines[0] is grid line 1.
using AssessmentLines = QList<AssessmentLine>;

enum class AssessPatientKind { WalkIn = 0, OutPatient = 1, InPatient = 2 };

// The rate class an exam is priced by: "A" for walk-in and out-patients, the admission's
// room class (trimmed) for in-patients.
QString assessmentRateClass(AssessPatientKind kind, const QString& roomClass);

// The routine rate of an exam for the patient, or why it has none.
struct ExamRate {
    bool priced = false;
    Money rate;
    QString refusal;  // the message when not priced
};

// RateA..RateG by the rate class; at site "PZN" an in-patient whose room belongs to the
// "ICU" or "NICU" station takes RateE whatever the class. A class outside A to G has no
// rate: the exam is refused with a message rather than priced at nothing. A rate of 0.00
// that the master holds is a price.
ExamRate examRate(const clsCodeSearch::ExamEntry& exam, const QString& rateClass,
                  const QString& site, const QString& station);

// The unit price of a line for its type: the department's own exams ("PA") cost 1.25 times
// their routine price when STAT; every other line keeps its routine price. The STAT price
// is not rounded to cents (1234.50 STAT costs 1543.125): the amount is rounded once, from
// the price times the quantity.
struct UnitPrice {
    Money routine;
    bool stat = false;

    // Two decimals, more when the price has them: "1250.00", "1543.125".
    QString toString() const;
    // Price times quantity, rounded to cents (half away from zero).
    Money amount(double quantity) const;
};
UnitPrice priceForType(const QString& department, const QString& type, Money routinePrice);

// Re-prices a line after its type or quantity changed: price from the routine price and
// the type, amount from price and quantity (an open-price line's amount may be typed over
// afterwards). A doctor's-fee line keeps its typed fee, and a line that has no routine
// price yet is left as it is.
void repriceLine(AssessmentLine& line);

// The column the cursor goes to after a valid department: the code when the revenue code
// has items, searches the inventory or is "RU", "TM" or "MD"; otherwise the amount.
int columnAfterDepartment(const QString& revenueID, const QString& withItems, bool searchInventory);

// True when a line other than `editedLine` (a grid line number, from 1) holds the code
// under the department.
bool isExamAlreadySelected(const AssessmentLines& lines, int editedLine, const QString& department,
                           const QString& code);

// The grid's total: the sum of the amounts.
Money assessmentTotal(const AssessmentLines& lines);

// What a line was priced for: the department and the code its look-up found. A line keeps
// its price and amount when its Department or Code cell is typed over afterwards (Esc
// leaves a cell with its text as typed), so the save compares the cells with this.
struct PricedItem {
    QString department;
    QString code;
};

// The first of the Department and Code cells of grid line `lineNumber` that no longer holds
// what the line was priced for, and the sentence refusing the save because of it.
struct PricingMismatch {
    int column = -1;  // Department or Code; -1 when both still hold
    QString text;
    bool found() const { return column >= 0; }
};
PricingMismatch pricingMismatch(int lineNumber, const AssessmentLine& line,
                                const PricedItem& pricedFor);
