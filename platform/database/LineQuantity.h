#pragma once

#include <QString>

// Why a line's quantity cannot be stored, empty when it can: it must read as a number above
// 0. A quantity of 0 or less would be billed as one unit, and a cancellation can only take
// back what a line's quantity holds. "The quantity of line 2 must be more than 0."
QString quantityRefusal(const QString& text, const QString& field, int line);
