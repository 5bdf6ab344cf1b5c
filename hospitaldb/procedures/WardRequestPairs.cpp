// The ward's rows a request line of the department stands for once it is charged. Before the
// charge, the two request files are paired by the views of the station's schema
// (STATION.vwPendingWardTwins); the charge stamps a line's communication-file row and its
// log-book twin with the charge slip (referencenum), so from then on an asking's rows are the
// rows carrying its slip, whatever its request number holds.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// The row of one file that the request line `requestnum` stamped: of the file's rows carrying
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
    for (const char* column : {"Slip", "IdNum", "Nurse", "Item", "Quantity", "Rank"})
        binds.insert(QString::fromLatin1(column), line.value(QString::fromLatin1(column)));
    return c.open(
        QStringLiteral("SELECT * FROM (%1) UNION ALL SELECT * FROM (%2)")
            .arg(QString::fromLatin1(kOwnRowOfFile)
                     .arg(QStringLiteral("N"), QStringLiteral("tbNurseCommunicationFile")),
                 QString::fromLatin1(kOwnRowOfFile)
                     .arg(QStringLiteral("L"), QStringLiteral("tbNurseLogBook"))),
        binds);
}

const ProcedureRegistration wardRequestPairsRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {"RequestNum"},
                requestLineWardRows);
});

}  // namespace
}  // namespace hospitaldb
