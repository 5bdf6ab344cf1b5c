// The ward's rows a request line of the department stands for once it is charged, and the
// pairing of the two files' open lines for the windows that revoke them. Before the charge, the
// two request files are paired by one rule (WardPairing.h); the charge stamps a line's
// communication-file row and its log-book twin with the charge slip (referencenum) and keeps
// their numbers on the request line, so from then on an asking's rows are the rows it stamped.
#include "hospitaldb/procedures/Registration.h"
#include "hospitaldb/procedures/WardPairing.h"

namespace hospitaldb {
namespace {

// The row of one file a request line charged since the program keeps them stamped: the row it
// names (:Kept), only while it still carries the line's slip, admission and item, whatever its
// status now.
const char* const kKeptRowOfFile = R"(
    SELECT '{side}' AS Side, F.NurseLineID, TRIM(COALESCE(F.RecordStatus, '')) AS RecordStatus
      FROM STATION.{table} F
     WHERE F.NurseLineID = :Kept AND TRIM(F.referencenum) = :Slip AND :Slip <> ''
       AND TRIM(F.IdNum) = :IdNum AND TRIM(F.ItemID) = :Item)";

// A line charged before the program kept them: the row of one file that the request line
// `requestnum` stamped: of the file's rows carrying the line's slip, admission, request number and
// item (each without its blanks, a NULL number as ''; the admission and item read through the
// index of the trimmed numbers), whatever their status now, those of the line's quantity first,
// each in the order the ward wrote them, the one at the line's rank among the slip's request
// lines of the same admission, number, item and quantity ({rank}). So two lines of one item on one
// slip each find their own row however the other was resulted or cancelled, and a request number
// asked again on another slip never reaches the first asking's rows. RecordStatus is the row's
// status without blanks. {unkept} narrows the rows further.
const char* const kRowBySlipOfFile = R"(
    SELECT '{side}' AS Side, F.NurseLineID, TRIM(COALESCE(F.RecordStatus, '')) AS RecordStatus
      FROM STATION.{table} F
     WHERE TRIM(F.referencenum) = :Slip AND :Slip <> ''
       AND TRIM(F.IdNum) = :IdNum AND TRIM(COALESCE(F.RequestNum, '')) = :Nurse
       AND TRIM(F.ItemID) = :Item {unkept}
     ORDER BY COALESCE(CAST(F.Quantity AS REAL) = :Quantity, 0) DESC, F.NurseLineID
     LIMIT 1 OFFSET {rank})";

// A kept row no longer there as it was stamped (the ward's program wrote it again under another
// number, or deleted it): the line's row of that file is looked for by the rule by slip above, as
// for a line charged before the program kept them, among the rows no other line of the slip
// keeps, at the line's rank among the slip's lines of the same admission, number, item and
// quantity whose kept rows of that file are gone too.
const char* const kRowNoOtherLineKeeps = R"(
       AND NOT EXISTS (SELECT 1 FROM CLINICAL_AREA.tbPulmoMaster O
                        WHERE O.{kept} = F.NurseLineID AND TRIM(O.RefNum) = :Slip
                          AND TRIM(O.IDNum) = :IdNum AND TRIM(O.ItemID) = :Item
                          AND O.requestnum <> :RequestNum))";
const char* const kRankAmongLinesWithoutTheirRows = R"((
        SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster O
         WHERE TRIM(O.RefNum) = :Slip AND TRIM(O.IDNum) = :IdNum
           AND TRIM(COALESCE(O.NurseRequestNum, '')) = :Nurse AND TRIM(O.ItemID) = :Item
           AND CAST(O.Quantity AS REAL) IS :Quantity AND O.requestnum < :RequestNum
           AND COALESCE(O.{kept}, 0) <> 0
           AND NOT EXISTS (SELECT 1 FROM STATION.{table} K
                            WHERE K.NurseLineID = O.{kept} AND TRIM(K.referencenum) = :Slip
                              AND TRIM(K.IdNum) = :IdNum AND TRIM(K.ItemID) = :Item)))";

// The two files as a request line names them: the communication file ('N') and the log book
// ('L'), each with the request line's column of its kept row.
struct WardFile {
    const char* side;
    const char* table;
    const char* keptColumn;  // of CLINICAL_AREA.tbPulmoMaster
    const char* keptValue;   // its value as the request line is read below
};
constexpr WardFile kWardFiles[] = {
    {"N", "tbNurseCommunicationFile", "WardCommunicationLineID", "Communication"},
    {"L", "tbNurseLogBook", "WardLogBookLineID", "LogBook"}};

// A statement above made for one file: its {side}, {table} and {kept} column.
QString ofFile(QString statement, const WardFile& file) {
    return statement.replace(QLatin1String("{side}"), QLatin1String(file.side))
        .replace(QLatin1String("{table}"), QLatin1String(file.table))
        .replace(QLatin1String("{kept}"), QLatin1String(file.keptColumn));
}

RecordSet requestLineWardRows(Connection& c, const ProcedureArguments& args) {
    const RecordSet line =
        c.open(QStringLiteral(R"(
        SELECT TRIM(COALESCE(M.RefNum, '')) AS Slip, TRIM(COALESCE(M.IDNum, '')) AS IdNum,
               TRIM(COALESCE(M.NurseRequestNum, '')) AS Nurse,
               TRIM(COALESCE(M.ItemID, '')) AS Item, CAST(M.Quantity AS REAL) AS Quantity,
               M.WardCommunicationLineID AS Communication, M.WardLogBookLineID AS LogBook,
               (SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster O
                 WHERE TRIM(O.RefNum) = TRIM(M.RefNum)
                   AND TRIM(COALESCE(O.NurseRequestNum, '')) = TRIM(COALESCE(M.NurseRequestNum, ''))
                   AND TRIM(O.ItemID) = TRIM(M.ItemID) AND TRIM(O.IDNum) = TRIM(M.IDNum)
                   AND CAST(O.Quantity AS REAL) IS CAST(M.Quantity AS REAL)
                   AND O.requestnum < M.requestnum) AS Rank, M.requestnum AS RequestNum
          FROM CLINICAL_AREA.tbPulmoMaster M WHERE M.requestnum = :RequestNum)"),
               QVariantMap{{QStringLiteral("RequestNum"), args.trimmed("RequestNum")}});
    if (line.isEmpty()) return {};
    QVariantMap binds;
    const bool kept = !line.value("Communication").isNull() || !line.value("LogBook").isNull();
    for (const char* column : {"Slip", "IdNum", "Item"})
        binds.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
    if (!kept) {
        for (const char* column : {"Nurse", "Quantity", "Rank"})
            binds.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
        const QString rowBySlip = QString::fromLatin1(kRowBySlipOfFile)
                                      .replace(QLatin1String("{unkept}"), QString())
                                      .replace(QLatin1String("{rank}"), QLatin1String(":Rank"));
        return c.open(QStringLiteral("SELECT * FROM (%1) UNION ALL SELECT * FROM (%2)")
                          .arg(ofFile(rowBySlip, kWardFiles[0]), ofFile(rowBySlip, kWardFiles[1])),
                      binds);
    }
    const QString lostRowBySlip =
        QString::fromLatin1(kRowBySlipOfFile)
            .replace(QLatin1String("{unkept}"), QLatin1String(kRowNoOtherLineKeeps))
            .replace(QLatin1String("{rank}"), QLatin1String(kRankAmongLinesWithoutTheirRows));
    QVector<QVector<QVariant>> rows;
    for (const WardFile& file : kWardFiles) {
        const QVariant keptRow = line.value(QLatin1String(file.keptValue));
        if (keptRow.toLongLong() == 0) continue;  // the line stamped no row of this file
        QVariantMap keptBinds = binds;
        keptBinds.insert(QStringLiteral("Kept"), keptRow);
        RecordSet found = c.open(ofFile(QString::fromLatin1(kKeptRowOfFile), file), keptBinds);
        if (found.isEmpty()) {
            QVariantMap lostBinds = binds;
            for (const char* column : {"Nurse", "Quantity", "RequestNum"})
                lostBinds.insert(QString::fromLatin1(column),
                                 line.value(QString::fromLatin1(column)));
            found = c.open(ofFile(lostRowBySlip, file), lostBinds);
        }
        rows += found.rows();
    }
    return RecordSet(
        {QStringLiteral("Side"), QStringLiteral("NurseLineID"), QStringLiteral("RecordStatus")},
        rows);
}

// Ward lines of one admission as the pairing reads them, each with its twin in the other file
// (Side 'N' or 'L', NurseLineID, RequestKey, QuantityKey, DateKey, TwinLineID, NULL when none).
// `Lines` "PENDING": the department's pending lines, those of one request when a `RequestKey` is
// given; "ALL": every line of the request `RequestKey`, whatever its status.
RecordSet pairedWardLines(Connection& c, const ProcedureArguments& args) {
    const QString which = args.trimmed("Lines");
    const QString idNum = args.trimmed("IdNum");
    const QString requestKey = args.text("RequestKey");
    QList<OpenWardLine> lines;
    if (which == QLatin1String("PENDING"))
        lines = requestKey.isEmpty() ? pendingWardLines(c, idNum)
                                     : pendingLinesOfRequest(c, idNum, requestKey);
    else if (which == QLatin1String("ALL") && !requestKey.isEmpty())
        lines = everyLineOfRequest(c, idNum, requestKey);
    else
        throw db::DbError(QStringLiteral("The ward's lines are paired PENDING, or ALL of one "
                                         "request, not %1.")
                              .arg(which));
    QVector<QVector<QVariant>> rows;
    for (const OpenWardLine& line : lines)
        rows.append({line.logBook ? QStringLiteral("L") : QStringLiteral("N"), line.id,
                     line.requestKey, line.quantityKey, line.dateKey,
                     line.twin != 0 ? QVariant(line.twin) : QVariant()});
    return RecordSet(
        {QStringLiteral("Side"), QStringLiteral("NurseLineID"), QStringLiteral("RequestKey"),
         QStringLiteral("QuantityKey"), QStringLiteral("DateKey"), QStringLiteral("TwinLineID")},
        rows);
}

const ProcedureRegistration wardRequestPairsRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {"RequestNum"},
                requestLineWardRows);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"),
                {"IdNum", "Lines", "RequestKey"}, pairedWardLines);
});

}  // namespace
}  // namespace hospitaldb
