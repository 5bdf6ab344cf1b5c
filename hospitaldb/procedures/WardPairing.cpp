#include "hospitaldb/procedures/WardPairing.h"

#include <QDateTime>
#include <QList>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

// Where a line's request date puts it among its file's lines: readable dates first, by day, a
// day alone before the times of that day; then the row order.
using LineOrder = std::tuple<int, QDate, int, QTime, qint64>;

LineOrder lineOrder(const QString& dateText, qint64 lineID) {
    bool hasTime = false;
    const QDateTime when = readDateTimeText(dateText, &hasTime);
    if (!when.isValid()) return {1, QDate(), 0, QTime(), lineID};
    return {0, when.date(), hasTime ? 1 : 0, hasTime ? when.time() : QTime(0, 0), lineID};
}

struct OpenLine {
    bool logBook = false;
    qint64 id = 0;
    std::optional<double> quantity;
    LineOrder order;
};

// Pairs the lines of one request, `lines` in their order; adds the pairs to `twins`.
void pairRequest(const QList<const OpenLine*>& lines, QHash<qint64, qint64>& twins) {
    QList<bool> paired(lines.size(), false);
    const auto pairInOrder = [&](const QList<int>& communication, const QList<int>& logBook) {
        const qsizetype count = std::min(communication.size(), logBook.size());
        for (qsizetype n = 0; n < count; ++n) {
            twins.insert(lines[communication[n]]->id, lines[logBook[n]]->id);
            paired[communication[n]] = paired[logBook[n]] = true;
        }
    };
    // Lines of one quantity first, each file's in order.
    std::map<double, std::pair<QList<int>, QList<int>>> byQuantity;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i]->quantity) continue;
        auto& sides = byQuantity[*lines[i]->quantity];
        (lines[i]->logBook ? sides.second : sides.first).append(i);
    }
    for (const auto& [quantity, sides] : byQuantity) pairInOrder(sides.first, sides.second);
    // Then the lines left over, a quantity NULL or different among them.
    QList<int> communication, logBook;
    for (int i = 0; i < lines.size(); ++i)
        if (!paired[i]) (lines[i]->logBook ? logBook : communication).append(i);
    pairInOrder(communication, logBook);
}

}  // namespace

QHash<qint64, qint64> wardTwinsOfAdmission(db::Connection& c, const QString& idNum,
                                           const QString& letters) {
    QList<OpenLine> lines;
    QHash<QString, QList<int>> requests;  // by RequestKey: the lines' places in `lines`
    for (db::RecordSet rs = c.open(QStringLiteral(R"(
             SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey FROM STATION.vwOpenWardLines
              WHERE Letters = :Letters AND KeyIdNum = :IdNum)"),
                                   QVariantMap{{QStringLiteral("Letters"), letters},
                                               {QStringLiteral("IdNum"), idNum.trimmed()}});
         !rs.eof(); rs.moveNext()) {
        OpenLine line;
        line.logBook = rs.text(0) == QLatin1String("L");
        line.id = rs.value(1).toLongLong();
        if (!rs.value(3).isNull()) line.quantity = rs.value(3).toDouble();
        line.order = lineOrder(rs.text(4), line.id);
        requests[rs.text(2)].append(int(lines.size()));
        lines.append(line);
    }
    QHash<qint64, qint64> twins;
    for (const QList<int>& request : std::as_const(requests)) {
        QList<const OpenLine*> ordered;
        for (int place : request) ordered.append(&lines[place]);
        std::sort(ordered.begin(), ordered.end(),
                  [](const OpenLine* a, const OpenLine* b) { return a->order < b->order; });
        pairRequest(ordered, twins);
    }
    return twins;
}

}  // namespace hospitaldb
