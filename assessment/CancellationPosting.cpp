#include "assessment/CancellationPosting.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/components/clsPatient.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/AuditLine.h"
#include "services/lookups/StockCard.h"

namespace {

enum class LineKind { Exam, DoctorFee, Stock };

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
        const int changed = c.execute(R"(
            UPDATE CLINICAL_AREA.tbPulmoMaster
               SET reasoncancellation = :Reason, requeststatus = 'R', CancelledBy = :User,
                   CancelledAt = :Now
             WHERE requestnum = :RequestNum AND requeststatus = 'X')",
                                      QVariantMap{{"Reason", r.Reason},
                                                  {"User", r.EmployeeCode},
                                                  {"Now", db::isoDateTime(c.serverNow())},
                                                  {"RequestNum", r.PatRequestNum.trimmed()}});
        if (changed != 1)
            throw db::DbError(QStringLiteral(
                "This request is no longer waiting: it was cancelled or its result was entered "
                "at another workstation. Nothing was revoked."));
    }

    // The first charged row of each of the ward's request files for this exam.
    void revokeNurseRecords() {
        const QString item = r.ItemCode.trimmed();
        const db::RecordSet comm =
            c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoCheckNursecommunicationfile"),
                   {QStringLiteral("1"), patientType(), r.DeptRevenueID, item, r.PatIdNum,
                    r.NurseRequestNum});
        if (!comm.isEmpty()) revokeNurseRow(QStringLiteral("tbNurseCommunicationFile"), comm);
        const db::RecordSet log = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoCheckNurseLogbook"),
                                         {QStringLiteral("1"), patientType(), r.IdNum,
                                          r.DeptRevenueID, item, r.NurseRequestNum});
        if (!log.isEmpty()) revokeNurseRow(QStringLiteral("tbNurseLogBook"), log);
    }

    void revokeNurseRow(const QString& table, const db::RecordSet& row) {
        c.execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = 'R' WHERE NurseLineID = "
                                 ":Line")
                      .arg(table),
                  QVariantMap{{"Line", row.value(QStringLiteral("NurseLineID"))}});
    }

    // A negative bill line for an exam or a doctor's fee, a negative stock-card line for
    // anything else, each only where the charge wrote the line it reverses. `billQuantity`
    // is the quantity the bill line carries.
    void postReversal(double billQuantity) {
        const LineKind kind = lineKind();
        if (kind == LineKind::Stock) {
            // A charge paid at the cashier issued nothing from stock: nothing goes back.
            if (!hasStockCard()) return;
            PostStockCard(r.StockRevenueID, r.HospNum, r.IdNum.trimmed(), r.ItemCode.trimmed(),
                          r.SlipNumber.trimmed(), -r.Quantity, -r.ReversalAmount, QString(),
                          r.Location, r.Room.trimmed());
            return;
        }
        if (!hasBillLine()) {
            // The cash link's requests and the charges paid at the cashier never reached a
            // bill: there is nothing to reverse there. A department charge slip was billed.
            if (!isDepartmentChargeSlip(r.SlipNumber)) return;
            throw db::DbError(
                QStringLiteral("The bill line of item %1 on charge slip %2 was not found, so its "
                               "charge cannot be credited. Please notify the billing office.")
                    .arg(r.ItemCode.trimmed(), r.SlipNumber.trimmed()));
        }
        const bool exam = kind == LineKind::Exam;
        c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoAddBill"),
               {patientType(), r.IdNum, c.serverNow(), r.SlipNumber.trimmed(), r.ItemCode.trimmed(),
                (-r.ReversalAmount).toDouble(), r.BillRevenueID, r.EmployeeCode, billQuantity,
                exam ? QString() : r.DeptRevenueID, r.BillClass, r.Room.trimmed()});
    }

    // A charge slip is drawn for one posting, so its number and the item find the line
    // that was billed, whatever ID number the bill line carries.
    bool hasBillLine() const {
        return !c.open(
                     R"(
            SELECT 1 FROM BILLING.tbBillTransaction
             WHERE TRIM(RefNum) = :Slip AND TRIM(ItemID) = :Item AND Amount > 0
             LIMIT 1)",
                     QVariantMap{{"Slip", r.SlipNumber.trimmed()}, {"Item", r.ItemCode.trimmed()}})
                    .isEmpty();
    }

    // The stock card the charge wrote when it issued the item to this patient.
    bool hasStockCard() const {
        return !c.open(
                     R"(
            SELECT 1 FROM INVENTORY.tbStockCard
             WHERE TRIM(RefNum) = :Slip AND TRIM(ItemID) = :Item AND TRIM(IdNum) = :IdNum
               AND Quantity > 0
             LIMIT 1)",
                     QVariantMap{{"Slip", r.SlipNumber.trimmed()},
                                 {"Item", r.ItemCode.trimmed()},
                                 {"IdNum", r.IdNum.trimmed()}})
                    .isEmpty();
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
    static const QRegularExpression chargeSlip(QStringLiteral(R"(^C\d+PA$)"));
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

QString cancelQuantityRefusal(const QString& quantityText, double storedQuantity) {
    if (storedQuantity <= 0) return QStringLiteral("This request line has no quantity to cancel.");
    bool ok = false;
    const double quantity = quantityText.trimmed().toDouble(&ok);
    if (ok && quantity == storedQuantity) return {};
    const int charged = chargedQuantity(storedQuantity);
    if (ok && quantity == std::floor(quantity) && quantity >= 1 && quantity <= charged) return {};
    return QStringLiteral(
               "The quantity to cancel must be a whole number from 1 to %1. Please check your "
               "entry.")
        .arg(charged);
}

std::optional<Money> cancelledAmount(Money lineAmount, double storedQuantity, double quantity) {
    if (storedQuantity <= 0) return std::nullopt;
    if (quantity == storedQuantity) return lineAmount;
    return Money::fromDouble(lineAmount.toDouble() * quantity / storedQuantity);
}
