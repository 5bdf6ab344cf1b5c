#pragma once

#include <QString>
#include <QVariant>

// The decimals a stored quantity keeps: the quantity columns are NUMERIC(10,2).
constexpr int kQuantityDecimals = 2;

// Why a line's quantity cannot be stored, empty when it can: it must read as a number above
// 0 with at most kQuantityDecimals decimals (trailing zeros aside). A quantity of 0 or less
// would be billed as one unit, and a cancellation can only take back what a line's quantity
// holds, in the decimals it keeps. "The quantity of line 2 must be more than 0.", "The
// quantity of line 1 may have at most 2 decimals."
QString quantityRefusal(const QString& text, const QString& field, int line);
