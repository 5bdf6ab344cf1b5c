/*
 * Holds the widget-free rules of the older assessment grid: per-column editing rules, key
 * filtering, the next editable cell, amount formatting and totals, duplicate-code detection, and a
 * repeating look-up. frmAssess calls these with its current row and column and its cell texts, so
 * this file holds no state of its own.
 */
#include "assessment/OlderAssessmentGrid.h"

#include "platform/database/DbError.h"
#include "platform/database/Money.h"
#include "ward/SupplyRequestLines.h"

using namespace OlderAssessColumn;

namespace olderassess {

// Only Code, Name and Quantity have rules; Fixed, Price and Amount fall to the default of
// unlocked, any key and no look-up.
OlderAssessColumnRule olderAssessColumnRule(int column) {
    switch (column) {
        case Code:
            return {false, CellKeys::UpperCase, true};
        case Name:
            return {true, CellKeys::Any, false};
        case Quantity:
            return {false, CellKeys::Numeric, false};
        default:
            return {};
    }
}

// Name is the only locked column, so from Code the next cell is Price; from Amount on row 3 it is
// Code on row 4; from Amount on row 8 it is nothing.
std::optional<GridCell> nextEditableCell(GridCell from) {
    for (int c = from.column + 1; c < Count; ++c)
        if (!olderAssessColumnRule(c).locked) return GridCell{from.row, c};
    if (from.row >= kOlderAssessmentRows - 1) return std::nullopt;
    for (int c = Code; c < Count; ++c)
        if (!olderAssessColumnRule(c).locked) return GridCell{from.row + 1, c};
    return std::nullopt;
}

QString filteredKey(int column, const QString& typed) {
    switch (olderAssessColumnRule(column).keys) {
        case CellKeys::UpperCase:
            return typed.toUpper();
        case CellKeys::Numeric:
            for (const QChar c : typed)
                if (!QStringLiteral("1234567890.+-").contains(c)) return QString();
            return typed;
        case CellKeys::Any:
            break;
    }
    return typed;
}

QString asAmount(const QString& text) { return Money::fromDouble(leadingNumber(text)).toString(); }

QString lineAmount(const QString& price, const QString& quantity) {
    // Both texts are read by their leading number, so price "150.00" and quantity "2" give
    // "300.00".
    return Money::fromDouble(leadingNumber(price)).times(leadingNumber(quantity)).toString();
}

QString grossTotal(const QStringList& amounts) {
    Money total;
    for (const QString& amount : amounts) total += Money::fromDouble(leadingNumber(amount));
    return total.toString();
}

bool isCodeOnAnotherLine(const QStringList& codes, int line, const QString& code) {
    for (int i = 0; i < codes.size(); ++i)
        if (i + 1 != line && codes[i] == code) return true;
    return false;
}

bool lookupRepeatingAfterMissingRecord(const QString& code, int repeats,
                                       const std::function<bool(const QString&)>& lookup) {
    QString key = code;
    // With repeats 2, lookup runs at most three times: with code, then twice with an empty key.
    for (int repeated = 0;; ++repeated) {
        try {
            return lookup(key);
        } catch (const db::DbError& error) {
            // Any other error kind, or a missing record after the last repeat, is rethrown
            // unchanged.
            if (error.kind() != db::DbError::Kind::NoCurrentRecord || repeated >= repeats) throw;
            key.clear();
        }
    }
}

}  // namespace olderassess
