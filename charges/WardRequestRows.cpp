#include "charges/WardRequestRows.h"

#include <QStringList>

#include "platform/database/RecordSet.h"

QString wardRequestKey(const db::RecordSet& preFill) {
    QStringList parts;
    for (const char* column : {"RequestKey", "QuantityKey", "DateKey"}) {
        const QVariant value = preFill.value(QString::fromLatin1(column));
        // A quantity as a number, to the last digit; a NULL apart from every text.
        parts << (value.isNull()                        ? QStringLiteral("<null>")
                  : value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17)
                                                        : value.toString());
    }
    return parts.join(QChar(0x1f));
}
