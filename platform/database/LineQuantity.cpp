#include "platform/database/LineQuantity.h"

#include "platform/database/Money.h"

QString quantityRefusal(const QString& text, const QString& field, int line) {
    double quantity = 0;
    const FigureReading reading = readFigure(text, &quantity);
    if (reading != FigureReading::Number) return figureRefusal(reading, field, line);
    if (quantity > 0) return {};
    return QStringLiteral("The %1 of line %2 must be more than 0.").arg(field).arg(line);
}
