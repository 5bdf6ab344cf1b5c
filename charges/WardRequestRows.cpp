#include "charges/WardRequestRows.h"

#include <QStringList>

#include "platform/database/DateParsing.h"
#include "platform/database/RecordSet.h"

QString wardRequestKey(const db::RecordSet& preFill) {
    QStringList parts;
    for (const char* column : {"RequestKey", "QuantityKey"}) {
        const QVariant value = preFill.value(QString::fromLatin1(column));
        // A quantity as a number, to the last digit; a NULL apart from every text.
        parts << (value.isNull()                        ? QStringLiteral("<null>")
                  : value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17)
                                                        : value.toString());
    }
    // The moment the request date names, whatever its form: a row the ward wrote again in another
    // form of the same moment is still the row shown. A date no form reads is compared as stored.
    parts << namedMoment(preFill.text(QStringLiteral("DateKey")));
    return parts.join(QChar(0x1f));
}
