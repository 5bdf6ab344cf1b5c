// The ward's rows a request line of the department stands for once it is charged, and the
// pairing of the two files' open lines for the windows that revoke them. Before the charge, the
// two request files are paired by one rule (WardPairing.h); the charge stamps a line's
// communication-file row and its log-book twin with the charge slip (referencenum) and keeps
// their numbers on the request line, so from then on an asking's rows are the rows it stamped.
#include "hospitaldb/procedures/Registration.h"
#include "hospitaldb/procedures/WardPairing.h"

namespace hospitaldb {
namespace {

// The rows a request line charged since the program keeps them stamped: the rows it names
// (:Communication, :LogBook), each only while it still carries the line's slip, admission and
// item, whatever its status now.
const char* const kKeptRowOfFile = R"(
    SELECT '%1' AS Side, F.NurseLineID, TRIM(COALESCE(F.RecordStatus, '')) AS RecordStatus
      FROM STATION.%2 F
     WHERE F.NurseLineID = :%3 AND TRIM(F.referencenum) = :Slip AND :Slip <> ''
       AND TRIM(F.IdNum) = :IdNum AND TRIM(F.ItemID) = :Item)";

// A line charged before the program kept them: the row of one file that the request line
// `requestnum` stamped: of the file's rows carrying
// the line's slip, admission, request number and item (each without its blanks, a NULL number
// as ''; the admission and item read through the index of the trimmed numbers),
// whatever their status now, those of the line's quantity first, each in the order the ward
// wrote them, the one at the line's rank among the slip's request lines of the same admission,
// number, item and quantity. So two lines of one item on one slip each find their own row
// however the other was resulted or cancelled, and a request number asked again on another
// slip never reaches the first asking's rows. RecordStatus is the row's status without blanks.
const char* const kOwnRowOfFile = R"(
    SELECT '%1' AS Side, F.NurseLineID, TRIM(COALESCE(F.RecordStatus, '')) AS RecordStatus
      FROM STATION.%2 F
     WHERE TRIM(F.referencenum) = :Slip AND :Slip <> ''
       AND TRIM(F.IdNum) = :IdNum AND TRIM(COALESCE(F.RequestNum, '')) = :Nurse
       AND TRIM(F.ItemID) = :Item
     ORDER BY COALESCE(CAST(F.Quantity AS REAL) = :Quantity, 0) DESC, F.NurseLineID
     LIMIT 1 OFFSET :Rank)";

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
                   AND O.requestnum < M.requestnum) AS Rank
          FROM CLINICAL_AREA.tbPulmoMaster M WHERE M.requestnum = :RequestNum)"),
               QVariantMap{{QStringLiteral("RequestNum"), args.trimmed("RequestNum")}});
    if (line.isEmpty()) return {};
    QVariantMap binds;
    const bool kept = !line.value("Communication").isNull() || !line.value("LogBook").isNull();
    for (const char* column : {"Slip", "IdNum", "Item"})
        binds.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
    if (kept) {
        for (const char* column : {"Communication", "LogBook"})
            binds.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
        return c.open(
            QStringLiteral("SELECT * FROM (%1) UNION ALL SELECT * FROM (%2)")
                .arg(QString::fromLatin1(kKeptRowOfFile)
                         .arg(QStringLiteral("N"), QStringLiteral("tbNurseCommunicationFile"),
                              QStringLiteral("Communication")),
                     QString::fromLatin1(kKeptRowOfFile)
                         .arg(QStringLiteral("L"), QStringLiteral("tbNurseLogBook"),
                              QStringLiteral("LogBook"))),
            binds);
    }
    for (const char* column : {"Nurse", "Quantity", "Rank"})
        binds.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
    return c.open(
        QStringLiteral("SELECT * FROM (%1) UNION ALL SELECT * FROM (%2)")
            .arg(QString::fromLatin1(kOwnRowOfFile)
                     .arg(QStringLiteral("N"), QStringLiteral("tbNurseCommunicationFile")),
                 QString::fromLatin1(kOwnRowOfFile)
                     .arg(QStringLiteral("L"), QStringLiteral("tbNurseLogBook"))),
        binds);
}

// One admission's open ward lines as the pairing reads them, each with its twin in the other
// file (Side 'N' or 'L', NurseLineID, RequestKey, QuantityKey, DateKey, TwinLineID, NULL when
// none), open by `Letters`: "PA" the department's own requests, "PH" its lines to the pharmacy
// and the central supply. Given a `RequestKey`, the department's pending lines of that request
// alone.
RecordSet openWardLinesOf(Connection& c, const ProcedureArguments& args) {
    const QString letters = args.trimmed("Letters");
    const QString requestKey = args.text("RequestKey");
    if (letters != QLatin1String("PA") && (letters != QLatin1String("PH") || !requestKey.isEmpty()))
        throw db::DbError(QStringLiteral("The ward's lines are paired by the letters PA or PH (a "
                                         "request's by PA), not %1.")
                              .arg(letters));
    const QList<OpenWardLine> lines =
        requestKey.isEmpty() ? openWardLines(c, args.trimmed("IdNum"), letters)
                             : pendingLinesOfRequest(c, args.trimmed("IdNum"), requestKey);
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
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoOpenWardLines"),
                {"IdNum", "Letters", "RequestKey"}, openWardLinesOf);
});

}  // namespace
}  // namespace hospitaldb
