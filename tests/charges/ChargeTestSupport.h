#pragma once

// Helpers of the charge-entry tests: grid lines as the entry builds them, filling a
// window's grid, and reading rows back as text.

#include <QStringList>
#include <QTest>

#include "charges/ChargeEntryForm.h"
#include "charges/ChargeGridRow.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "platform/database/Connection.h"
#include "platform/ui/ItemGrid.h"

namespace chargetest {

// A fixed-rate grid line; supplies ("CS") and medicines ("PH") get their stock location.
inline ChargeGridRow chargeLine(const QString& revenue, const QString& code,
                                const QString& description, const QString& price,
                                const QString& quantity, const QString& amount,
                                const QString& type = QStringLiteral("ROUTINE")) {
    using namespace ChargeColumn;
    ChargeGridRow r;
    r[FixedRate] = QStringLiteral("Y");
    r[Department] = revenue;
    r[Code] = code;
    r[Description] = description;
    r[Type] = type;
    r[Price] = price;
    r[Quantity] = quantity;
    r[Amount] = amount;
    if (revenue == QLatin1String("CS")) r[Location] = QStringLiteral("21");
    if (revenue == QLatin1String("PH")) r[Location] = QStringLiteral("20");
    if (revenue == QLatin1String("CS") || revenue == QLatin1String("PH"))
        r[InventoryCode] = revenue;
    return r;
}

// Puts `lines` into the window's grid from line 1, one grid line per entry.
inline void fillGrid(ChargeEntryForm& w, const ChargeLines& lines) {
    ItemGrid* grid = w.ui().grdInput;
    grid->SetRowCount(int(lines.size()) + 1);
    for (int r = 0; r < lines.size(); ++r)
        for (int col = 0; col < ChargeColumn::Count; ++col)
            grid->SetCellText(r + 1, col, lines[r][col]);
}

// The charge's patient's pending ward request as the window's pre-fill takes it: the ward's
// number and rows of each of its lines, for the charge's first lines in that order.
inline void takeWardRequest(db::Connection& c, ChargePosting& charge) {
    const WardRequest request = readWardRequest(c, charge.PatientNumber, {charge.mode, {}, false});
    charge.NurseRequestNums.clear();
    charge.WardRows.clear();
    for (const WardRequestLine& line : request.lines) {
        charge.NurseRequestNums << line.requestNum;
        charge.WardRows << line.wardRows;
    }
}

// The rows a query returns, each as its values joined with "|".
inline QStringList queryRows(db::Connection& c, const QString& sql) {
    QStringList out;
    for (db::RecordSet rs = c.open(sql); !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.columnCount(); ++i) values << rs.text(i);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Types into the grid's current cell as a user does, then presses a key or Enter.
inline void type(ItemGrid& grid, const QString& text) {
    for (const QChar c : text) QTest::keyClick(grid.keyTarget(), c.toLatin1());
}
inline void press(ItemGrid& grid, Qt::Key key) { QTest::keyClick(grid.keyTarget(), key); }
inline void enter(ItemGrid& grid, const QString& text) {
    type(grid, text);
    press(grid, Qt::Key_Return);
}

}  // namespace chargetest
