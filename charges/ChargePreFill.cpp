/*
 * Reads the two sources a charge-entry window can open with into grid text: a patient's pending
 * ward request and the lines of a cashier's official receipt, each through its own stored
 * procedure, one row per record in record order. For each ward line the reader also works out what
 * it does to the STAT and holiday boxes and any fixed STAT addition; the window applies these
 * while placing the lines.
 */
#include "charges/ChargePreFill.h"

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"

using namespace ChargeColumn;

namespace {

// The fixed amount a STAT line carries at PZN in in-patient mode, whatever its quantity.
const Money kPznStatAddition = Money::fromCents(5000);

// A stored number as the grid shows it: "300.00"; a NULL stays empty.
QString moneyCell(const QVariant& value) {
    return value.isNull() ? QString() : Money::fromVariant(value).toString();
}

// A stored quantity as grid text through plainNumber; a NULL stays empty instead of reading as 0.
QString quantityCell(const QVariant& value) {
    return value.isNull() ? QString() : plainNumber(value.toDouble());
}

}  // namespace

WardRequest readWardRequest(db::Connection& connection, const QString& patientNumber,
                            const WardPreFillRules& rules) {
    WardRequest request;
    const bool pznInPatient =
        rules.mode == ChargeEntryMode::InPatient && rules.clientSite == QLatin1String("PZN");
    db::RecordSet rs =
        connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmocommsearchexam"), {patientNumber});
    // The doctor comes only from the first record, read before the loop moves on; an empty result
    // leaves doctor and lines empty.
    if (!rs.isEmpty()) {
        request.DoctorID = rs.text("DoctorID");
        request.DoctorName = rs.text("DoctorName");
    }
    for (; !rs.eof(); rs.moveNext()) {
        WardRequestLine line;
        ChargeGridRow& row = line.row;
        row[Department] = rs.text("RevenueID");
        row[Code] = rs.text("ItemID");
        row[Description] = rs.text("Exam");
        row[Type] = rs.text("Type");
        row[Quantity] = quantityCell(rs.value("Quantity"));
        const bool stat = row[Type] == kStat;
        const Money price = Money::fromVariant(rs.value("Amount"));
        // Without surcharges and outside PZN in-patient mode, neither box is set, so the line
        // leaves both boxes as they are.
        if (rules.surcharges) {
            if (stat)
                line.statBox = true;
            else
                line.holidayBox = false;
        }
        // This runs after the surcharge rule, so at PZN a STAT line ticks the holiday box even
        // where surcharges are in use.
        if (pznInPatient) {
            line.holidayBox = stat;
            if (stat) line.addition = kPznStatAddition;
        }
        const QString priceCell = moneyCell(rs.value("Amount"));
        row[Price] = priceCell;
        // Price keeps the stored figure; only BasePrice and Amount carry the addition. Example: a
        // STAT line stored at 300 at PZN in in-patient mode shows Price 300.00, and BasePrice and
        // Amount 350.00, whatever its quantity.
        row[BasePrice] = line.addition.isZero() ? priceCell : (price + line.addition).toString();
        row[Amount] = row[BasePrice];
        row[FixedRate] = IsFixrateComm(row[Code]) ? QStringLiteral("Y") : QStringLiteral("N");
        line.requestNum = rs.text("Requestnum");
        line.wardRows = {rs.value("NurseLineID").toLongLong(),
                         rs.value("LogBookLineID").toLongLong(),
                         rs.text("ItemID"),
                         wardRequestKey(rs),
                         rs.text("RequestKey"),
                         namedMoment(rs.text("LogBookDateKey"))};
        request.lines << line;
    }
    return request;
}

CashierReceipt readCashierReceipt(db::Connection& connection, const QString& orNumber,
                                  const QString& deptCode) {
    CashierReceipt receipt;
    // The department cell takes the deptCode passed in, not a stored value, and the total adds
    // every record's Amount; an empty receipt gives no lines and a zero total.
    for (db::RecordSet rs =
             connection.call(QStringLiteral("CLINICAL_AREA.sp_pulmogetcashexam"), {orNumber});
         !rs.eof(); rs.moveNext()) {
        ChargeGridRow row;
        row[Code] = rs.text("ItemID");
        row[Description] = rs.text("Exam");
        row[Quantity] = quantityCell(rs.value("Quantity"));
        row[Amount] = moneyCell(rs.value("Amount"));
        row[Department] = deptCode;
        receipt.total += Money::fromVariant(rs.value("Amount"));
        receipt.lines << row;
    }
    return receipt;
}

QString receiptTotalText(Money total) { return total.toGroupedString(); }
