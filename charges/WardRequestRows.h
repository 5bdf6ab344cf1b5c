#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// The ward's record a line pre-filled from a ward request stands for: its row of the
// communication file and what that row held when the window read it, the item and the
// quantity. The posting charges the line only while that row is still pending and holds the
// same item and quantity, and stamps it and its log-book twin and no others; a line whose item
// the user changed no longer stands for it.
struct WardRequestRows {
    qint64 communicationLineID = 0;
    QString itemID;
    QVariant quantity;

    bool standsFor(const QString& itemCode) const {
        return communicationLineID != 0 && itemID.trimmed() == itemCode.trimmed();
    }
};
