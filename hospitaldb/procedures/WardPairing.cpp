#include "hospitaldb/procedures/WardPairing.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

// Where a line's request date puts it among its file's lines: readable dates first, by day, a
// day alone before the times of that day; then the row order.
using LineOrder = std::tuple<int, QDate, int, QTime, qint64>;

LineOrder lineOrder(const QString& dateText, qint64 lineID) {
    // Read without building a date-time: a request sorts thousands of lines.
    const DateTimeParts when = readDateTimeParts(dateText);
    if (!when.isValid()) return {1, QDate(), 0, QTime(), lineID};
    return {0, when.day, when.hasTime ? 1 : 0, when.time, lineID};
}

// Pairs the lines of one request, `lines` in their order.
void pairRequest(const QList<OpenWardLine*>& lines) {
    std::vector<char> paired(lines.size(), 0);
    const auto pairInOrder = [&](const QList<int>& communication, const QList<int>& logBook) {
        const qsizetype count = std::min(communication.size(), logBook.size());
        for (qsizetype n = 0; n < count; ++n) {
            lines[communication[n]]->twin = lines[logBook[n]]->id;
            lines[logBook[n]]->twin = lines[communication[n]]->id;
            paired[communication[n]] = paired[logBook[n]] = 1;
        }
    };
    // Lines of one quantity first, each file's in order.
    std::map<double, std::pair<QList<int>, QList<int>>> byQuantity;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i]->quantityKey.isNull()) continue;
        auto& sides = byQuantity[lines[i]->quantityKey.toDouble()];
        (lines[i]->logBook ? sides.second : sides.first).append(i);
    }
    for (const auto& [quantity, sides] : byQuantity) pairInOrder(sides.first, sides.second);
    // Then the lines left over, a quantity NULL or different among them.
    QList<int> communication, logBook;
    for (int i = 0; i < lines.size(); ++i)
        if (!paired[i]) (lines[i]->logBook ? logBook : communication).append(i);
    pairInOrder(communication, logBook);
}

// The lines `rs` reads (Side, NurseLineID, RequestKey, QuantityKey, DateKey), each request's
// paired.
QList<OpenWardLine> pairedLines(db::RecordSet rs) {
    QList<OpenWardLine> lines;
    std::vector<LineOrder> orders;
    QHash<QString, QList<int>> requests;  // by RequestKey: the lines' places in `lines`
    for (; !rs.eof(); rs.moveNext()) {
        OpenWardLine line;
        line.logBook = rs.text(0) == QLatin1String("L");
        line.id = rs.value(1).toLongLong();
        line.requestKey = rs.text(2);
        line.quantityKey = rs.value(3);
        line.dateKey = rs.text(4);
        orders.push_back(lineOrder(line.dateKey, line.id));
        requests[line.requestKey].append(int(lines.size()));
        lines.append(line);
    }
    for (QList<int>& request : requests) {
        std::sort(request.begin(), request.end(),
                  [&orders](int a, int b) { return orders[a] < orders[b]; });
        QList<OpenWardLine*> ordered;
        for (int place : request) ordered.append(&lines[place]);
        pairRequest(ordered);
    }
    return lines;
}

}  // namespace

QList<OpenWardLine> pendingWardLines(db::Connection& c, const QString& idNum) {
    return pairedLines(c.open(QStringLiteral(R"(
        SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey FROM STATION.vwWaitingWardLines
         WHERE KeyIdNum = :IdNum AND ServingDepartment = 'PA')"),
                              QVariantMap{{QStringLiteral("IdNum"), idNum.trimmed()}}));
}

QList<OpenWardLine> pendingLinesOfRequest(db::Connection& c, const QString& idNum,
                                          const QString& requestKey) {
    return pairedLines(c.open(QStringLiteral(R"(
        SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey FROM STATION.vwWaitingWardLines
         WHERE KeyIdNum = :IdNum AND RequestKey = :RequestKey)"),
                              QVariantMap{{QStringLiteral("IdNum"), idNum.trimmed()},
                                          {QStringLiteral("RequestKey"), requestKey}}));
}

QList<OpenWardLine> everyLineOfRequest(db::Connection& c, const QString& idNum,
                                       const QString& requestKey) {
    // Read through the indexes of the trimmed numbers: the admission's lines of both files.
    return pairedLines(c.open(QStringLiteral(R"(
        SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey FROM STATION.vwWardLines
         WHERE TRIM(IdNum) = :IdNum AND RequestKey = :RequestKey)"),
                              QVariantMap{{QStringLiteral("IdNum"), idNum.trimmed()},
                                          {QStringLiteral("RequestKey"), requestKey}}));
}

}  // namespace hospitaldb
