/*
 * Pure helpers over one request grid line, a fixed array of cells indexed by SupplyColumn: they
 * test whether a line is complete, non-empty or a duplicate code, read its quantity, price it and
 * tidy text, keeping no state.
 */
#include "ward/SupplyRequestLines.h"

#include <QRegularExpression>
#include <QStringList>

using namespace SupplyColumn;

QString servingDepartment(SupplyRequestMode mode) {
    return mode == SupplyRequestMode::Pharmacy ? QStringLiteral("PH") : QStringLiteral("CS");
}

bool isCompleteLine(SupplyRequestMode mode, const SupplyLine& line) {
    // Without a frequency, a line with code, quantity and amount is complete only for central
    // supply.
    if (line[Code].isEmpty() || line[Quantity].isEmpty() || line[Amount].isEmpty()) return false;
    return mode == SupplyRequestMode::CentralSupply || !line[Frequency].isEmpty();
}

bool isQualifiedLine(const SupplyLine& line) {
    for (int c = Code; c < Count; ++c)
        if (!line[c].trimmed().isEmpty()) return true;
    return false;
}

bool holdsCodeElsewhere(const QList<SupplyLine>& lines, int ownIndex, const QString& code) {
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) return false;
    for (int i = 0; i < lines.size(); ++i)
        if (i != ownIndex && lines[i][Code].trimmed() == wanted) return true;
    return false;
}

std::optional<double> requestedQuantity(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // !(value > 0) rejects zero, negatives and NaN alike: "0", "-2" and "two" all give nothing.
    if (!ok || !(value > 0)) return std::nullopt;
    return value;
}

QString lineAmount(SupplyRequestMode mode, const SupplyLine& line, bool outPatient) {
    if (line[GenericFlag] == QLatin1String("1")) return QStringLiteral("0");
    const bool inPatientPrice = mode == SupplyRequestMode::CentralSupply && !outPatient;
    const Money unit = Money::fromString(inPatientPrice ? line[InPatientPrice] : line[UnitPrice]);
    // Example: unit price 12.5 with quantity "2" charges 25; a blank or "0" quantity charges the
    // unit price once.
    return unit.times(requestedQuantity(line[Quantity]).value_or(1.0)).toString();
}

QString properCase(const QString& text) {
    QStringList words = text.toLower().split(QLatin1Char(' '));
    for (QString& w : words)
        if (!w.isEmpty()) w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*(\d*\.?\d*))"));
    return number.match(text).captured(1).toDouble();
}
