/*
 * Validates, stores and reprints cash assessments. assessmentRefusal finds the first reason a
 * CashAssessment cannot be stored. saveCashAssessment repeats that check, then in one transaction
 * draws a number through NextAssessmentNumber, calls the entry procedure once per coded line and
 * writes an audit line. The two slip fillers empty the slip print buffer and refill it, from the
 * grid lines for a first print or from the stored lines for a reprint, each inside its own
 * transaction.
 */
#include "assessment/AssessmentPosting.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/LineQuantity.h"
#include "platform/ui/MsgBox.h"
#include "services/AuditLine.h"
#include "services/lookups/SlipPrintBuffer.h"

namespace {

using namespace AssessColumn;

// The figures of a line, by their captions.
const std::pair<int, const char*> kFigureFields[] = {
    {Price, "Price"}, {Quantity, "Quantity"}, {Amount, "Amount"}};

// Counts the cashier assessments already stored under the number; a nonzero count means the number
// cannot be reused.
bool numberTaken(db::Connection& connection, const QString& number) {
    const db::RecordSet taken = connection.open(
        QStringLiteral(
            "SELECT COUNT(*) AS RecCount FROM BILLING.tbCashAssessment WHERE refnum = :Number"),
        QVariantMap{{QStringLiteral("Number"), number}});
    return taken.value(QStringLiteral("recCount")).toInt() != 0;
}

QString drawAssessmentNumber(db::Connection& connection) {
    // The RETURNING value is the counter before the increment: a counter of 1500 becomes 1501 and
    // the draw gives "PA1500".
    const db::RecordSet drawn = connection.open(
        QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = AssessmentNum + 1 "
                       "WHERE AssessmentNum IS NOT NULL RETURNING AssessmentNum - 1 AS Drawn"));
    // Zero rows (no counter, or only a NULL one) or more than one row raises an error instead of
    // yielding a number.
    if (drawn.recordCount() != 1)
        throw db::DbError(QStringLiteral("The assessment number counter has no usable row."));
    return QStringLiteral("PA") +
           QString::number(drawn.value(QStringLiteral("Drawn")).toLongLong());
}

}  // namespace

QString assessmentPatientName(const CashAssessment& a) {
    return a.LastName.trimmed() + QStringLiteral(", ") + a.FirstName.trimmed() +
           QStringLiteral(" ") + a.MiddleName.trimmed();
}

AssessmentRefusal assessmentRefusal(const CashAssessment& a) {
    // This matches only when last, first and middle names are all blank: "" + ", " + "" + " " + ""
    // trims to ",".
    if (assessmentPatientName(a).trimmed() == QLatin1String(","))
        return {QStringLiteral("Please enter the patient's lastname."), vbExclamation,
                kAssessmentTitle};
    bool anyLine = false;
    int lineNumber = 0;
    for (const AssessmentLine& line : a.lines) {
        // lineNumber advances for every line, blank ones included, so it stays the grid line
        // number the cursor is put on.
        ++lineNumber;
        const auto refusedCell = [&](const QString& text, int column) {
            return AssessmentRefusal{text, vbExclamation, kAssessmentTitle, lineNumber, column};
        };
        if (line[Department].trimmed().isEmpty()) {
            // A line with neither department nor code is blank and ignored; a code without a
            // department is refused.
            if (line[Code].trimmed().isEmpty()) continue;
            return refusedCell(QStringLiteral("Please enter the department of the item %1.")
                                   .arg(line[Code].trimmed()),
                               Department);
        }
        if (line[Code].trimmed().isEmpty())
            return {QStringLiteral("itemid not entered"), vbInformation, QString(), lineNumber,
                    Code};
        // Figures too large to hold are refused before the amount check, naming the first of
        // Price, Quantity and Amount that overflows.
        for (const auto& [column, field] : kFigureFields)
            if (readFigure(line[column]) == FigureReading::BeyondLimit)
                return refusedCell(figureRefusal(FigureReading::BeyondLimit,
                                                 QString::fromLatin1(field), lineNumber),
                                   column);
        // A doctor's fee carries no quantity: its amount is the fee typed.
        const bool doctorsFee = line[Department] == QLatin1String("MD");
        // An amount of zero cents or less is refused. The cursor goes to Amount for a doctor's
        // fee, since it has no quantity, and to Quantity otherwise.
        if (Money::fromString(line[Amount].trimmed()).cents() <= 0)
            return refusedCell(
                QStringLiteral("Please enter the quantity for the exam %1.").arg(line[Particular]),
                doctorsFee ? Amount : Quantity);
        // A quantity the request line cannot keep: 0 or less beside an amount typed by hand
        // (an open price), or more decimals than are kept.
        if (!doctorsFee && readFigure(line[Quantity]) == FigureReading::Number) {
            const QString quantity =
                quantityRefusal(line[Quantity], QStringLiteral("Quantity"), lineNumber);
            if (!quantity.isEmpty())
                return refusedCell(quantity + QStringLiteral(" Nothing was saved."), Quantity);
        }
        anyLine = true;
    }
    if (!anyLine)
        return {QStringLiteral("Please enter at least one examination or item."), vbExclamation,
                kAssessmentTitle};
    return {};
}

QString NextAssessmentNumber(db::Connection& connection) {
    for (;;) {
        // Each draw advances the counter inside the transaction, so taken numbers are passed over
        // until a free one comes.
        const QString number = drawAssessmentNumber(connection);
        if (!numberTaken(connection, number)) return number;
    }
}

QString saveCashAssessment(db::Connection& connection, const QString& employeeCode,
                           const QString& deptCode, const CashAssessment& a) {
    const AssessmentRefusal refusal = assessmentRefusal(a);
    // The check runs before the transaction opens, so a refused assessment draws no number.
    if (refusal.refused()) throw db::DbError(refusal.text);
    // The transaction opens before the number is drawn and commit is reached only at the end, so a
    // failed save also undoes the counter's advance, not only the lines.
    db::Transaction transaction(connection);
    const QString number = NextAssessmentNumber(connection);
    const QString name = assessmentPatientName(a);
    const QString date = a.AssessDate.toString(QStringLiteral("MM/dd/yyyy"));
    for (const AssessmentLine& line : a.lines) {
        if (line[Code].trimmed().isEmpty()) continue;
        // The entry procedure takes the STAT flag as "Y" or "N" from the Type cell, among
        // positional arguments that begin with an empty value.
        const QString stat =
            line[Type] == QLatin1String("STAT") ? QStringLiteral("Y") : QStringLiteral("N");
        connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_AssessmentEntry"),
                        {QString(), name, date, line[Department], line[Code], line[Quantity],
                         line[Amount], employeeCode, number, a.IdNum.trimmed(), stat,
                         a.DoctorID.trimmed(), a.HospNum.trimmed(), a.DoctorName});
    }
    writeAuditLine(connection, employeeCode, deptCode, QStringLiteral("SAVE ASSESSMENT "), number);
    transaction.commit();
    return number;
}

void fillAssessmentSlip(db::Connection& connection, const QString& employeeCode,
                        const CashAssessment& a) {
    db::Transaction transaction(connection);
    clearSlipPrintBuffer(connection);
    for (const AssessmentLine& line : a.lines) {
        // Only an untrimmed empty Department skips a line here; the item key sent is Department
        // followed by Code.
        if (line[Department].isEmpty()) continue;
        connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_DumpChargeSlip"),
                        {line[Department] + line[Code], line[Particular], line[Quantity],
                         line[RoutinePrice], line[Amount], employeeCode});
    }
    transaction.commit();
}

void fillReprintSlip(db::Connection& connection, const QString& employeeCode,
                     const QString& deptCode, const QString& number) {
    db::Transaction transaction(connection);
    clearSlipPrintBuffer(connection);
    // Each stored line is copied with its own stored UserID, not the employee who runs the
    // reprint.
    db::RecordSet lines =
        connection.call(QStringLiteral("CLINICAL_AREA.sp_Pulmogetassessment"), {number});
    for (; !lines.eof(); lines.moveNext())
        connection.call(
            QStringLiteral("CLINICAL_AREA.sp_PulmoSaveChargeSlip2"),
            {lines.text(QStringLiteral("code")), lines.text(QStringLiteral("Exam")),
             lines.text(QStringLiteral("Quantity")), lines.text(QStringLiteral("Amount")),
             lines.text(QStringLiteral("UserID")), QString()});
    writeAuditLine(connection, employeeCode, deptCode, QStringLiteral("REPRINT ASSESSMENT "),
                   number);
    transaction.commit();
}

void revokeCashAssessment(db::Connection& connection, const QString& number) {
    connection.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessmentByAssessnum"), {number});
}
