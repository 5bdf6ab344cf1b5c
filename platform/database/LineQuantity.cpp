#include "platform/database/LineQuantity.h"

#include "platform/database/Money.h"

namespace {

// True when a figure that reads as a number has a digit other than 0 past the kept decimals:
// "1.005" has, "1.500" has not.
bool hasDecimalsBeyondKept(const QString& text) {
    const QString figure = text.trimmed().remove(QLatin1Char(','));
    const qsizetype point = figure.indexOf(QLatin1Char('.'));
    if (point < 0) return false;
    for (qsizetype at = point + 1 + kQuantityDecimals; at < figure.size(); ++at)
        if (figure.at(at) != QLatin1Char('0')) return true;
    return false;
}

}  // namespace

QString quantityRefusal(const QString& text, const QString& field, int line) {
    double quantity = 0;
    const FigureReading reading = readFigure(text, &quantity);
    if (reading != FigureReading::Number) return figureRefusal(reading, field, line);
    const QString subject = QStringLiteral("The %1 of line %2 ").arg(field).arg(line);
    if (quantity <= 0) return subject + QStringLiteral("must be more than 0.");
    if (hasDecimalsBeyondKept(text))
        return subject + QStringLiteral("may have at most %1 decimals.").arg(kQuantityDecimals);
    return {};
}
