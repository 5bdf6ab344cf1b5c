#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "platform/database/Money.h"

// One line of the charge-entry grid. Row 0 of the grid holds the captions; every data
// line carries these fifteen cells, as text, in this column order.
namespace ChargeColumn {
enum : int {
    FixedRate = 0,   // "Y" fixed price, "N" price and amount may be typed
    Department = 1,  // revenue code
    Code = 2,
    Description = 3,
    Type = 4,  // "ROUTINE" or "STAT"
    Price = 5,
    Quantity = 6,
    Amount = 7,
    ReaderID = 8,  // the three reader cells stay empty
    ReaderName = 9,
    ReaderFee = 10,
    WithItems = 11,
    Location = 12,
    BasePrice = 13,  // the routine price the look-up found
    InventoryCode = 14,
    Count = 15
};
}  // namespace ChargeColumn

// The type cell's values, and the list its picker offers.
inline const QString kStat = QStringLiteral("STAT");
inline const QString kTypeItems = QStringLiteral("ROUTINE\r\nSTAT\r\n");

// The code search's listing of doctors.
constexpr int kDoctorSearch = 1;

struct ChargeGridRow {
    std::array<QString, ChargeColumn::Count> cells;

    QString& operator[](int column) { return cells.at(column); }
    const QString& operator[](int column) const { return cells.at(column); }
    bool isFixedRate() const { return cells[ChargeColumn::FixedRate] != QLatin1String("N"); }
};

// Lines of a grid as the charge logic reads them: lines[0] is grid line 1.
using ChargeLines = QList<ChargeGridRow>;

// A price or amount cell as money: an empty cell or one without a number reads as 0; a
// figure past Money's limit reads as the value beyond it.
Money cellMoney(const QString& text);
// A price or amount cell as the grid shows it once the cursor has left it: a number with two
// decimals, as every grid shows money; a text without a number stays as typed.
QString shownMoney(const QString& text);

// The quantity factor of a line: 1 for a blank quantity and for any quantity up to 1
// (a line that was asked for is charged at least once), otherwise the quantity rounded
// to a whole number, a half going to the even number (2.5 counts 2, 3.5 counts 4).
double quantityFactor(const QString& quantityText);

// Unit price times the quantity factor; beyond Money's limit when either or the product is.
Money lineAmount(const ChargeGridRow& line);

// The amount guard: a typed amount may not be below the line's unit price.
bool amountBelowPrice(const ChargeGridRow& line);

// After the type cell of a department line changed: ROUTINE restores the base price and
// its amount; STAT keeps the unit price and charges it times the quantity. Price and
// amount stay apart: the amount never becomes the price.
void applyDepartmentTypeChange(ChargeGridRow& line);

// True when a line other than `editedLine` (a grid line number, counted from 1) holds the
// item code under the department. Comparisons are exact.
bool isDuplicateItem(const ChargeLines& lines, int editedLine, const QString& code,
                     const QString& department);

// The revenue-code record the department validation reads.
struct RevenueCodeRecord {
    QString RevenueID;
    QString Revenue;
    QString WithItems;
    bool SearchInventory = false;
    QString LocationID;
    QString InventoryCode;
};

// The column the cursor goes to after a valid department: the code when the revenue code
// needs an item, looks up stock, or is the department's own, the supplies' or the
// medicines' code; otherwise straight to the amount.
int columnAfterDepartment(const RevenueCodeRecord& revenue, const QString& suppliesRevenueID,
                          const QString& medsRevenueID);

// Writes a valid department's record into its line.
void applyDepartment(ChargeGridRow& line, const RevenueCodeRecord& revenue);
