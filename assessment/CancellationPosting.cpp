#include "assessment/CancellationPosting.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "platform/components/clsPatient.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/AuditLine.h"
#include "services/lookups/RequestLineWardRows.h"
#include "services/lookups/StockCard.h"

namespace {

enum class LineKind { Exam, DoctorFee, Stock };

// What still stands of a charge where its reversal goes: `charged` when the charge wrote a
// line there at all, and its lines added up, earlier credits and returns taken off.
struct StandingCharge {
    bool charged = false;
    double quantity = 0;  // the stock card's only: a bill line's quantity is no measure
    Money amount;
};

// Quantities are kept to two decimals: compared in hundredths, sums of fractions compare
// as written.
qint64 hundredths(double quantity) { return qRound64(quantity * 100); }

class CancellationPoster {
public:
    CancellationPoster(db::Connection& connection, const RequestCancellation& request)
        : c(connection), r(request) {}

    CancellationCase post() {
        db::Transaction transaction(c);
        const CancellationCase kind = decideCase();
        // A closed account is adjusted by the billing office: nothing is cancelled here.
        if (kind == CancellationCase::AdmittedClosed) return kind;
        markCancelled();
        switch (kind) {
            case CancellationCase::PaidAtCashier:
                updateCashier(r.DeptCode);
                break;
            case CancellationCase::AdmittedOpen:
                if (lineKind() == LineKind::Exam) revokeNurseRecords();
                postReversal(r.Quantity);
                break;
            case CancellationCase::NotAdmitted:
                // Cash-assessment ID numbers ("T" + hospital number + "C") were never billed
                // by this department.
                if (!r.IdNum.startsWith(QLatin1Char('T'))) postReversal(-r.Quantity);
                updateCashier(r.DeptRevenueID);
                break;
            case CancellationCase::AdmittedClosed:
                break;
        }
        writeAuditLine(c, r.EmployeeCode, r.DeptCode, QStringLiteral("CANCEL REQUEST "),
                       r.SlipNumber);
        transaction.commit();
        return kind;
    }

private:
    CancellationCase decideCase() const {
        if (r.SlipNumber.startsWith(QLatin1String("OR"))) return CancellationCase::PaidAtCashier;
        clsAdmission admission(&c);
        if (!admission.OpenAdmission(r.IdNum.trimmed())) return CancellationCase::NotAdmitted;
        return admission.BillingDate == QLatin1String("0") ? CancellationCase::AdmittedOpen
                                                           : CancellationCase::AdmittedClosed;
    }

    QString patientType() const {
        return r.Room == QLatin1String("OPD") ? QStringLiteral("O") : QStringLiteral("I");
    }

    LineKind lineKind() const {
        const QString revenue = r.RevenueID.trimmed();
        if (revenue == r.DeptCode) return LineKind::Exam;
        if (revenue == QLatin1String("MD")) return LineKind::DoctorFee;
        return LineKind::Stock;
    }

    // Only a line still waiting is cancelled: a line cancelled or resulted at another
    // workstation since the window opened would otherwise be credited a second time.
    void markCancelled() {
        const int changed = c.execute(QStringLiteral(R"(
            UPDATE CLINICAL_AREA.tbPulmoMaster
               SET reasoncancellation = :Reason, requeststatus = 'R', CancelledBy = :User,
                   CancelledAt = :Now
             WHERE requestnum = :RequestNum AND requeststatus = 'X')"),
                                      {{"Reason", r.Reason},
                                       {"User", r.EmployeeCode},
                                       {"Now", db::isoDateTime(c.serverNow())},
                                       {"RequestNum", r.PatRequestNum.trimmed()}});
        if (changed != 1)
            throw db::DbError(QStringLiteral(
                "This request is no longer waiting: it was cancelled or its result was entered "
                "at another workstation. Nothing was revoked."));
    }

    // The ward's rows this exam's charge stamped, one in each request file, revoked: those of
    // this asking, never an earlier asking's under the same request number.
    void revokeNurseRecords() {
        const RequestLineWardRows rows =
            requestLineWardRows(c, r.PatRequestNum.trimmed().toLongLong());
        for (const auto& [table, line] :
             {std::pair{QStringLiteral("tbNurseCommunicationFile"), rows.communicationLineID},
              std::pair{QStringLiteral("tbNurseLogBook"), rows.logBookLineID}}) {
            if (line == 0) continue;
            c.execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = 'R' WHERE NurseLineID = "
                                     ":Line")
                          .arg(table),
                      QVariantMap{{"Line", line}});
        }
    }

    // A negative bill line for an exam or a doctor's fee, a negative stock-card line for
    // anything else, each only where the charge wrote the line it reverses, and never for
    // more than still stands there. `billQuantity` is the quantity the bill line carries.
    void postReversal(double billQuantity) {
        const LineKind kind = lineKind();
        if (kind == LineKind::Stock) {
            const StandingCharge stock = stockStanding();
            // A charge paid at the cashier issued nothing from stock: nothing goes back.
            if (!stock.charged) return;
            refuseBeyondStockCard(stock);
            PostStockCard(r.StockRevenueID, r.HospNum, r.IdNum.trimmed(), r.ItemCode.trimmed(),
                          r.SlipNumber.trimmed(), -r.Quantity, -r.ReversalAmount, QString(),
                          r.Location, r.Room.trimmed());
            return;
        }
        const StandingCharge bill = billStanding();
        if (!bill.charged) {
            // The cash link's requests and the charges paid at the cashier never reached a
            // bill: there is nothing to reverse there. A department charge slip was billed.
            if (!isDepartmentChargeSlip(r.SlipNumber)) return;
            throw db::DbError(
                QStringLiteral("The bill line of item %1 on charge slip %2 was not found, so its "
                               "charge cannot be credited. Please notify the billing office.")
                    .arg(r.ItemCode.trimmed(), r.SlipNumber.trimmed()));
        }
        refuseBeyondBill(bill);
        const bool exam = kind == LineKind::Exam;
        c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAddBill"),
               {patientType(), r.IdNum, c.serverNow(), r.SlipNumber.trimmed(), r.ItemCode.trimmed(),
                (-r.ReversalAmount).toDouble(), r.BillRevenueID, r.EmployeeCode, billQuantity,
                exam ? QString() : r.DeptRevenueID, r.BillClass, r.Room.trimmed()});
    }

    // What the bill still holds of the item on this slip, earlier credits taken off. A charge
    // slip is drawn for one posting, so its number and the item find the line that was
    // billed, whatever ID number or letter case the bill line carries.
    StandingCharge billStanding() const {
        const db::RecordSet rs = c.open(QStringLiteral(R"(
            SELECT COUNT(CASE WHEN Amount > 0 THEN 1 END), COALESCE(SUM(Amount), 0)
              FROM BILLING.tbBillTransaction
             WHERE UPPER(TRIM(RefNum)) = UPPER(TRIM(:Slip)) AND TRIM(ItemID) = :Item)"),
                                        {{"Slip", r.SlipNumber}, {"Item", r.ItemCode.trimmed()}});
        return {rs.value(0).toInt() > 0, 0, Money::fromVariant(rs.value(1))};
    }

    // What the stock card the charge wrote when it issued the item to this patient still
    // holds, earlier returns taken off.
    StandingCharge stockStanding() const {
        const db::RecordSet rs = c.open(
            QStringLiteral(R"(
            SELECT COUNT(CASE WHEN Quantity > 0 THEN 1 END), COALESCE(SUM(Quantity), 0),
                   COALESCE(SUM(Amount), 0)
              FROM INVENTORY.tbStockCard
             WHERE UPPER(TRIM(RefNum)) = UPPER(TRIM(:Slip)) AND TRIM(ItemID) = :Item
               AND TRIM(IdNum) = :IdNum)"),
            {{"Slip", r.SlipNumber}, {"Item", r.ItemCode.trimmed()}, {"IdNum", r.IdNum.trimmed()}});
        return {rs.value(0).toInt() > 0, rs.value(1).toDouble(), Money::fromVariant(rs.value(2))};
    }

    void refuseBeyondBill(const StandingCharge& bill) const {
        refuseBeyond(QStringLiteral("bill"), bill.amount.toGroupedString(),
                     QStringLiteral("credited"),
                     [&](double, Money amount) { return amount <= bill.amount; });
    }

    void refuseBeyondStockCard(const StandingCharge& stock) const {
        refuseBeyond(QStringLiteral("stock card"),
                     QStringLiteral("%1 (%2)").arg(plainNumber(stock.quantity, 12),
                                                   stock.amount.toGroupedString()),
                     QStringLiteral("returned"), [&](double quantity, Money amount) {
                         return hundredths(quantity) <= hundredths(stock.quantity) &&
                                amount <= stock.amount;
                     });
    }

    // Refuses the reversal unless `holds` tells that its quantity and amount still stand
    // `where` (the bill or the stock card); `standing`: what stands there, as shown. The user
    // is asked for a smaller quantity only where one whole unit would still fit.
    void refuseBeyond(const QString& where, const QString& standing, const QString& undone,
                      const std::function<bool(double, Money)>& holds) const {
        if (holds(r.Quantity, r.ReversalAmount)) return;
        const QString item = r.ItemCode.trimmed();
        const QString slip = r.SlipNumber.trimmed();
        if (!holds(0.01, Money::fromCents(1)))
            throw db::DbError(QStringLiteral("Nothing of item %1 on charge slip %2 still stands "
                                             "on the %3: it was %4 already. Please notify the "
                                             "billing office.")
                                  .arg(item, slip, where, undone));
        const bool smallerFits =
            r.Quantity > 1 && holds(1, Money::fromDouble(r.ReversalAmount.toDouble() / r.Quantity));
        throw db::DbError(
            QStringLiteral("Only %1 of item %2 on charge slip %3 still stands on the %4, so a "
                           "quantity of %5 (%6) cannot be %7. %8")
                .arg(standing, item, slip, where, plainNumber(r.Quantity),
                     r.ReversalAmount.toGroupedString(), undone,
                     smallerFits ? QStringLiteral("Please enter a smaller quantity.")
                                 : QStringLiteral("Please notify the billing office.")));
    }

    void updateCashier(const QString& department) {
        c.call(QStringLiteral("BILLING.spGlobal_CashUpdate"),
               {r.SlipNumber, department, r.ItemCode, QString()});
    }

    db::Connection& c;
    const RequestCancellation& r;
};

}  // namespace

bool isDepartmentChargeSlip(const QString& slipNumber) {
    static const QRegularExpression chargeSlip(QStringLiteral(R"(^C\d+PA$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    return chargeSlip.match(slipNumber.trimmed()).hasMatch();
}

CancellationCase cancelRequest(db::Connection& connection, const RequestCancellation& request) {
    return CancellationPoster(connection, request).post();
}

double numericValueOf(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?\d*(\.\d*)?)"));
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral(R"(\s)")));
    const QString digits = number.match(compact).captured(0);
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0;
}

int chargedQuantity(double storedQuantity) {
    return static_cast<int>(std::nearbyint(storedQuantity));
}

namespace {

// The quantities a line of `storedQuantity` may be cancelled by, as a sentence's end.
QString cancellableQuantities(double storedQuantity) {
    const auto wholeUnits = static_cast<qint64>(std::floor(storedQuantity));
    const QString whole = wholeUnits == 1
                              ? QStringLiteral("1")
                              : QStringLiteral("a whole number from 1 to %1").arg(wholeUnits);
    if (storedQuantity == std::floor(storedQuantity)) return whole;
    const QString wholeLine = plainNumber(storedQuantity);
    if (wholeUnits < 1) return QStringLiteral("%1, the whole line").arg(wholeLine);
    return QStringLiteral("%1, or %2 for the whole line").arg(whole, wholeLine);
}

}  // namespace

QString cancelQuantityRefusal(const QString& quantityText, double storedQuantity) {
    if (storedQuantity <= 0) return QStringLiteral("This request line has no quantity to cancel.");
    bool ok = false;
    const double quantity = quantityText.trimmed().toDouble(&ok);
    if (ok && quantity == storedQuantity) return {};
    if (ok && quantity == std::floor(quantity) && quantity >= 1 && quantity <= storedQuantity)
        return {};
    // The quantity box lets the nearest whole number pass, which may lie above a stored
    // fraction: cancelling more than was charged would credit more than was billed.
    if (ok && quantity > storedQuantity)
        return QStringLiteral(
                   "This line was charged a quantity of %1 only, so %2 cannot be cancelled: "
                   "the quantity to cancel must be %3. Please check your entry.")
            .arg(plainNumber(storedQuantity), plainNumber(quantity),
                 cancellableQuantities(storedQuantity));
    return QStringLiteral("The quantity to cancel must be %1. Please check your entry.")
        .arg(cancellableQuantities(storedQuantity));
}

std::optional<Money> cancelledAmount(Money lineAmount, double storedQuantity, double quantity) {
    if (storedQuantity <= 0) return std::nullopt;
    if (quantity == storedQuantity) return lineAmount;
    return Money::fromDouble(lineAmount.toDouble() * quantity / storedQuantity);
}
