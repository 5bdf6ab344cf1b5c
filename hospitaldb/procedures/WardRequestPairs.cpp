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

namespace hospitaldb {
namespace {

enum WardFile { Communication = 0, LogBook = 1 };
constexpr WardFile kWardFiles[] = {Communication, LogBook};

// A request line of the slip as it was charged: the rows it kept of each file (NULL for a line
// charged before the program kept them, 0 for none stamped).
struct ChargedLine {
    qint64 requestNum = 0;
    QString nurse;  // its nurse request number, trimmed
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
class ChargedSlip {
public:
    ChargedSlip(Connection& c, const RecordSet& line) {
        const QVariantMap key{{QStringLiteral("Slip"), line.value("Slip")},
                              {QStringLiteral("IdNum"), line.value("IdNum")},
                              {QStringLiteral("Item"), line.value("Item")}};
        for (RecordSet rs = c.open(QStringLiteral(R"(
                 SELECT Side, NurseLineID, RequestKey, QuantityKey, DateKey, KeyRequestNum,
                        TRIM(COALESCE(RecordStatus, '')) AS RecordStatus
                   FROM STATION.vwWardLines
                  WHERE KeySlip = :Slip AND KeyIdNum = :IdNum AND KeyItem = :Item)"),
                                   key);
             !rs.eof(); rs.moveNext()) {
            const OpenWardLine read = readWardLine(rs);
            place.insert(placeKey(read.logBook, read.id), int(rows.size()));
            rows.append({read, rs.text(5), rs.text(6)});
        }
        for (RecordSet rs = c.open(QStringLiteral(R"(
                 SELECT requestnum, TRIM(COALESCE(NurseRequestNum, '')),
                        WardCommunicationLineID, WardLogBookLineID
                   FROM CLINICAL_AREA.tbPulmoMaster
                  WHERE TRIM(RefNum) = :Slip AND TRIM(IDNum) = :IdNum AND TRIM(ItemID) = :Item
                  ORDER BY requestnum)"),
                                   key);
             !rs.eof(); rs.moveNext())
            lines.append({rs.value(0).toLongLong(), rs.text(1), {rs.value(2), rs.value(3)}});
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

    // The row of `file` the line kept, while it is still the line's: it carries the line's slip,
    // admission and item, and the log book's the moment of the line's asking, that of the
    // communication-file row the line kept when that one is still there. -1 when none.
    int keptRow(const ChargedLine& line, WardFile file) const {
        if (line.kept[file].toLongLong() == 0) return -1;
        const int row = find(file, line.kept[file]);
        if (row < 0 || file == Communication) return row;
        const int asking = keptRow(line, Communication);
        if (asking >= 0 && !momentsAgree(rows[asking].line.dateKey, rows[row].line.dateKey))
            return -1;
        return row;
    }

    // The rows other lines of the slip than `line` still keep: never another line's.
    QSet<int> keptByOthers(const ChargedLine& line) const {
        QSet<int> kept;
        for (const ChargedLine& other : lines)
            if (other.requestNum != line.requestNum)
                for (const WardFile file : kWardFiles)
                    if (const int row = keptRow(other, file); row >= 0) kept.insert(row);
        return kept;
    }

    // The slip's rows but `excluded` (those of `nurse` alone when one is given), paired.
    QList<OpenWardLine> pairedRows(const QSet<int>& excluded, const QString* nurse) const {
        QList<OpenWardLine> paired;
        for (int row = 0; row < rows.size(); ++row)
            if (!excluded.contains(row) && (!nurse || rows[row].nurse == *nurse))
                paired.append(rows[row].line);
        pairWardLines(paired);
        return paired;
    }

    // The twin of the row `anchor` among the slip's rows no other line keeps; -1 when none.
    int twinOf(const ChargedLine& line, int anchor) const {
        for (const OpenWardLine& row : pairedRows(keptByOthers(line), nullptr))
            if (row.logBook == rows[anchor].line.logBook && row.id == rows[anchor].line.id)
                return row.twin != 0 ? find(row.logBook ? Communication : LogBook, row.twin) : -1;
        return -1;
    }

    // Whether the line keeps no row of either file any more (or never kept them: a line
    // charged before the program kept them), though it stamped one.
    bool lostEveryRow(const ChargedLine& line) const {
        if (line.keptNone()) return true;
        bool stamped = false;
        for (const WardFile file : kWardFiles) {
            if (keptRow(line, file) >= 0) return false;
            stamped = stamped || line.kept[file].toLongLong() != 0;
        }
        return stamped;
    }

    // The rule by slip, for a line that keeps neither row: of the slip's rows of its request
    // number that no other line keeps, each file's in request date, then row order, the
    // communication-file row at the line's rank among the slip's lines of that number that keep
    // neither row, and its twin among them. The quantity charged takes no part: one the user
    // typed over the asked one never moves the line onto another asking's rows.
    int rowBySlip(const ChargedLine& line, WardFile file) const {
        int rank = 0;
        for (const ChargedLine& other : lines)
            if (other.requestNum < line.requestNum && other.nurse == line.nurse &&
                lostEveryRow(other))
                ++rank;
        const QList<OpenWardLine> paired = pairedRows(keptByOthers(line), &line.nurse);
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

    // The line's row of `file`: the row it kept while that is still its own; else the twin of its
    // own row of the other file among the slip's rows; else, when it keeps neither, by the rule
    // by slip. None for a file it stamped no row of.
    int rowOf(const ChargedLine& line, WardFile file) const {
        if (!line.keptNone() && line.kept[file].toLongLong() == 0) return -1;
        if (const int kept = keptRow(line, file); kept >= 0) return kept;
        const WardFile other = file == Communication ? LogBook : Communication;
        if (const int anchor = keptRow(line, other); anchor >= 0) return twinOf(line, anchor);
        return rowBySlip(line, file);
    }

    QList<SlipRow> rows;
    QHash<QString, int> place;  // by file and row number: the place in `rows`
    QList<ChargedLine> lines;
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
// when a `RequestKey` is given; "ALL": every line of the request `RequestKey` that the department
// asked another department for, whatever its status.
RecordSet pairedWardLinesProcedure(Connection& c, const ProcedureArguments& args) {
    const QString which = args.trimmed("Lines");
    const QString idNum = args.trimmed("IdNum");
    const QString requestKey = args.text("RequestKey");
    QList<OpenWardLine> lines;
    if (which == QLatin1String("PENDING"))
        lines = requestKey.isEmpty() ? pendingWardLines(c, idNum)
                                     : pendingLinesOfRequest(c, idNum, requestKey);
    else if (which == QLatin1String("ALL") && !requestKey.isEmpty())
        lines = departmentsLinesOfRequest(c, requestKey);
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
