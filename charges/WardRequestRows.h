#pragma once

#include <QString>
#include <QtGlobal>

// The ward's records a line pre-filled from a ward request stands for: its row of the
// communication file, its twin in the log book (0 when the log book holds none pending) and
// the item the ward asked for. The posting stamps these rows and no others; a line whose item
// the user changed no longer stands for them.
struct WardRequestRows {
    qint64 communicationLineID = 0;
    qint64 logBookLineID = 0;
    QString itemID;

    bool standsFor(const QString& itemCode) const {
        return communicationLineID != 0 && itemID.trimmed() == itemCode.trimmed();
    }
};
