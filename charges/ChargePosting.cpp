#include "charges/ChargePosting.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "charges/Surcharge.h"
#include "charges/WardLinesRefusal.h"
#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"
#include "platform/database/LineQuantity.h"
#include "platform/ui/MsgBox.h"
#include "services/AuditLine.h"
#include "services/lookups/ChargeSlipCounter.h"
#include "services/lookups/SlipPrintBuffer.h"
#include "services/lookups/StockCard.h"

using namespace ChargeColumn;

namespace {

bool isInPatient(const ChargePosting& c) { return c.mode == ChargeEntryMode::InPatient; }

// A quantity or amount cell as the posting reads it; the refusal has kept out every cell that
// is blank, not a number or beyond the limit.
Money amountOf(const QString& text) { return Money::fromString(text.trimmed()); }

// One line as it is posted.
struct PostedLine {
    int gridLine = 0;  // counted from 1
    const ChargeGridRow* row = nullptr;
    QString itemCode;
    QString revenueID;  // as validated
    QString kind;       // revenue code trimmed; empty counts as the department's own
    double quantity = 0;
    Money amount;
    LineClass lineClass;
    QString stat;
};

// The stamp of one ward row, written only while the row is still pending by the one rule of
// the pending views. Answers whether the row was stamped.
bool stampPendingWardRow(db::Connection& c, const QString& table, const QString& pendingView,
                         qint64 lineID, const QString& assignments, QVariantMap values) {
    values.insert(QStringLiteral("Line"), lineID);
    return c.execute(QStringLiteral("UPDATE STATION.%1 SET %2 WHERE NurseLineID = :Line AND "
                                    "EXISTS (SELECT 1 FROM STATION.%3 P WHERE P.NurseLineID = "
                                    ":Line)")
                         .arg(table, assignments, pendingView),
                     values) == 1;
}

const QString kCommunicationFile = QStringLiteral("tbNurseCommunicationFile");
const QString kPendingCommunication = QStringLiteral("vwPendingNurseCommunication");
const QString kLogBook = QStringLiteral("tbNurseLogBook");
const QString kPendingLogBook = QStringLiteral("vwPendingNurseLogBook");

class ChargePoster {
public:
    ChargePoster(db::Connection& connection, const ChargePosting& charge)
        : c(connection), ch(charge) {}

    PostedCharge post() {
        const CellRefusal refusal = chargePostingRefusal(ch);
        if (refusal.refused()) throw db::DbError(refusal.text);
        // BEGIN IMMEDIATE: the write lock of every attached file is taken here, before the
        // re-checks below read anything, so of two workstations saving one ward request or
        // one receipt the second waits for the first to commit and then finds it taken. That
        // lock, not the status compared in the stamps, is what makes one save win: keep the
        // re-checks inside this transaction.
        db::Transaction transaction(c);
        result.PostingTime = c.serverNow();
        doctorName = postedDoctorName(c, ch.DoctorID, ch.DoctorName);
        if (ch.CashBasis) refuseReceiptChargedElsewhere();
        refuseWardLinesChangedElsewhere();
        if (!ch.CashBasis) result.SlipNumber = chargeSlipNumber(drawChargeSlipCounter(c));
        for (int i = 0; i < ch.lines.size(); ++i) {
            if (!isPostedLine(ch.lines[i])) continue;
            postLine(readLine(i));
            ++result.linesPosted;
        }
        if (isInPatient(ch))
            writeAuditLine(c, ch.EmployeeCode, ch.DeptCode, QStringLiteral("IPD SAVE REQUEST "),
                           ch.PatientNumber.trimmed());
        else
            writeAuditLine(c, ch.EmployeeCode, ch.DeptCode, QStringLiteral("SAVE OPD CHARGES "),
                           result.SlipNumber);
        transaction.commit();
        return result;
    }

private:
    QString doctorName;

    // A cash charge takes one paid line of the receipt per line it posts of the line's item:
    // refused when it posts more lines of an item than the receipt still holds free, that is
    // neither linked by the cash link nor standing for a request line already (charge entry's
    // or the cash link's; CLINICAL_AREA.sp_PulmoFreePaidLines keeps that rule). An item the
    // receipt does not hold is charged as typed. The count is read inside the posting's
    // transaction, whose BEGIN IMMEDIATE took every file's write lock first: no other
    // workstation takes a line between this count and the commit.
    void refuseReceiptChargedElsewhere() {
        const QString receipt = ch.CashOrNum.trimmed();
        QStringList posted;
        for (const ChargeGridRow& line : ch.lines)
            if (isPostedLine(line)) posted << line[Code].trimmed();
        QStringList items = posted;
        items.removeDuplicates();
        for (const QString& item : items) {
            const int taking = int(posted.count(item));
            const db::RecordSet paid =
                c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoFreePaidLines"), {receipt, item});
            const int free = paid.value(QStringLiteral("FreeLines")).toInt();
            if (paid.value(QStringLiteral("PaidLines")).toInt() == 0 || taking <= free) continue;
            const QString payment = QStringLiteral("The payment %1 for item %2").arg(receipt, item);
            if (free == 0)
                throw db::DbError(payment + QStringLiteral(" was already charged at another "
                                                           "workstation. Nothing was saved."));
            throw db::DbError(payment + QStringLiteral(" has %1 paid line%2 left to charge; this "
                                                       "charge has %3 lines of that item. Nothing "
                                                       "was saved.")
                                            .arg(free)
                                            .arg(free == 1 ? QString() : QStringLiteral("s"))
                                            .arg(taking));
        }
    }

    QString patientType() const {
        return isInPatient(ch) ? QStringLiteral("I") : QStringLiteral("O");
    }

    PostedLine readLine(int index) const {
        PostedLine l;
        l.gridLine = index + 1;
        l.row = &ch.lines[index];
        const ChargeGridRow& row = *l.row;
        l.itemCode = row[Code].trimmed();
        l.revenueID = row[Department];
        l.kind = row[Department].trimmed();
        if (l.kind.isEmpty()) l.kind = ch.DeptCode;
        l.quantity = figureValue(row[Quantity]);
        l.amount = amountOf(row[Amount]);
        l.lineClass = classifyLine(ch.mode, l.revenueID, ch.DeptCode);
        l.stat = row[Type] == QLatin1String("STAT") ? QStringLiteral("Y") : QStringLiteral("N");
        return l;
    }

    QString nurseRequestNumber(const PostedLine& l, qint64 requestNum) const {
        if (ch.CashBasis) return QString();
        if (ch.WardRequest)
            return wardRowsOf(l) ? ch.NurseRequestNums.value(l.gridLine - 1).trimmed() : QString();
        return QString::number(requestNum);
    }

    // The ward's rows the line stands for; none for a line typed by hand, one whose item the
    // user changed, and any line of a charge that is not a ward request's.
    const WardRequestRows* wardRowsOf(const PostedLine& l) const {
        if (!ch.WardRequest || ch.CashBasis) return nullptr;
        const int index = l.gridLine - 1;
        if (index >= ch.WardRows.size() || !ch.WardRows[index].standsFor(l.itemCode))
            return nullptr;
        return &ch.WardRows[index];
    }

    // Every ward line of the charge whose rows are no longer what the window read refuses the
    // charge whole, all of them named in one message: its row no longer pending (charged,
    // resulted or revoked at another workstation, or deleted by the ward), or holding another
    // request (request key, quantity or the moment its date names), or the log-book twin shown
    // with it no longer pending, of another request or moment, or paired with another asking now.
    // The pending lines of each request the charge takes are read once, paired as the pre-fill
    // pairs them, inside the posting's transaction.
    void refuseWardLinesChangedElsewhere() {
        QList<TakenWardLine> taken;
        int postedLines = 0;
        for (int i = 0; i < ch.lines.size(); ++i) {
            if (!isPostedLine(ch.lines[i])) continue;
            ++postedLines;
            const PostedLine l = readLine(i);
            const WardRequestRows* rows = wardRowsOf(l);
            if (!rows) continue;
            if (const std::optional<WardLineChange> change = changeSinceRead(*rows, l.gridLine))
                taken.append({l.gridLine, ch.NurseRequestNums.value(i).trimmed(), *change});
        }
        if (!taken.isEmpty()) throw wardLinesRefusal(taken, taken.size() == postedLines);
    }

    // One request's pending ward lines of both files as the pairing reads them now, each with
    // its twin, found by file and row.
    struct PendingRequest {
        db::RecordSet lines;
        QHash<qint64, int> communication, logBook;  // by NurseLineID: the row in `lines`
    };

    // The pending lines of the request `requestKey`, read once per posting.
    PendingRequest& pendingRequest(const QString& requestKey) {
        const auto read = requestsNow.find(requestKey);
        if (read != requestsNow.end()) return *read;
        PendingRequest& request = requestsNow[requestKey];
        request.lines = c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"),
                               {ch.PatientNumber, QStringLiteral("PENDING"), requestKey});
        for (int row = 0; row < request.lines.recordCount(); ++row)
            (request.lines.at(row, QStringLiteral("Side")).toString() == QLatin1String("L")
                 ? request.logBook
                 : request.communication)
                .insert(request.lines.at(row, QStringLiteral("NurseLineID")).toLongLong(), row);
        return request;
    }

    // Whether the communication file's row `line` is still pending to the department.
    bool stillPending(qint64 line) {
        return !c.open(QStringLiteral(R"(
            SELECT 1 FROM STATION.vwWaitingWardLines WHERE Side = 'N' AND NurseLineID = :Line)"),
                       QVariantMap{{QStringLiteral("Line"), line}})
                    .isEmpty();
    }

    // How the rows `rows` names differ from what the window read, by its request's lines read
    // now; none when the line may be charged, its log-book twin then kept for the line's stamps.
    // The communication-file row must still be pending and hold the request, quantity and moment
    // shown. The twin shown with it must still be a pending line of that request naming the
    // moment shown, and still the twin the pairing gives the row: a twin moved, deleted,
    // renumbered or taken by another asking refuses the line, which is never charged without the
    // twin it showed. Where the window showed none, the twin the pairing gives now (a log-book
    // line written since at the row's moment) is stamped.
    std::optional<WardLineChange> changeSinceRead(const WardRequestRows& rows, int gridLine) {
        PendingRequest& now = pendingRequest(rows.requestKey);
        const auto row = now.communication.constFind(rows.communicationLineID);
        if (row == now.communication.cend())  // taken, or of another request now
            return stillPending(rows.communicationLineID) ? WardLineChange::Changed
                                                          : WardLineChange::Taken;
        db::RecordSet& lines = now.lines;
        lines.moveTo(*row);
        if (wardRequestKey(lines) != rows.request) return WardLineChange::Changed;
        const qint64 twin = lines.value(QStringLiteral("TwinLineID")).toLongLong();
        if (rows.logBookLineID != 0) {
            const auto shownTwin = now.logBook.constFind(rows.logBookLineID);
            if (shownTwin == now.logBook.cend() || twin != rows.logBookLineID)
                return WardLineChange::LogBookTaken;
            lines.moveTo(*shownTwin);
            if (namedMoment(lines.text(QStringLiteral("DateKey"))) != rows.logBookMoment)
                return WardLineChange::LogBookTaken;
        }
        if (twin != 0) logBookTwins.insert(gridLine, twin);
        return std::nullopt;
    }

    void postLine(const PostedLine& l) {
        const qint64 requestNum =
            c.call(QStringLiteral("CLINICAL_AREA.sp_pulmogetrequestnum")).value(0).toLongLong();
        const QString nurseNum = nurseRequestNumber(l, requestNum);
        const QString refNum = ch.CashBasis ? ch.CashOrNum : result.SlipNumber;
        c.call(
            QStringLiteral("CLINICAL_AREA.sp_pulmoaddrequest"),
            {ch.HospNum.trimmed(), ch.IdNum.trimmed(), requestNum, l.itemCode, l.amount.toDouble(),
             ch.DoctorID.trimmed(), patientType(), refNum, ch.EmployeeCode, nurseNum, QString(),
             l.quantity, l.lineClass.lineFlag, l.revenueID, l.stat, QString(), 0, doctorName});
        nurseRecords(l, requestNum, nurseNum);
        if (!ch.CashBasis) billOrStockCard(l);
    }

    // A ward request's line stamps the ward's rows it stands for, whatever its revenue code: a
    // line charged and left pending would be listed and charged again. Otherwise the
    // department's own exam lines are written to the nurse log book.
    void nurseRecords(const PostedLine& l, qint64 requestNum, const QString& nurseNum) {
        // An out-patient cash charge stores its request lines only.
        if (!isInPatient(ch) && ch.CashBasis) return;
        if (ch.WardRequest && !ch.CashBasis) {
            stampWardRows(l, requestNum, nurseNum);
            return;
        }
        if (l.kind != ch.DeptCode) return;
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoaddnurselogbook"),
               {ch.HospNum, ch.PatientNumber, l.itemCode, (*l.row)[Description].trimmed(),
                l.amount.toDouble(), ch.EmployeeCode, ch.EmployeeCode, result.SlipNumber,
                ch.DeptCode, patientType(), QString::number(requestNum), l.quantity, QString()});
    }

    // The ward's communication-file row that the line stands for and its log-book twin as the
    // re-check found it, each stamped only while it is still pending; a line without them
    // (typed by hand, or its item changed) stamps nothing. The re-check at the start of the
    // posting has refused every line taken elsewhere, so a row found taken here was handed
    // over for two lines: the charge is refused rather than stamp one row for both. The request
    // line keeps the rows it stamped (0 for none), for its result and its cancellation.
    void stampWardRows(const PostedLine& l, qint64 requestNum, const QString& nurseNum) {
        const WardRequestRows* rows = wardRowsOf(l);
        const qint64 twin = rows ? logBookTwins.value(l.gridLine) : 0;
        c.execute(QStringLiteral(R"(
            UPDATE CLINICAL_AREA.tbPulmoMaster
               SET WardCommunicationLineID = :Line, WardLogBookLineID = :Twin
             WHERE requestnum = :RequestNum)"),
                  QVariantMap{{QStringLiteral("Line"), rows ? rows->communicationLineID : 0},
                              {QStringLiteral("Twin"), twin},
                              {QStringLiteral("RequestNum"), requestNum}});
        if (!rows) return;
        const QList<TakenWardLine> taken{{l.gridLine, nurseNum}};
        if (!stampPendingWardRow(c, kCommunicationFile, kPendingCommunication,
                                 rows->communicationLineID,
                                 QStringLiteral("referencenum = :Slip, RecordStatus = 'X'"),
                                 {{"Slip", result.SlipNumber}}))
            throw wardLinesRefusal(taken, false);
        if (twin == 0) return;
        if (!stampPendingWardRow(c, kLogBook, kPendingLogBook, twin,
                                 QStringLiteral("referencenum = :Slip, RecordStatus = 'X', "
                                                "processby = :User, processdate = :When"),
                                 {{"Slip", result.SlipNumber},
                                  {"User", ch.EmployeeCode},
                                  {"When", db::isoDateTime(result.PostingTime)}}))
            throw wardLinesRefusal({{l.gridLine, nurseNum, WardLineChange::LogBookTaken}}, false);
    }

    void billOrStockCard(const PostedLine& l) {
        const ChargeGridRow& row = *l.row;
        QVariantList bill = {patientType(),
                             ch.IdNum,
                             result.PostingTime,
                             result.SlipNumber,
                             l.itemCode,
                             l.amount.toDouble(),
                             QString(),
                             ch.EmployeeCode,
                             l.quantity,
                             QString(),
                             l.lineClass.billClass,
                             ch.Room.trimmed()};
        if (l.kind == ch.DeptCode) {
            bill[6] = ch.DeptCode;
            if (isInPatient(ch))
                bill << ch.MarkupPercent;
            else  // the unit price the line's amount was computed from, surcharge included
                bill << surchargedUnitPrice(cellMoney(row[Price]).toDouble(), ch.SurchargePercent)
                     << ch.DoctorID << doctorName;
        } else if (l.kind == QLatin1String("MD")) {
            bill[6] = QStringLiteral("MD");
        } else {
            PostStockCard(row[InventoryCode], isInPatient(ch) ? ch.HospNum.trimmed() : ch.HospNum,
                          ch.IdNum.trimmed(), l.itemCode, result.SlipNumber, l.quantity, l.amount,
                          QString(), row[Location], ch.Room.trimmed());
            return;
        }
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmoaddbill"), bill);
    }

    db::Connection& c;
    const ChargePosting& ch;
    PostedCharge result;
    QHash<int, qint64> logBookTwins;             // by grid line: the log-book row its stamps take
    QHash<QString, PendingRequest> requestsNow;  // by RequestKey: its lines read in the posting
};

}  // namespace

bool isPostedLine(const ChargeGridRow& line) { return !line[Code].trimmed().isEmpty(); }

CellRefusal chargePostingRefusal(const ChargePosting& charge) {
    const QString nothingSaved = QStringLiteral(" Nothing was saved.");
    if (charge.mode == ChargeEntryMode::InPatient && charge.PatientType != QLatin1String("I"))
        return {QStringLiteral("Only an admitted patient's charge can be saved here.") +
                nothingSaved};
    bool any = false;
    for (int i = 0; i < charge.lines.size(); ++i) {
        const ChargeGridRow& line = charge.lines[i];
        if (!isPostedLine(line)) continue;
        any = true;
        const int gridLine = i + 1;
        const QString quantity =
            quantityRefusal(line[Quantity], QStringLiteral("quantity"), gridLine);
        if (!quantity.isEmpty()) return {quantity + nothingSaved, gridLine, Quantity};
        const FigureReading amount = readFigure(line[Amount]);
        if (amount != FigureReading::Number)
            return {figureRefusal(amount, QStringLiteral("amount"), gridLine) + nothingSaved,
                    gridLine, Amount};
    }
    if (!any) return {QStringLiteral("There is nothing to save: no line has an item code.")};
    return {};
}

LineClass classifyLine(ChargeEntryMode mode, const QString& revenueID, const QString& deptCode) {
    if (revenueID == deptCode) return {QStringLiteral("0"), QStringLiteral("D")};
    const bool inPatient = mode == ChargeEntryMode::InPatient;
    const bool departmentStock =
        inPatient ? revenueID == QLatin1String("OX")
                  : (revenueID == QLatin1String("RU") || revenueID == QLatin1String("RN"));
    if (departmentStock) return {QString(), QStringLiteral("D")};
    return {QStringLiteral("1"), QStringLiteral("P")};
}

QString chargeSlipNumber(qint64 counter) {
    return QStringLiteral("C") + QString::number(counter) + QStringLiteral("PA");
}

PostedCharge postCharge(db::Connection& connection, const ChargePosting& charge) {
    return ChargePoster(connection, charge).post();
}

void fillChargeSlip(db::Connection& connection, const QString& employeeCode,
                    const ChargeLines& lines) {
    db::Transaction transaction(connection);
    clearSlipPrintBuffer(connection);
    for (const ChargeGridRow& line : lines) {
        if (!isPostedLine(line)) continue;
        connection.call(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveChargeSlip2"),
                        {line[Code], line[Description], plainNumber(figureValue(line[Quantity])),
                         amountOf(line[Amount]).toDouble(), employeeCode, QString()});
    }
    transaction.commit();
}

QVariantList chargeSlipParameters(const QString& slipNumber, const QString& idNum,
                                  const QString& userName, const QString& company,
                                  const QString& address) {
    return {slipNumber, idNum, userName, company, address};
}

QString doctorDisplayName(const QString& first, const QString& middle, const QString& last) {
    QStringList parts;
    for (const QString& p : {first, middle, last})
        if (!p.trimmed().isEmpty()) parts << p.trimmed();
    return QStringLiteral("DR. ") + parts.join(QLatin1Char(' '));
}

QString postedDoctorName(db::Connection& connection, const QString& doctorID,
                         const QString& shownName) {
    if (doctorID.trimmed().isEmpty()) return shownName;
    const db::RecordSet doctor = connection.open(
        QStringLiteral("SELECT FirstName, MiddleName, LastName FROM BUILD_FILE.tbcodoctor "
                       "WHERE DoctorID = ? COLLATE NOCASE"),
        {doctorID.trimmed()});
    if (doctor.isEmpty()) return shownName;
    return doctorDisplayName(doctor.text(QStringLiteral("FirstName")),
                             doctor.text(QStringLiteral("MiddleName")),
                             doctor.text(QStringLiteral("LastName")));
}

SaveCheckFailure chargeSaveCheck(const RequestingDoctorBoxes& doctor, const ChargeLines& lines) {
    if (requestingDoctorIncomplete(doctor))
        return {kEnterRequestingDoctor, vbInformation, QStringLiteral("Message"), true};
    const auto filled = [](const QString& text) { return !text.trimmed().isEmpty(); };
    for (const ChargeGridRow& line : lines) {
        const bool revenue = filled(line[Department]);
        const bool code = filled(line[Code]);
        QString text;
        if (filled(line[Description]) && !code && !revenue)
            text = QStringLiteral("Please check your entry for RevenueID and Code.");
        else if (code && !revenue)
            text = QStringLiteral("RevenueID is Missing. Please check your entry.");
        else if (revenue && !code)
            text = QStringLiteral("Code is Missing. Please check your entry.");
        else if (filled(line[Price]) && !filled(line[Amount]))
            text = QStringLiteral("Amount is Missing. Please check your entry.");
        if (!text.isEmpty()) return {text, vbInformation, QString(), false};
    }
    return {};
}
