#pragma once

#include <QString>

// A refused line of a multi-line save: the sentence, and the cell the cursor is put on (the
// grid line counted from 1, and the column).
struct CellRefusal {
    QString text;
    int line = 0;
    int column = -1;
    bool refused() const { return !text.isEmpty(); }
};
