/*
 * Wraps the database calls for posted charge slips: listing a patient's slips, copying one slip's
 * lines into the print buffer for a re-print, checking and storing the hand-set next slip counter,
 * and searching request transactions. Every function works on the caller's connection. The
 * re-print and the counter change do their reads and writes inside a db::Transaction that is
 * committed only on their success path. setSlipCounter reads the counter through
 * currentSlipCounter and asks the laboratory register through isInLaboratoryRegister before it
 * updates.
 */
#include "charges/ChargeSlips.h"

#include <QRegularExpression>

#include "platform/database/Connection.h"
#include "platform/database/Money.h"
#include "services/AuditLine.h"
#include "services/lookups/SlipPrintBuffer.h"

namespace {

// A stored number in its shortest form: 450.00 is "450", 12.50 is "12.5".
QString shortNumber(const QVariant& value) {
    // A null column is passed on as empty text.
    if (value.isNull()) return QString();
    bool ok = false;
    // Parses the column's text form, so numeric and text columns are handled alike; text that does
    // not parse goes on unchanged, so "N/A" stays "N/A".
    const double number = value.toString().toDouble(&ok);
    return ok ? plainNumber(number, 15) : value.toString();
}

}  // namespace

db::RecordSet patientChargeSlips(db::Connection& connection, const QString& patientNumber) {
    return connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslip"), {patientNumber});
}

QString refillSlipForReprint(db::Connection& connection, const QString& slipNumber,
                             const QString& deptCode) {
    // The record set starts on the slip's first line, which supplies the stored slip number before
    // the loop walks every line.
    db::RecordSet lines = connection.call(
        QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslipbyrefnum"), {slipNumber});
    // Returns before the transaction opens, so an unknown slip touches no table.
    if (lines.isEmpty()) return QString();
    const QString stored = lines.text("charge slip no.");
    db::Transaction transaction(connection);
    // The buffer is emptied before it is refilled, inside the same transaction, so lines of an
    // earlier print do not mix with this slip's lines.
    clearSlipPrintBuffer(connection);
    // One save call per stored line: code, examination with a trailing space, short quantity and
    // amount, and remarks. A slip of three lines makes three calls.
    for (; !lines.eof(); lines.moveNext())
        connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmosavechargeslip"),
                        {lines.text("code"), lines.text("Examination") + QLatin1Char(' '),
                         shortNumber(lines.value("Quantity")), shortNumber(lines.value("Amount")),
                         lines.text("Remarks")});
    // The audit text gets the trimmed slip number, while the caller receives the stored number
    // with its blanks.
    writeAuditLine(connection, deptCode, QStringLiteral("REPRINT CHARGESLIP "), stored.trimmed());
    transaction.commit();
    return stored;
}

bool isInLaboratoryRegister(db::Connection& connection, const QString& number) {
    // The number is wrapped as the register stores it: "123" is asked as "C123W". Any returned row
    // counts as known.
    return !connection
                .call(QStringLiteral("LABORATORY.Verifiy_Chargeslip"),
                      {QStringLiteral("C") + number + QStringLiteral("W")})
                .isEmpty();
}

QString currentSlipCounter(db::Connection& connection) {
    const db::RecordSet rs =
        connection.open(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip"));
    // First column of the first row; no row gives empty text, which setSlipCounter treats as
    // having no lower bound.
    return rs.isEmpty() ? QString() : rs.text(0);
}

QString setSlipCounter(db::Connection& connection, const QString& typed) {
    // One to fifteen digits only. Signs, decimals and inner blanks are refused, and fifteen digits
    // stay well inside qint64 for toLongLong.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,15}$"));
    const QString text = typed.trimmed();
    if (!wholeNumber.match(text).hasMatch())
        return QStringLiteral("The charge slip number must be a whole number.");
    // Leading zeros drop out here: "00450" becomes 450, and every check below uses "450".
    const qint64 number = text.toLongLong();
    db::Transaction transaction(connection);
    const QString current = currentSlipCounter(connection);
    // Equal is allowed: with a counter of "500", 450 is refused and 500 is accepted.
    if (!current.isEmpty() && number < current.toLongLong())
        return QStringLiteral("The charge slip number may not be lower than the next number, %1.")
            .arg(current);
    const QString digits = QString::number(number);
    // For 450 this looks for a trimmed RefNum of "C450PA" or "C450R". One matching row is enough
    // to refuse.
    const db::RecordSet used = connection.open(
        R"(SELECT RefNum FROM CLINICAL_AREA.tbPulmoMaster
            WHERE TRIM(RefNum) IN (:Department, :CashLink) LIMIT 1)",
        QVariantMap{{QStringLiteral("Department"), QStringLiteral("C%1PA").arg(digits)},
                    {QStringLiteral("CashLink"), QStringLiteral("C%1R").arg(digits)}});
    if (!used.isEmpty())
        return QStringLiteral("Charge slip %1 is already used. Try another one.")
            .arg(used.text(0).trimmed());
    if (isInLaboratoryRegister(connection, digits))
        return QStringLiteral("Charge Slip Number Already Exist, Try Another One.");
    // The statement has no filter, so it sets chargeslip on every row of tbPulmoSlip.
    connection.execute(
        QStringLiteral(R"(UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = :Counter)"),
        QVariantMap{{QStringLiteral("Counter"), number}});
    transaction.commit();
    return QString();
}

db::RecordSet searchRequestTransactions(db::Connection& connection, const QString& deptCode,
                                        const QString& text) {
    return connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction_chargeslip"),
                           {deptCode, text});
}

bool isReceiptReference(const QString& reference) {
    // Case-sensitive prefix test: "OR1234" matches, while "or1234" and " OR1234" do not.
    return reference.startsWith(QLatin1String("OR"));
}
