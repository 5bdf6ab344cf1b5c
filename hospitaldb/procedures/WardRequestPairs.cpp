// The ward's rows a request line of the department stands for once it is charged, and the
// pairing of the two files' lines for the windows. Before the charge, the two request files are
// paired by one rule (WardPairing.h); the charge stamps a line's communication-file row and its
// log-book twin with the charge slip (referencenum) and keeps their numbers on the request line,
// so from then on an asking's rows are the rows it stamped, found again by the same rule among
// the rows of its slip when the ward's program has written them again.
#include <QHash>
#include <QSet>
#include <algorithm>

#include "hospitaldb/procedures/Registration.h"
#include "hospitaldb/procedures/WardPairing.h"
#include "platform/database/BlankTrim.h"

namespace hospitaldb {
namespace {

enum WardFile { Communication = 0, LogBook = 1 };
constexpr WardFile kWardFiles[] = {Communication, LogBook};

// A request line of the slip as it was charged: the rows it kept of each file (NULL for a line
// charged before the program kept them, 0 for none stamped).
struct ChargedLine {
    qint64 requestNum = 0;
    QString nurse;  // its nurse request number, trimmed as the ward's views trim KeyRequestNum
    QVariant kept[2];
    bool keptNone() const { return kept[Communication].isNull() && kept[LogBook].isNull(); }
};

// One row of the slip in either file: the pairing's reading of it, its request number trimmed and
// its status without blanks.
struct SlipRow {
    OpenWardLine line;
    QString nurse;
    QString status;
};

// The rows a charge slip stamped of one admission's item in both files, whatever their status now,
// and the slip's request lines of that item: what each line's rows are.
//
// A line's kept row is its own while it carries the line's slip, admission, item and request
// number. A line is settled when each file it stamped still holds its own row there, the two
// naming one asking's moment: those rows are the line's and no other's. The rows of the slip that
// no settled line holds are paired by the one rule (WardPairing.h), all the unsettled lines' rows
// together, so that two lines never find one row:
// - a line's own communication-file row is its asking, always;
// - a line whose kept communication-file row holds another request's row now takes the twin of
//   its own log-book row;
// - a line whose own log-book row names another moment than its own communication-file row (or
//   whose kept log-book number holds another request's row) takes that row's twin instead, when
//   the pairing gives it one that no other line holds for good (the ward renumbered the log
//   book); else it keeps its own row (the ward re-dated one of the two rows);
// - a line that keeps neither row is found by the rule by slip (rowBySlip).
class ChargedSlip {
public:
    // `line`: the request line's slip, admission and item as its own file reads them (Slip,
    // IdNum, Item). The ward's rows are read by the same numbers without every white space the
    // ward's views take off them.
    ChargedSlip(Connection& c, const RecordSet& line) {
        const QVariantMap key{{QStringLiteral("Slip"), line.text("Slip")},
                              {QStringLiteral("IdNum"), line.text("IdNum")},
                              {QStringLiteral("Item"), line.text("Item")}};
        const QVariantMap wardKey{{QStringLiteral("Slip"), line.text("Slip").trimmed()},
                                  {QStringLiteral("IdNum"), line.text("IdNum").trimmed()},
                                  {QStringLiteral("Item"), line.text("Item").trimmed()}};
        for (RecordSet rs = c.open(QStringLiteral(R"(
                 SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey, KeyRequestNum,
                        TRIM(COALESCE(RecordStatus, '')) AS RecordStatus
                   FROM STATION.vwWardLines
                  WHERE KeySlip = :Slip AND KeyIdNum = :IdNum AND KeyItem = :Item)"),
                                   wardKey);
             !rs.eof(); rs.moveNext()) {
            const OpenWardLine read = readWardLine(rs);
            place.insert(placeKey(read.logBook, read.id), int(rows.size()));
            rows.append({read, rs.text(5), rs.text(6)});
        }
        for (RecordSet rs = c.open(QStringLiteral(R"(
                 SELECT requestnum, NurseRequestNum, WardCommunicationLineID, WardLogBookLineID
                   FROM CLINICAL_AREA.tbPulmoMaster
                  WHERE TRIM(RefNum) = :Slip AND TRIM(IDNum) = :IdNum AND TRIM(ItemID) = :Item
                  ORDER BY requestnum)"),
                                   key);
             !rs.eof(); rs.moveNext())
            lines.append(
                {rs.value(0).toLongLong(), rs.text(1).trimmed(), {rs.value(2), rs.value(3)}});
        pairUnsettledRows();
    }

    // The rows of the request line `requestNum` (Side, NurseLineID, RecordStatus).
    RecordSet rowsOf(qint64 requestNum) const {
        const auto line = std::find_if(lines.cbegin(), lines.cend(), [&](const ChargedLine& l) {
            return l.requestNum == requestNum;
        });
        QVector<QVector<QVariant>> found;
        if (line != lines.cend()) {
            for (const WardFile file : kWardFiles)
                if (const int row = rowOf(*line, file); row >= 0)
                    found.append(
                        {rows[row].line.logBook ? QStringLiteral("L") : QStringLiteral("N"),
                         rows[row].line.id, rows[row].status});
        }
        return RecordSet(
            {QStringLiteral("Side"), QStringLiteral("NurseLineID"), QStringLiteral("RecordStatus")},
            found);
    }

private:
    static QString placeKey(bool logBook, qint64 id) {
        return (logBook ? QStringLiteral("L") : QStringLiteral("N")) + QString::number(id);
    }
    int find(WardFile file, const QVariant& id) const {
        return place.value(placeKey(file == LogBook, id.toLongLong()), -1);
    }
    static WardFile otherFile(WardFile file) {
        return file == Communication ? LogBook : Communication;
    }

    // The row of `file` the line kept, while it is its own: it carries the line's slip,
    // admission and item (every row read does) and its request number. -1 when none.
    int ownRow(const ChargedLine& line, WardFile file) const {
        if (line.kept[file].toLongLong() == 0) return -1;
        const int row = find(file, line.kept[file]);
        return row >= 0 && rows[row].nurse == line.nurse ? row : -1;
    }

    // The line's own row of `file` while it stands for the line's asking: a communication-file
    // row always; a log-book row while it names the moment of the line's own communication-file
    // row, or the line has none. -1 when none.
    int sureRow(const ChargedLine& line, WardFile file) const {
        const int own = ownRow(line, file);
        if (own < 0 || file == Communication) return own;
        const int asking = ownRow(line, Communication);
        return asking < 0 || momentsAgree(rows[asking].line.dateKey, rows[own].line.dateKey) ? own
                                                                                             : -1;
    }

    // Whether each file the line stamped still holds its sure row.
    bool settled(const ChargedLine& line) const {
        if (line.keptNone()) return false;
        for (const WardFile file : kWardFiles)
            if (line.kept[file].toLongLong() != 0 && sureRow(line, file) < 0) return false;
        return true;
    }

    // The slip's rows that no settled line holds, paired; each unsettled line's log-book row
    // given way to its communication-file row's twin where no other line holds that twin for good.
    void pairUnsettledRows() {
        QSet<int> settledRows;
        for (const ChargedLine& line : lines)
            if (settled(line))
                for (const WardFile file : kWardFiles)
                    if (const int row = sureRow(line, file); row >= 0) settledRows.insert(row);
        QList<OpenWardLine> open;
        QList<int> openRow;
        for (int row = 0; row < rows.size(); ++row)
            if (!settledRows.contains(row)) {
                open.append(rows[row].line);
                openRow.append(row);
            }
        pairWardLines(open);
        for (int i = 0; i < open.size(); ++i)
            if (open[i].twin != 0)
                twins.insert(openRow[i],
                             find(open[i].logBook ? Communication : LogBook, open[i].twin));
        QHash<int, qint64> ownLogBookRows;  // by place in `rows`: the line whose own row it is
        for (const ChargedLine& line : lines) {
            if (const int own = ownRow(line, LogBook); own >= 0)
                ownLogBookRows.insert(own, line.requestNum);
            if (settled(line) || line.kept[LogBook].toLongLong() == 0) continue;
            const int asking = ownRow(line, Communication);
            if (asking >= 0 && sureRow(line, LogBook) < 0 && twins.contains(asking))
                givesWay.insert(line.requestNum, twins.value(asking));
        }
        // A line gives way only to a row that no other line holds for good: one another line
        // owns as its log-book row and does not give up itself.
        for (bool changed = true; changed;) {
            changed = false;
            for (auto way = givesWay.begin(); way != givesWay.end();) {
                const qint64 holder = ownLogBookRows.value(way.value(), way.key());
                if (holder != way.key() && !givesWay.contains(holder)) {
                    way = givesWay.erase(way);
                    changed = true;
                } else {
                    ++way;
                }
            }
        }
    }

    // The line's twin of its row `anchor` among the unsettled rows, while no other line owns it.
    int twinOf(const ChargedLine& line, int anchor) const {
        const int twin = twins.value(anchor, -1);
        if (twin < 0) return -1;
        for (const ChargedLine& other : lines)
            if (other.requestNum != line.requestNum)
                for (const WardFile file : kWardFiles)
                    if (ownRow(other, file) == twin) return -1;
        return twin;
    }

    // Whether the line owns no row of either file any more (or never kept them: a line charged
    // before the program kept them), though it stamped one.
    bool lostEveryRow(const ChargedLine& line) const {
        if (line.keptNone()) return true;
        bool stamped = false;
        for (const WardFile file : kWardFiles) {
            if (ownRow(line, file) >= 0) return false;
            stamped = stamped || line.kept[file].toLongLong() != 0;
        }
        return stamped;
    }

    // The rows other lines of the slip than `line` own: never another line's.
    QSet<int> ownedByOthers(const ChargedLine& line) const {
        QSet<int> owned;
        for (const ChargedLine& other : lines)
            if (other.requestNum != line.requestNum)
                for (const WardFile file : kWardFiles)
                    if (const int row = ownRow(other, file); row >= 0) owned.insert(row);
        return owned;
    }

    // The rule by slip, for a line that owns neither row: of the slip's rows of its request
    // number that no other line owns, each file's in request date, then row order, the
    // communication-file row at the line's rank among the slip's lines of that number that own
    // neither row, and its twin among them. The quantity charged takes no part: one the user
    // typed over the asked one never moves the line onto another asking's rows.
    int rowBySlip(const ChargedLine& line, WardFile file) const {
        int rank = 0;
        for (const ChargedLine& other : lines)
            if (other.requestNum < line.requestNum && other.nurse == line.nurse &&
                lostEveryRow(other))
                ++rank;
        const QSet<int> excluded = ownedByOthers(line);
        QList<OpenWardLine> paired;
        for (int row = 0; row < rows.size(); ++row)
            if (!excluded.contains(row) && rows[row].nurse == line.nurse)
                paired.append(rows[row].line);
        pairWardLines(paired);
        QList<const OpenWardLine*> ofFile[2];
        for (const OpenWardLine& row : paired)
            ofFile[row.logBook ? LogBook : Communication] << &row;
        for (auto& inOrder : ofFile)
            std::sort(inOrder.begin(), inOrder.end(), [](const auto* a, const auto* b) {
                return std::tuple(a->momentKey.isEmpty(), a->momentKey, a->id) <
                       std::tuple(b->momentKey.isEmpty(), b->momentKey, b->id);
            });
        if (rank < ofFile[Communication].size()) {
            const OpenWardLine* asking = ofFile[Communication][rank];
            if (file == Communication) return find(Communication, asking->id);
            return asking->twin != 0 ? find(LogBook, asking->twin) : -1;
        }
        return rank < ofFile[file].size() ? find(file, ofFile[file][rank]->id) : -1;
    }

    // The line's row of `file`: its sure row; else, for the log book, the twin of its own
    // communication-file row where it gives way to it, or its own row; else the twin of its own
    // row of the other file; else, when it owns neither, by the rule by slip. None for a file it
    // stamped no row of.
    int rowOf(const ChargedLine& line, WardFile file) const {
        if (!line.keptNone() && line.kept[file].toLongLong() == 0) return -1;
        if (line.keptNone() || lostEveryRow(line)) return rowBySlip(line, file);
        if (const int sure = sureRow(line, file); sure >= 0) return sure;
        const int anchor = ownRow(line, otherFile(file));
        if (file == LogBook && anchor >= 0) {
            if (givesWay.contains(line.requestNum)) return givesWay.value(line.requestNum);
            if (const int own = ownRow(line, LogBook); own >= 0) return own;
        }
        return anchor >= 0 ? twinOf(line, anchor) : -1;
    }

    QList<SlipRow> rows;
    QHash<QString, int> place;  // by file and row number: the place in `rows`
    QList<ChargedLine> lines;
    QHash<int, int> twins;  // by place in `rows`: the twin's among the unsettled rows
    // The lines whose log-book row is their own communication-file row's twin instead, by
    // request line: that twin's place in `rows`.
    QHash<qint64, int> givesWay;
};

RecordSet requestLineWardRows(Connection& c, const ProcedureArguments& args) {
    const RecordSet line =
        c.open(QStringLiteral(R"(
        SELECT TRIM(COALESCE(RefNum, '')) AS Slip, TRIM(COALESCE(IDNum, '')) AS IdNum,
               TRIM(COALESCE(ItemID, '')) AS Item, requestnum
          FROM CLINICAL_AREA.tbPulmoMaster WHERE requestnum = :RequestNum)"),
               QVariantMap{{QStringLiteral("RequestNum"), args.trimmed("RequestNum")}});
    if (line.isEmpty() || line.text("Slip").isEmpty())
        return RecordSet(
            {QStringLiteral("Side"), QStringLiteral("NurseLineID"), QStringLiteral("RecordStatus")},
            {});
    return ChargedSlip(c, line).rowsOf(line.value("requestnum").toLongLong());
}

// Ward lines as the pairing reads them, each with its twin in the other file (Side 'N' or 'L',
// NurseLineID, RequestKey, QuantityKey, DateKey, MomentKey, TwinLineID, NULL when none).
// `Lines` "PENDING": the department's pending lines of the admission `IdNum`, those of one request
// when a `RequestKey` is given; "ALL": every line of the request `RequestKey`, whoever asked it
// and whatever its status, each department's askings paired with their own rows first
// (askingsOfRequest).
RecordSet pairedWardLinesProcedure(Connection& c, const ProcedureArguments& args) {
    const QString which = args.trimmed("Lines");
    const QString idNum = args.trimmed("IdNum");
    const QString requestKey = args.text("RequestKey");
    QList<OpenWardLine> lines;
    if (which == QLatin1String("PENDING"))
        lines = requestKey.isEmpty() ? pendingWardLines(c, idNum)
                                     : pendingLinesOfRequest(c, idNum, requestKey);
    else if (which == QLatin1String("ALL") && !requestKey.isEmpty())
        lines = askingsOfRequest(c, requestKey);
    else
        throw db::DbError(QStringLiteral("The ward's lines are paired PENDING, or ALL of one "
                                         "request, not %1.")
                              .arg(which));
    QVector<QVector<QVariant>> rows;
    for (const OpenWardLine& line : lines)
        rows.append({line.logBook ? QStringLiteral("L") : QStringLiteral("N"), line.id,
                     line.requestKey, line.quantityKey, line.dateKey, line.momentKey,
                     line.twin != 0 ? QVariant(line.twin) : QVariant()});
    return RecordSet(
        {QStringLiteral("Side"), QStringLiteral("NurseLineID"), QStringLiteral("RequestKey"),
         QStringLiteral("QuantityKey"), QStringLiteral("DateKey"), QStringLiteral("MomentKey"),
         QStringLiteral("TwinLineID")},
        rows);
}

const ProcedureRegistration wardRequestPairsRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {"RequestNum"},
                requestLineWardRows);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"),
                {"IdNum", "Lines", "RequestKey"}, pairedWardLinesProcedure);
});

}  // namespace
}  // namespace hospitaldb
