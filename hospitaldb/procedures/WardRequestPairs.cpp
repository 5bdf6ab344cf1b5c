// The ward's rows a request line of the department stands for once it is charged, and the
// pairing of the two files' open lines for the windows that revoke them. Before the charge, the
// two request files are paired by one rule (WardPairing.h); the charge stamps a line's
// communication-file row and its log-book twin with the charge slip (referencenum) and keeps
// their numbers on the request line, so from then on an asking's rows are the rows it stamped.
#include <algorithm>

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

// The pairs of one admission's open ward lines (CommunicationLineID, LogBookLineID), open by
// `Letters`: "PA" the department's own requests, "PH" its lines to the pharmacy and the central
// supply.
RecordSet wardTwins(Connection& c, const ProcedureArguments& args) {
    const QString letters = args.trimmed("Letters");
    if (letters != QLatin1String("PA") && letters != QLatin1String("PH"))
        throw db::DbError(
            QStringLiteral("The ward's lines are paired by the letters PA or PH, not %1.")
                .arg(letters));
    QVector<QVector<QVariant>> rows;
    const QHash<qint64, qint64> twins = wardTwinsOfAdmission(c, args.trimmed("IdNum"), letters);
    for (auto pair = twins.cbegin(); pair != twins.cend(); ++pair)
        rows.append({pair.key(), pair.value()});
    std::sort(rows.begin(), rows.end(), [](const QVector<QVariant>& a, const QVector<QVariant>& b) {
        return a[0].toLongLong() < b[0].toLongLong();
    });
    return RecordSet({QStringLiteral("CommunicationLineID"), QStringLiteral("LogBookLineID")},
                     rows);
}

const ProcedureRegistration wardRequestPairsRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {"RequestNum"},
                requestLineWardRows);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoWardTwins"), {"IdNum", "Letters"}, wardTwins);
});

}  // namespace
}  // namespace hospitaldb
