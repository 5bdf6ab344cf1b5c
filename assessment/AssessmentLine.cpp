/*
 * Prices and checks the lines of the cash assessment grid, each held as fourteen text cells. The
 * rate class from assessmentRateClass feeds examRate, which gives an exam's routine rate or a
 * refusal. repriceLine then turns a line's RoutinePrice, Type and Quantity cells into its Price
 * and Amount cells through priceForType and UnitPrice. The other helpers only read cells: where
 * the cursor goes after a department, duplicate exams, the grid total, and whether a line's
 * Department and Code still match what it was priced for.
 */
#include "assessment/AssessmentLine.h"

namespace {

using namespace AssessColumn;

const QString kDepartmentExam = QStringLiteral("PA");
const QString kDoctorFee = QStringLiteral("MD");

// Blank or unparseable text gives a default Money, so a malformed cell counts as that value
// instead of failing the caller.
Money cellMoney(const QString& text) {
    bool ok = false;
    const Money value = Money::fromString(text.trimmed(), &ok);
    return ok ? value : Money();
}

}  // namespace

QString assessmentRateClass(AssessPatientKind kind, const QString& roomClass) {
    if (kind == AssessPatientKind::InPatient) return roomClass.trimmed();
    return QStringLiteral("A");
}

ExamRate examRate(const clsCodeSearch::ExamEntry& exam, const QString& rateClass,
                  const QString& site, const QString& station) {
    ExamRate result;
    // This site and station rule is checked before the class, so such a patient gets RateE even
    // with a class outside A to G.
    if (site == QLatin1String("PZN") &&
        (station == QLatin1String("ICU") || station == QLatin1String("NICU"))) {
        result.priced = true;
        result.rate = exam.RateE;
        return result;
    }
    static const QString kClasses = QStringLiteral("ABCDEFG");
    // Only a single letter from A to G passes; an empty class or one like "AB" is refused.
    if (rateClass.size() != 1 || !kClasses.contains(rateClass.at(0))) {
        result.refusal = QStringLiteral(
                             "The patient's room class \"%1\" has no exam rate (A to G).\n"
                             "Please check the patient's room.")
                             .arg(rateClass);
        return result;
    }
    result.priced = true;
    result.rate = exam.rate(rateClass);
    return result;
}

UnitPrice priceForType(const QString& department, const QString& type, Money routinePrice) {
    return {routinePrice, department == kDepartmentExam && type == QLatin1String("STAT")};
}

QString UnitPrice::toString() const {
    if (!stat || routine.isBeyondLimit()) return routine.toString();
    // 1.25 times a price in cents is exact in ten-thousandths.
    const int64_t tenThousandths = routine.cents() * 125;
    const int64_t magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.size() > 2 && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    return QStringLiteral("%1%2.%3")
        .arg(tenThousandths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(fraction);
}

Money UnitPrice::amount(double quantity) const {
    return routine.times(stat ? quantity * 1.25 : quantity);
}

void repriceLine(AssessmentLine& line) {
    if (line[Department] == kDoctorFee || line[RoutinePrice].trimmed().isEmpty()) return;
    const UnitPrice price =
        priceForType(line[Department], line[Type], cellMoney(line[RoutinePrice]));
    bool ok = false;
    // A quantity cell that does not parse prices the amount at zero quantity instead of keeping
    // the old amount.
    const double quantity = line[Quantity].trimmed().toDouble(&ok);
    line[Price] = price.toString();
    line[Amount] = price.amount(ok ? quantity : 0.0).toString();
}

int columnAfterDepartment(const QString& revenueID, const QString& withItems,
                          bool searchInventory) {
    if (withItems == QLatin1String("Y") || searchInventory || revenueID == QLatin1String("RU") ||
        revenueID == QLatin1String("TM") || revenueID == kDoctorFee)
        return Code;
    return Amount;
}

bool isExamAlreadySelected(const AssessmentLines& lines, int editedLine, const QString& department,
                           const QString& code) {
    for (int i = 0; i < lines.size(); ++i)
        if (i + 1 != editedLine && lines[i][Department] == department && lines[i][Code] == code)
            return true;
    return false;
}

Money assessmentTotal(const AssessmentLines& lines) {
    Money total;
    for (const AssessmentLine& line : lines) total += cellMoney(line[Amount]);
    return total;
}

PricingMismatch pricingMismatch(int lineNumber, const AssessmentLine& line,
                                const PricedItem& pricedFor) {
    const auto mismatch = [&](int column, const QString& caption, const QString& priced) {
        return PricingMismatch{
            column, QStringLiteral("The %1 of line %2 reads \"%3\", but the line was priced for "
                                   "\"%4\". Type \"%4\" back, or press Enter in that cell to "
                                   "look the line up again. Nothing was saved.")
                        .arg(caption)
                        .arg(lineNumber)
                        .arg(line[column], priced)};
    };
    // Department is compared first, so when both cells changed, the Department cell is the one
    // reported.
    if (line[Department] != pricedFor.department)
        return mismatch(Department, QStringLiteral("Department"), pricedFor.department);
    if (line[Code] != pricedFor.code) return mismatch(Code, QStringLiteral("Code"), pricedFor.code);
    return {};
}
