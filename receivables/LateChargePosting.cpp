/*
 * Validates a late charge, posts it to the department's and heart station's requests and bills,
 * and fills the slip print buffer for it. lateChargeRefusal runs first, outside any transaction;
 * LateChargePoster then draws the slip number and, per posted line, a request number, routing each
 * line by its revenue code inside one transaction that is committed only after the billing mark.
 * postedLateChargeLines picks the lines for both posting and printing, so the slip lists the lines
 * that were posted.
 */
#include "receivables/LateChargePosting.h"

#include "charges/ChargePosting.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/LineQuantity.h"
#include "platform/database/Money.h"
#include "receivables/BilledPatients.h"
#include "receivables/LateChargeLines.h"
#include "services/lookups/ChargeSlipCounter.h"
#include "services/lookups/SlipPrintBuffer.h"

namespace {

// Appended to each line refusal so the user knows the whole charge was left unposted.
const QString kNothingSaved = QStringLiteral(" Nothing was saved.");

bool isDoctorsFee(const QString& revenueID) { return revenueID == QLatin1String("MD"); }

// One posting: the connection and charge are borrowed, and result, kind and heartDoctorName are
// set by post() before any line is written, because the line writers read them.
class LateChargePoster {
public:
    LateChargePoster(db::Connection& connection, const LateCharge& charge)
        : c(connection), ch(charge) {}

    PostedLateCharge post() {
        // Refused before the transaction opens, so a refused charge draws neither a slip nor a
        // request number.
        const CellRefusal refusal = lateChargeRefusal(ch);
        if (refusal.refused()) throw db::DbError(refusal.text);
        db::Transaction transaction(c);
        // The server's time stamps every bill line of this charge alike.
        result.PostingTime = c.serverNow();
        result.SlipNumber = chargeSlipNumber(drawChargeSlipCounter(c));
        kind = lateChargePatientKind(ch.IdNum);
        // Only a doctor typed by name (code "0") sends a name to the heart station; a doctor
        // chosen by code sends an empty one.
        heartDoctorName = doctorCode() == QLatin1String("0") ? ch.DoctorName : QString();
        for (const LateChargeLine& line : postedLateChargeLines(ch.lines)) {
            postLine(line);
            ++result.linesPosted;
        }
        // The account mark comes after every line and just before commit; a raise from any call
        // skips the commit.
        c.call(QStringLiteral("BILLING.sp_Veln_UpdateReceivableOtherInfo"),
               {ch.IdNum.trimmed(), QStringLiteral("0")});
        transaction.commit();
        return result;
    }

private:
    QString doctorCode() const { return ch.DoctorID.trimmed(); }

    void postLine(const LateChargeLine& line) {
        // Every line takes its request number, in grid order.
        const qint64 requestNum =
            c.call(QStringLiteral("CLINICAL_AREA.sp_pulmogetrequestnum")).value(0).toLongLong();
        // lateChargeRefusal has already required the amount to read as a number and the quantity
        // to pass quantityRefusal.
        const double quantity = figureValue(line.Quantity);
        const double amount = figureValue(line.Amount);
        const QString code = line.Code.trimmed();
        // Every line here passed isPostedLateChargeCode, so exactly one branch below runs for it.
        const QString& revenue = line.DeptID;
        if (revenue == QLatin1String("PA")) {
            departmentRequest(line, requestNum, code, quantity, amount);
            departmentBill(code, quantity, amount);
        } else if (isDoctorsFee(revenue)) {
            doctorsFeeBill(code, quantity, amount);
        } else if (isHeartStationCode(revenue)) {
            heartRequest(line, requestNum, code, quantity, amount);
            if (revenue == QLatin1String("HK")) heartBill(code, quantity, amount);
        }
    }

    void departmentRequest(const LateChargeLine& line, qint64 requestNum, const QString& code,
                           double quantity, double amount) {
        // Filed with patient kind "O" whatever the number, the request number in two positions,
        // and the doctor's name even when the doctor was chosen by code.
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoaddrequest"),
               {ch.HospNum.trimmed(), ch.IdNum.trimmed(), requestNum, code, amount, doctorCode(),
                QStringLiteral("O"), result.SlipNumber, ch.EmployeeCode, requestNum, QString(),
                quantity, QStringLiteral("0"), line.DeptID, QString(), QString(),
                QStringLiteral("0"), ch.DoctorName});
    }

    void departmentBill(const QString& code, double quantity, double amount) {
        // The revenue code sent is the charge's department code, not the line's "PA"; the room is
        // trimmed, while the patient number and doctor ID go as typed.
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoaddbill"),
               {QStringLiteral("O"), ch.IdNum, result.PostingTime, result.SlipNumber, code, amount,
                ch.DeptCode, ch.EmployeeCode, quantity, QString(), QStringLiteral("D"),
                ch.Room.trimmed(), ch.DoctorID, ch.DoctorName});
    }

    void doctorsFeeBill(const QString& code, double quantity, double amount) {
        // The line's own code (the doctor's) is the item code, with "MD" as revenue and no
        // requesting doctor passed.
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoaddbill"),
               {QStringLiteral("O"), ch.IdNum, result.PostingTime, result.SlipNumber, code, amount,
                QStringLiteral("MD"), ch.EmployeeCode, quantity, QStringLiteral("PA"),
                QStringLiteral("P"), ch.Room.trimmed()});
    }

    void heartRequest(const LateChargeLine& line, qint64 requestNum, const QString& code,
                      double quantity, double amount) {
        // Unlike the department's request, this takes the real patient kind, and the doctor's name
        // only when it was typed.
        c.call(QStringLiteral("CARDIO.sp_hrtaddrequest"), {ch.HospNum.trimmed(),
                                                           ch.IdNum.trimmed(),
                                                           requestNum,
                                                           code,
                                                           amount,
                                                           doctorCode(),
                                                           kind,
                                                           result.SlipNumber,
                                                           ch.EmployeeCode,
                                                           requestNum,
                                                           QString(),
                                                           quantity,
                                                           QStringLiteral("0"),
                                                           QString(),
                                                           QStringLiteral("0"),
                                                           heartDoctorName,
                                                           QString(),
                                                           QString(),
                                                           QString(),
                                                           line.DeptID,
                                                           QStringLiteral("N")});
    }

    // Only "HK" lines reach here; "HM", "HP" and "HN" lines get a heart station request and no
    // bill line.
    void heartBill(const QString& code, double quantity, double amount) {
        c.call(QStringLiteral("CARDIO.sp_addbill"),
               {kind, ch.IdNum, result.PostingTime, result.SlipNumber, code, amount,
                QStringLiteral("HK"), ch.EmployeeCode, quantity, QStringLiteral("HS"),
                QStringLiteral("D"), doctorCode(), heartDoctorName});
    }

    db::Connection& c;
    // A reference, so the charge must outlive the poster; postLateCharge ensures this by using a
    // temporary.
    const LateCharge& ch;
    PostedLateCharge result;
    // Set once in post() from the patient number and read by both heart station calls.
    QString kind;
    QString heartDoctorName;
};

}  // namespace

// Stops at the first blank code even when later lines are filled: codes "A", " ", "B" give only
// the first line.
QList<LateChargeLine> postedLateChargeLines(const QList<LateChargeLine>& lines) {
    QList<LateChargeLine> posted;
    for (const LateChargeLine& line : lines) {
        if (line.Code.trimmed().isEmpty()) break;
        posted << line;
    }
    return posted;
}

QString lateChargePatientKind(const QString& idNum) {
    return isAdmissionNumber(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

// The first failure wins, in this order: the doctor, at least one posted line, then each line's
// revenue code, quantity and amount.
CellRefusal lateChargeRefusal(const LateCharge& charge) {
    if (charge.DoctorID.isEmpty() || charge.DoctorName.isEmpty())
        return {QStringLiteral("Pls. supply requesting doctor.")};
    const QList<LateChargeLine> lines = postedLateChargeLines(charge.lines);
    if (lines.isEmpty()) return {QStringLiteral("There is nothing to save: no line has a code.")};
    for (int i = 0; i < lines.size(); ++i) {
        const LateChargeLine& line = lines[i];
        const int gridLine = i + 1;  // the posted lines are the grid's first
        if (!isPostedLateChargeCode(line.DeptID))
            return {QStringLiteral("Line %1: late charges of revenue code \"%2\" are not posted "
                                   "here.")
                            .arg(gridLine)
                            .arg(line.DeptID) +
                        kNothingSaved,
                    gridLine, LateChargeColumn::DeptID};
        const QString quantity =
            quantityRefusal(line.Quantity, QStringLiteral("quantity"), gridLine);
        if (!quantity.isEmpty())
            return {quantity + kNothingSaved, gridLine, LateChargeColumn::Quantity};
        const FigureReading amount = readFigure(line.Amount);
        // Any reading other than a plain number, a blank one included, is refused in
        // figureRefusal's wording.
        if (amount != FigureReading::Number)
            return {figureRefusal(amount, QStringLiteral("amount"), gridLine) + kNothingSaved,
                    gridLine, LateChargeColumn::Amount};
    }
    return {};
}

PostedLateCharge postLateCharge(db::Connection& connection, const LateCharge& charge) {
    // The poster is a temporary, so its references to the caller's charge last exactly through
    // post().
    return LateChargePoster(connection, charge).post();
}

void fillLateChargeSlip(db::Connection& connection, const QString& employeeCode,
                        const QList<LateChargeLine>& lines) {
    // Clearing and refilling share one transaction, committed only after the last line is
    // appended.
    db::Transaction transaction(connection);
    clearSlipPrintBuffer(connection);
    // The same selection postLateCharge uses, so a slip from the same grid lists exactly the
    // posted lines.
    for (const LateChargeLine& line : postedLateChargeLines(lines)) {
        SlipPrintLine slipLine;
        slipLine.ItemCode = line.Code;
        slipLine.Description = line.Description;
        slipLine.Quantity = line.Quantity;
        slipLine.Amount = Money::fromString(line.Amount.trimmed());
        slipLine.UserID = employeeCode;
        appendSlipPrintLine(connection, slipLine);
    }
    transaction.commit();
}

QVariantList lateChargeSlipParameters(const QString& slipNumber, const QString& idNum,
                                      const QString& deptCode, const QString& employeeCode,
                                      const QString& company, const QString& address) {
    // Positional: the order must match the slip template's parameters.
    return {slipNumber, idNum, deptCode, employeeCode, company, address};
}
