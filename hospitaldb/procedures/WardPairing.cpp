#include "hospitaldb/procedures/WardPairing.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

constexpr qint64 kMsPerDay = 86'400'000;
// The farthest apart two rows of one asking may be: a ward program writes both at one save.
constexpr qint64 kLongestApartMs = 60'000;

// A request date as the pairing reads it: a day with its time, a day alone, or unread.
struct LineMoment {
    enum Kind { Time, Day, Unread } kind = Unread;
    qint64 day = 0;  // Julian day
    qint64 at = 0;   // milliseconds from the start of day 0, for a time
};

LineMoment momentOf(QStringView dateText) {
    // Read without building a date-time: a request sorts thousands of lines.
    const DateTimeParts read = readDateTimeParts(dateText);
    if (!read.isValid()) return {};
    const qint64 day = read.day.toJulianDay();
    if (!read.hasTime) return {LineMoment::Day, day, 0};
    return {LineMoment::Time, day, day * kMsPerDay + read.time.msecsSinceStartOfDay()};
}

// A row's place among its file's rows of one request: read dates first, by day, a day alone
// before the times of that day; then the row number.
std::tuple<int, qint64, int, qint64, qint64> fileOrder(const LineMoment& m, qint64 lineID) {
    return {m.kind == LineMoment::Unread ? 1 : 0, m.day, m.kind == LineMoment::Time ? 1 : 0, m.at,
            lineID};
}

struct PairedRow {
    OpenWardLine* line;
    LineMoment moment;
};

// The log-book rows one communication-file row may pair with in a round, in the file's order,
// each taken once: a queue of all of them and one per quantity.
class Candidates {
public:
    void add(int row, const QVariant& quantity) {
        all.rows.push_back(row);
        if (!quantity.isNull()) byQuantity[quantity.toDouble()].rows.push_back(row);
    }
    // The first row not taken yet, of the quantity `quantity` when `equalQuantity`; -1 when none.
    int first(const QVariant& quantity, bool equalQuantity, const std::vector<char>& taken) {
        if (!equalQuantity) return all.first(taken);
        if (quantity.isNull()) return -1;
        const auto found = byQuantity.find(quantity.toDouble());
        return found == byQuantity.end() ? -1 : found->second.first(taken);
    }

private:
    struct Queue {
        std::vector<int> rows;
        size_t head = 0;
        int first(const std::vector<char>& taken) {
            while (head < rows.size() && taken[rows[head]]) ++head;
            return head < rows.size() ? rows[head] : -1;
        }
    };
    Queue all;
    std::map<double, Queue> byQuantity;
};

using CandidatesOf = std::function<std::array<Candidates*, 2>(int communicationRow)>;

// The pairing of one request's rows, each file's rows in the file's order.
class RequestPairing {
public:
    RequestPairing(std::vector<PairedRow> communication, std::vector<PairedRow> logBook)
        : n(std::move(communication)),
          l(std::move(logBook)),
          nTaken(n.size(), 0),
          lTaken(l.size(), 0) {}

    void pair() {
        if (n.empty() || l.empty()) return;
        byCloseTimes();
        byDays();
        byRank();
    }

private:
    void link(int nRow, int lRow) {
        n[nRow].line->twin = l[lRow].line->id;
        l[lRow].line->twin = n[nRow].line->id;
        nTaken[nRow] = lTaken[lRow] = 1;
    }

    // One round of pairs of one distance: each communication-file row, in its file's order,
    // takes the first free log-book row among its candidates, one of its quantity first.
    void takeRound(const std::vector<int>& nRows, const CandidatesOf& candidatesOf) {
        for (const bool equalQuantity : {true, false})
            for (const int nRow : nRows) {
                if (nTaken[nRow]) continue;
                for (Candidates* candidates : candidatesOf(nRow)) {
                    if (!candidates) continue;
                    const int lRow =
                        candidates->first(n[nRow].line->quantityKey, equalQuantity, lTaken);
                    if (lRow < 0) continue;
                    link(nRow, lRow);
                    break;
                }
            }
    }

    // Rows of one file at one moment, in the file's order.
    struct Block {
        qint64 at;
        std::vector<int> rows;
        Candidates candidates;  // for the log book's blocks
    };
    std::vector<Block> blocksOfTimes(const std::vector<PairedRow>& rows, bool logBook) {
        std::vector<Block> blocks;
        for (int row = 0; row < int(rows.size()); ++row) {
            if (rows[row].moment.kind != LineMoment::Time) continue;
            if (blocks.empty() || blocks.back().at != rows[row].moment.at)
                blocks.push_back({rows[row].moment.at, {}, {}});
            blocks.back().rows.push_back(row);
            if (logBook) blocks.back().candidates.add(row, rows[row].line->quantityKey);
        }
        return blocks;
    }

    // Rows that both name a time, the closest first, never more than a minute apart.
    void byCloseTimes() {
        std::vector<Block> nBlocks = blocksOfTimes(n, false);
        std::vector<Block> lBlocks = blocksOfTimes(l, true);
        std::vector<std::tuple<qint64, int, int>> near;  // distance, block of each file
        for (int i = 0; i < int(nBlocks.size()); ++i) {
            const qint64 at = nBlocks[i].at;
            auto j = std::lower_bound(lBlocks.begin(), lBlocks.end(), at - kLongestApartMs,
                                      [](const Block& b, qint64 value) { return b.at < value; });
            for (; j != lBlocks.end() && j->at <= at + kLongestApartMs; ++j)
                near.emplace_back(std::abs(j->at - at), i, int(j - lBlocks.begin()));
        }
        std::sort(near.begin(), near.end());
        std::vector<int> blockOfRow(n.size(), -1);
        for (int i = 0; i < int(nBlocks.size()); ++i)
            for (const int row : nBlocks[i].rows) blockOfRow[row] = i;
        for (size_t start = 0; start < near.size();) {
            size_t end = start;
            std::map<int, std::array<Candidates*, 2>> round;  // by block of the communication file
            std::vector<int> nRows;
            for (; end < near.size() && std::get<0>(near[end]) == std::get<0>(near[start]); ++end) {
                const auto [distance, i, j] = near[end];
                auto [slot, added] = round.try_emplace(i, std::array<Candidates*, 2>{});
                slot->second[slot->second[0] ? 1 : 0] = &lBlocks[j].candidates;
                if (added)
                    nRows.insert(nRows.end(), nBlocks[i].rows.begin(), nBlocks[i].rows.end());
            }
            takeRound(nRows, [&](int nRow) { return round.at(blockOfRow[nRow]); });
            start = end;
        }
    }

    // A day alone with a row of its day: another day alone first, then a time of that day.
    void byDays() {
        struct DayRows {
            std::vector<int> nDays, nTimes;
            Candidates lDays, lTimes;
        };
        std::map<qint64, DayRows> days;
        for (int row = 0; row < int(n.size()); ++row)
            if (!nTaken[row] && n[row].moment.kind != LineMoment::Unread)
                (n[row].moment.kind == LineMoment::Day ? days[n[row].moment.day].nDays
                                                       : days[n[row].moment.day].nTimes)
                    .push_back(row);
        for (int row = 0; row < int(l.size()); ++row)
            if (!lTaken[row] && l[row].moment.kind != LineMoment::Unread &&
                days.count(l[row].moment.day))
                (l[row].moment.kind == LineMoment::Day ? days[l[row].moment.day].lDays
                                                       : days[l[row].moment.day].lTimes)
                    .add(row, l[row].line->quantityKey);
        for (auto& [day, rows] : days) {
            takeRound(rows.nDays, [&](int) { return std::array<Candidates*, 2>{&rows.lDays}; });
            std::vector<int> nRows = rows.nDays;
            nRows.insert(nRows.end(), rows.nTimes.begin(), rows.nTimes.end());
            takeRound(nRows, [&](int nRow) {
                return std::array<Candidates*, 2>{
                    n[nRow].moment.kind == LineMoment::Day ? &rows.lTimes : &rows.lDays};
            });
        }
    }

    // A row whose date cannot be read, with a row left over, by rank.
    void byRank() {
        Candidates lAll, lUnread;
        for (int row = 0; row < int(l.size()); ++row) {
            if (lTaken[row]) continue;
            lAll.add(row, l[row].line->quantityKey);
            if (l[row].moment.kind == LineMoment::Unread)
                lUnread.add(row, l[row].line->quantityKey);
        }
        std::vector<int> nRows;
        for (int row = 0; row < int(n.size()); ++row)
            if (!nTaken[row]) nRows.push_back(row);
        takeRound(nRows, [&](int nRow) {
            return std::array<Candidates*, 2>{n[nRow].moment.kind == LineMoment::Unread ? &lAll
                                                                                        : &lUnread};
        });
    }

    std::vector<PairedRow> n, l;
    std::vector<char> nTaken, lTaken;
};

QList<OpenWardLine> readPairedLines(db::Connection& c, const QString& condition,
                                    const QVariantMap& binds) {
    return pairedWardLines(
        c.open(QStringLiteral("SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey FROM %1")
                   .arg(condition),
               binds));
}

}  // namespace

void pairWardLines(QList<OpenWardLine>& lines) {
    QHash<QString, std::pair<std::vector<PairedRow>, std::vector<PairedRow>>> requests;
    for (OpenWardLine& line : lines) {
        line.twin = 0;
        auto& sides = requests[line.requestKey];
        (line.logBook ? sides.second : sides.first).push_back({&line, momentOf(line.dateKey)});
    }
    const auto inFileOrder = [](const PairedRow& a, const PairedRow& b) {
        return fileOrder(a.moment, a.line->id) < fileOrder(b.moment, b.line->id);
    };
    for (auto& [communication, logBook] : requests) {
        std::sort(communication.begin(), communication.end(), inFileOrder);
        std::sort(logBook.begin(), logBook.end(), inFileOrder);
        RequestPairing(std::move(communication), std::move(logBook)).pair();
    }
}

bool momentsAgree(const QString& dateKey, const QString& otherDateKey) {
    const LineMoment one = momentOf(dateKey), other = momentOf(otherDateKey);
    if (one.kind == LineMoment::Unread || other.kind == LineMoment::Unread) return true;
    if (one.kind == LineMoment::Time && other.kind == LineMoment::Time)
        return std::abs(one.at - other.at) <= kLongestApartMs;
    return one.day == other.day;
}

OpenWardLine readWardLine(const db::RecordSet& rs) {
    OpenWardLine line;
    line.logBook = rs.text(0) == QLatin1String("L");
    line.id = rs.value(1).toLongLong();
    line.requestKey = rs.text(2);
    line.quantityKey = rs.value(3);
    line.dateKey = rs.text(4);
    line.momentKey = momentKey(line.dateKey);
    return line;
}

QList<OpenWardLine> pairedWardLines(db::RecordSet rs) {
    QList<OpenWardLine> lines;
    for (; !rs.eof(); rs.moveNext()) lines.append(readWardLine(rs));
    pairWardLines(lines);
    return lines;
}

QList<OpenWardLine> pendingWardLines(db::Connection& c, const QString& idNum) {
    return readPairedLines(c, QStringLiteral(R"(STATION.vwWaitingWardLines
         WHERE KeyIdNum = :IdNum AND ServingDepartment = 'PA')"),
                           {{QStringLiteral("IdNum"), idNum.trimmed()}});
}

QList<OpenWardLine> pendingLinesOfRequest(db::Connection& c, const QString& idNum,
                                          const QString& requestKey) {
    return readPairedLines(
        c, QStringLiteral(R"(STATION.vwWaitingWardLines
         WHERE KeyIdNum = :IdNum AND RequestKey = :RequestKey)"),
        {{QStringLiteral("IdNum"), idNum.trimmed()}, {QStringLiteral("RequestKey"), requestKey}});
}

QList<OpenWardLine> departmentsLinesOfRequest(db::Connection& c, const QString& requestKey) {
    return readPairedLines(c, QStringLiteral(R"(STATION.vwWardLines
         WHERE RequestKey = :RequestKey AND RequestingDepartment IN ('PA', '')
           AND (RequestingDepartment = 'PA' OR Side = 'L'))"),
                           {{QStringLiteral("RequestKey"), requestKey}});
}

}  // namespace hospitaldb
