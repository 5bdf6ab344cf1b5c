#include "hospitaldb/procedures/WardPairing.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <queue>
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

// Rows of one file in the file's order, each taken once: a queue of all of them and one per
// quantity.
class RowQueues {
public:
    void add(int row, const QVariant& quantity) {
        all.rows.push_back(row);
        if (!quantity.isNull()) byQuantity[quantity.toDouble()].rows.push_back(row);
    }
    // The first row not taken yet; -1 when none.
    int first(const std::vector<char>& taken) { return all.first(taken); }
    // The first row of the quantity `quantity` not taken yet; -1 when none.
    int firstOf(double quantity, const std::vector<char>& taken) {
        const auto found = byQuantity.find(quantity);
        return found == byQuantity.end() ? -1 : found->second.first(taken);
    }
    // The first row not taken yet, of the quantity `quantity` when `equalQuantity`; -1 when none.
    int first(const QVariant& quantity, bool equalQuantity, const std::vector<char>& taken) {
        if (!equalQuantity) return first(taken);
        return quantity.isNull() ? -1 : firstOf(quantity.toDouble(), taken);
    }
    // The quantities of which a row is not taken yet (the others are forgotten: a row once taken
    // stays taken).
    std::vector<double> quantitiesLeft(const std::vector<char>& taken) {
        std::vector<double> left;
        for (auto it = byQuantity.begin(); it != byQuantity.end();)
            if (it->second.first(taken) < 0)
                it = byQuantity.erase(it);
            else
                left.push_back((it++)->first);
        return left;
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

using CandidatesOf = std::function<std::array<RowQueues*, 2>(int communicationRow)>;

// One request's rows of each file, in the file's order, and which of them are paired.
struct RequestRows {
    std::vector<PairedRow> n, l;
    std::vector<char> nTaken, lTaken;

    void link(int nRow, int lRow) {
        n[nRow].line->twin = l[lRow].line->id;
        l[lRow].line->twin = n[nRow].line->id;
        nTaken[nRow] = lTaken[lRow] = 1;
    }
};

// Rows of one file at one moment, in the file's order, with how many are still free, and the
// blocks of either file still holding free rows just before and after it in the order of moments.
struct TimeBlock {
    TimeBlock(qint64 moment, bool ofLogBook) : at(moment), logBook(ofLogBook) {}
    qint64 at;
    bool logBook;
    RowQueues rows;
    int free = 0;
    bool inOrder = true;
    int before = -1, after = -1;
};

// The rows that both name a time, paired in rounds of one distance, the closest first. A round
// pairs every communication-file block with its log-book blocks that far away (the earlier one
// first), in the communication file's order: first the rows of equal quantity in every block of
// the round, then any. A round leaves one of every two blocks it paired out of free rows, so the
// closest two blocks of the two files still holding free rows are always neighbours in the order
// of moments of the blocks still holding some. The blocks are kept so, linked, each leaving once
// it is out of free rows, and every two neighbours of the two files no more than a minute apart
// wait in a queue by distance: a round is the queue's pairs of the least distance. Within one
// quantity the pairs are the two sides' rows side by side in their order, so a round goes over
// the quantities of the side with fewer free rows: its cost is borne by the blocks it empties,
// and the pairing grows as a sort does however the moments crowd.
class CloseTimes {
public:
    explicit CloseTimes(RequestRows& rows) : r(rows) {
        addBlocks(r.n, false);
        addBlocks(r.l, true);
        std::sort(blocks.begin(), blocks.end(), [](const TimeBlock& a, const TimeBlock& b) {
            return std::tie(a.at, a.logBook) < std::tie(b.at, b.logBook);
        });
        for (int b = 0; b < int(blocks.size()); ++b) {
            blocks[b].before = b - 1;
            blocks[b].after = b + 1 < int(blocks.size()) ? b + 1 : -1;
            queueIfNear(b - 1, b);
        }
    }

    void pair() {
        while (!near.empty()) {
            const Round round = nextRound();
            for (const auto& [nBlock, lBlocks] : round) takeEqualQuantities(nBlock, lBlocks);
            for (const auto& [nBlock, lBlocks] : round) takeAnyQuantities(nBlock, lBlocks);
            for (const auto& [nBlock, lBlocks] : round) {
                leaveIfPaired(nBlock);
                for (const int lBlock : lBlocks) leaveIfPaired(lBlock);
            }
        }
    }

private:
    // A communication-file block of a round and its log-book blocks, the earlier first.
    struct RoundBlock {
        int communication;
        std::vector<int> logBook;
    };
    using Round = std::vector<RoundBlock>;
    using NearBlocks = std::tuple<qint64, int, int>;  // distance, communication and log-book block

    void addBlocks(const std::vector<PairedRow>& rows, bool logBook) {
        const size_t first = blocks.size();
        for (int row = 0; row < int(rows.size()); ++row) {
            if (rows[row].moment.kind != LineMoment::Time) continue;
            if (blocks.size() == first || blocks.back().at != rows[row].moment.at)
                blocks.emplace_back(rows[row].moment.at, logBook);
            blocks.back().rows.add(row, rows[row].line->quantityKey);
            ++blocks.back().free;
        }
    }

    // Queues the neighbours `earlier` and `later` when they are blocks of the two files, both
    // holding free rows, no more than a minute apart.
    void queueIfNear(int earlier, int later) {
        if (earlier < 0 || later < 0) return;
        const TimeBlock &e = blocks[earlier], &l = blocks[later];
        if (e.logBook == l.logBook || e.free == 0 || l.free == 0) return;
        const qint64 distance = l.at - e.at;
        if (distance > kLongestApartMs) return;
        near.emplace(distance, e.logBook ? later : earlier, e.logBook ? earlier : later);
    }

    // The queued pairs of the least distance whose blocks both still hold free rows, by
    // communication-file block.
    Round nextRound() {
        const qint64 distance = std::get<0>(near.top());
        Round round;
        for (; !near.empty() && std::get<0>(near.top()) == distance; near.pop()) {
            const auto [_, nBlock, lBlock] = near.top();
            if (blocks[nBlock].free == 0 || blocks[lBlock].free == 0) continue;
            if (round.empty() || round.back().communication != nBlock)
                round.push_back({nBlock, {}});
            round.back().logBook.push_back(lBlock);
        }
        return round;
    }

    void link(TimeBlock& nBlock, int nRow, TimeBlock& lBlock, int lRow) {
        r.link(nRow, lRow);
        --nBlock.free;
        --lBlock.free;
    }

    // Pairs the free rows of two blocks side by side in their files' order, those of `quantity`
    // alone when it is given, until one block has none left.
    void pairInOrder(TimeBlock& nb, TimeBlock& lb, std::optional<double> quantity) {
        const auto next = [quantity](TimeBlock& block, const std::vector<char>& taken) {
            return quantity ? block.rows.firstOf(*quantity, taken) : block.rows.first(taken);
        };
        while (true) {
            const int nRow = next(nb, r.nTaken), lRow = next(lb, r.lTaken);
            if (nRow < 0 || lRow < 0) return;
            link(nb, nRow, lb, lRow);
        }
    }

    // Each row of the block, in its file's order, takes the first free row of its quantity of the
    // log-book blocks, the earlier block first.
    void takeEqualQuantities(int nBlock, const std::vector<int>& lBlocks) {
        for (const double quantity : quantitiesOfFewerRows(blocks[nBlock], lBlocks))
            for (const int lBlock : lBlocks) pairInOrder(blocks[nBlock], blocks[lBlock], quantity);
    }

    // The quantities left on the side with fewer free rows: no other quantity pairs, and going
    // over them costs no more than that side's rows.
    std::vector<double> quantitiesOfFewerRows(TimeBlock& nb, const std::vector<int>& lBlocks) {
        int lFree = 0;
        for (const int lBlock : lBlocks) lFree += blocks[lBlock].free;
        if (nb.free <= lFree) return nb.rows.quantitiesLeft(r.nTaken);
        std::vector<double> quantities;
        for (const int lBlock : lBlocks) {
            const std::vector<double> left = blocks[lBlock].rows.quantitiesLeft(r.lTaken);
            quantities.insert(quantities.end(), left.begin(), left.end());
        }
        std::sort(quantities.begin(), quantities.end());
        quantities.erase(std::unique(quantities.begin(), quantities.end()), quantities.end());
        return quantities;
    }

    // Each row of the block, in its file's order, takes the first free row of the log-book
    // blocks, the earlier block first.
    void takeAnyQuantities(int nBlock, const std::vector<int>& lBlocks) {
        for (const int lBlock : lBlocks) pairInOrder(blocks[nBlock], blocks[lBlock], {});
    }

    // A block out of free rows leaves the order, its neighbours meeting.
    void leaveIfPaired(int block) {
        TimeBlock& b = blocks[block];
        if (b.free > 0 || !b.inOrder) return;
        b.inOrder = false;
        if (b.before >= 0) blocks[b.before].after = b.after;
        if (b.after >= 0) blocks[b.after].before = b.before;
        queueIfNear(b.before, b.after);
    }

    RequestRows& r;
    std::vector<TimeBlock> blocks;  // of both files, by moment
    std::priority_queue<NearBlocks, std::vector<NearBlocks>, std::greater<>> near;
};

// The pairing of one request's rows, each file's rows in the file's order.
class RequestPairing : private RequestRows {
public:
    RequestPairing(std::vector<PairedRow> communication, std::vector<PairedRow> logBook)
        : RequestRows{std::move(communication), std::move(logBook), {}, {}} {
        nTaken.assign(n.size(), 0);
        lTaken.assign(l.size(), 0);
    }

    void pair() {
        if (n.empty() || l.empty()) return;
        CloseTimes(*this).pair();
        byDays();
        byRank();
    }

private:
    // One round of pairs: each communication-file row, in its file's order, takes the first free
    // log-book row among its candidates, one of its quantity first.
    void takeRound(const std::vector<int>& nRows, const CandidatesOf& candidatesOf) {
        for (const bool equalQuantity : {true, false})
            for (const int nRow : nRows) {
                if (nTaken[nRow]) continue;
                for (RowQueues* candidates : candidatesOf(nRow)) {
                    if (!candidates) continue;
                    const int lRow =
                        candidates->first(n[nRow].line->quantityKey, equalQuantity, lTaken);
                    if (lRow < 0) continue;
                    link(nRow, lRow);
                    break;
                }
            }
    }

    // A day alone with a row of its day: another day alone first, then a time of that day.
    void byDays() {
        struct DayRows {
            std::vector<int> nDays, nTimes;
            RowQueues lDays, lTimes;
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
            takeRound(rows.nDays, [&](int) { return std::array<RowQueues*, 2>{&rows.lDays}; });
            std::vector<int> nRows = rows.nDays;
            nRows.insert(nRows.end(), rows.nTimes.begin(), rows.nTimes.end());
            takeRound(nRows, [&](int nRow) {
                return std::array<RowQueues*, 2>{
                    n[nRow].moment.kind == LineMoment::Day ? &rows.lTimes : &rows.lDays};
            });
        }
    }

    // A row whose date cannot be read, with a row left over, by rank.
    void byRank() {
        RowQueues lAll, lUnread;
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
            return std::array<RowQueues*, 2>{n[nRow].moment.kind == LineMoment::Unread ? &lAll
                                                                                       : &lUnread};
        });
    }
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

QList<OpenWardLine> askingsOfRequest(db::Connection& c, const QString& requestKey) {
    QList<OpenWardLine> lines;
    QStringList askedBy;  // beside `lines`: the requesting department, '' for none
    for (db::RecordSet rs = c.open(QStringLiteral(R"(
             SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey, RequestingDepartment
               FROM STATION.vwWaitingWardLines WHERE RequestKey = :RequestKey
             UNION ALL
             SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey, RequestingDepartment
               FROM STATION.vwSettledWardLines WHERE RequestKey = :RequestKey)"),
                                   QVariantMap{{QStringLiteral("RequestKey"), requestKey}});
         !rs.eof(); rs.moveNext()) {
        lines.append(readWardLine(rs));
        askedBy.append(rs.text(5));
    }
    // Pairs the lines `chosen` selects among themselves, each department's apart when
    // `byDepartment`; a line keeps the twin an earlier round gave it when this one gives none.
    const auto pairRound = [&](const auto& chosen, bool byDepartment) {
        QList<OpenWardLine> round;
        QList<int> at;
        for (int i = 0; i < lines.size(); ++i) {
            if (!chosen(i)) continue;
            round.append(lines[i]);
            if (byDepartment) round.last().requestKey += QChar(31) + askedBy[i];
            at.append(i);
        }
        pairWardLines(round);
        for (int k = 0; k < round.size(); ++k)
            if (round[k].twin != 0) lines[at[k]].twin = round[k].twin;
    };
    pairRound([&](int i) { return !askedBy[i].isEmpty(); }, true);
    pairRound([&](int i) { return lines[i].logBook ? askedBy[i].isEmpty() : lines[i].twin == 0; },
              false);
    return lines;
}

}  // namespace hospitaldb
