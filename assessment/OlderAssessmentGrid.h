#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The rules of the older assessment window's eight-line grid, kept free of widgets: which
// cells the floating editor opens on, what a typed key becomes, where the editor goes
// next, and the amounts.
namespace OlderAssessColumn {
enum : int { Fixed, Code, Name, Price, Quantity, Amount, Count };
}

namespace olderassess {

// A header row and eight item lines.
constexpr int kOlderAssessmentRows = 9;

enum class CellKeys { Any, UpperCase, Numeric };

struct OlderAssessColumnRule {
    bool locked = false;  // the editor does not open on it
    CellKeys keys = CellKeys::Any;
    bool lookup = false;  // Enter looks the typed code up
};

OlderAssessColumnRule olderAssessColumnRule(int column);

struct GridCell {
    int row = 1;
    int column = 1;
    bool operator==(const GridCell&) const = default;
};

// The next cell the editor opens on after `from`: the next unlocked column to the right,
// else the first unlocked column of the next line; nothing after the last line.
std::optional<GridCell> nextEditableCell(GridCell from);

// What a printable key typed into a column becomes; empty when the column refuses it.
QString filteredKey(int column, const QString& typed);

// The amounts as the grid shows them ("0.00"), from the number each text begins with.
QString asAmount(const QString& text);
QString lineAmount(const QString& price, const QString& quantity);
QString grossTotal(const QStringList& amounts);

// True when a line other than `line` (1 to 8) holds `code`; codes[0] is line 1's.
bool isCodeOnAnotherLine(const QStringList& codes, int line, const QString& code);

// How often a look-up is tried again, with an empty code, after it failed for want of a
// current record.
constexpr int kLookupRepeatsAfterMissingRecord = 2;

// Runs `lookup` with `code`. When it fails for want of a current record, it is run again
// with an empty code, at most `repeats` more times; the last failure, or any other, is
// raised to the caller.
bool lookupRepeatingAfterMissingRecord(const QString& code, int repeats,
                                       const std::function<bool(const QString&)>& lookup);

}  // namespace olderassess
