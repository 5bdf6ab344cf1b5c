#include "app/rights/SavedRights.h"

namespace SavedRights {

QString toText(const QStringList& itemNumbers) {
    QString text;
    for (const QString& number : itemNumbers) text += QLatin1Char('|') + number;
    return text;
}

QStringList numbers(const QString& text) {
    if (text.size() < 2) return {};
    QStringList parts = text.split(QLatin1Char('|'));
    parts.removeFirst();  // the empty text before the leading bar
    return parts;
}

}  // namespace SavedRights
