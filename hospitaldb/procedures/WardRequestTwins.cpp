#include "hospitaldb/procedures/WardRequestTwins.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

#include "platform/database/LineQuantity.h"

namespace hospitaldb {
namespace {

// One line of either request file as the pairing reads it.
struct AskedLine {
    qint64 lineID = 0;
    std::optional<double> requestDay;  // the request date as a day number, when it reads as one
    bool pending = false;
    int order = 0;  // its place among the file's lines of the same asking, in NurseLineID order
};

struct AskedLines {
    QList<AskedLine> communication;
    QList<AskedLine> logBook;
};

double dayDistance(const AskedLine& a, const AskedLine& b) {
    if (a.requestDay && b.requestDay) return std::fabs(*a.requestDay - *b.requestDay);
    if (!a.requestDay && !b.requestDay) return 0;
    return std::numeric_limits<double>::infinity();
}

// What makes two lines the same asking, the patient aside.
QString askingKey(const db::RecordSet& rs) {
    return rs.text("RequestNum").trimmed() + QChar(0x1f) + rs.text("ItemID").trimmed() +
           QChar(0x1f) + storedQuantityKey(rs.value("Quantity"));
}

// The patient's lines of both files, grouped by asking, each side in NurseLineID order.
QHash<QString, AskedLines> askedLines(db::Connection& c, const QString& idNum) {
    db::RecordSet rs = c.open(QStringLiteral(R"(
        SELECT 'N' AS Side, N.NurseLineID, N.RequestNum, N.ItemID, N.Quantity,
               julianday(N.RequestDate) AS RequestDay, 1 AS Pending
          FROM STATION.tbNurseCommunicationFile N
         WHERE TRIM(N.IdNum) = :IdNum AND N.DepartmentID = 'PA'
        UNION ALL
        SELECT 'L', L.NurseLineID, L.RequestNum, L.ItemID, L.Quantity, julianday(L.RequestDate),
               EXISTS (SELECT 1 FROM STATION.vwPendingNurseLogBook P
                        WHERE P.NurseLineID = L.NurseLineID)
          FROM STATION.tbNurseLogBook L
         WHERE TRIM(L.IdNum) = :IdNum
           AND (TRIM(L.DepartmentID) = 'PA' OR TRIM(L.RevenueID) = 'PA')
         ORDER BY 1, 2)"),
                              QVariantMap{{QStringLiteral("IdNum"), idNum}});
    QHash<QString, AskedLines> byAsking;
    for (; !rs.eof(); rs.moveNext()) {
        AskedLines& asking = byAsking[askingKey(rs)];
        QList<AskedLine>& side =
            rs.text("Side") == QLatin1String("N") ? asking.communication : asking.logBook;
        AskedLine line;
        line.lineID = rs.value("NurseLineID").toLongLong();
        if (!rs.value("RequestDay").isNull()) line.requestDay = rs.value("RequestDay").toDouble();
        line.pending = rs.value("Pending").toInt() != 0;
        line.order = int(side.size());
        side << line;
    }
    return byAsking;
}

}  // namespace

QHash<qint64, LogBookTwin> logBookTwins(db::Connection& c, const QString& idNum) {
    QHash<qint64, LogBookTwin> twins;
    for (const AskedLines& asking : askedLines(c, idNum)) {
        // Every pair of the asking, nearest first; each line is paired once.
        struct Pair {
            const AskedLine* communication;
            const AskedLine* logBook;
        };
        QList<Pair> pairs;
        for (const AskedLine& n : asking.communication)
            for (const AskedLine& l : asking.logBook) pairs.append(Pair{&n, &l});
        const auto nearness = [](const Pair& p) {
            return std::tuple(dayDistance(*p.communication, *p.logBook),
                              std::abs(p.communication->order - p.logBook->order),
                              p.communication->order, p.logBook->order);
        };
        std::stable_sort(pairs.begin(), pairs.end(),
                         [&](const Pair& a, const Pair& b) { return nearness(a) < nearness(b); });
        QSet<qint64> pairedLogBook;
        for (const Pair& p : pairs) {
            if (twins.contains(p.communication->lineID) ||
                pairedLogBook.contains(p.logBook->lineID))
                continue;
            twins.insert(p.communication->lineID, {p.logBook->lineID, p.logBook->pending});
            pairedLogBook.insert(p.logBook->lineID);
        }
    }
    return twins;
}

}  // namespace hospitaldb
