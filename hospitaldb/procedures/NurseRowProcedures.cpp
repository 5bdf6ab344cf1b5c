// The nursing station's rows of one requested item, in the ward's two request files.
// Posting a charge, saving a result and cancelling a request each stamp the first row
// these return (UPDATE ... WHERE NurseLineID = ?, inside the caller's transaction).
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// Mode "0": rows still pending (any status but X, W, R, 1, C); mode "1": rows the
// department processed or resulted (X, W). The patient type is not compared: its letter
// differs between callers. An empty nurse request number matches nothing.
db::ProcedureCatalog::Body nurseRows(const char* table) {
    return [file = QString::fromLatin1(table)](Connection& c, const ProcedureArguments& args) {
        const QString status =
            args.trimmed("Mode") == QLatin1String("0")
                ? QStringLiteral("COALESCE(RecordStatus, '') NOT IN ('X', 'W', 'R', '1', 'C')")
                : QStringLiteral("RecordStatus IN ('X', 'W')");
        return c.open(QStringLiteral(R"(
            SELECT NurseLineID, IdNum, RequestNum, ItemID, DepartmentID, RevenueID, RecordStatus,
                   referencenum
              FROM STATION.%1
             WHERE TRIM(IdNum) = :IdNum AND TRIM(RequestNum) = :RequestNum AND :RequestNum <> ''
               AND TRIM(ItemID) = :ItemID AND (DepartmentID = :Dept OR RevenueID = :Dept)
               AND %2
             ORDER BY RequestDate, NurseLineID)")
                          .arg(file, status),
                      QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")},
                                  {QStringLiteral("RequestNum"), args.trimmed("NurseRequestNum")},
                                  {QStringLiteral("ItemID"), args.trimmed("ItemID")},
                                  {QStringLiteral("Dept"), args.trimmed("Department")}});
    };
}

const ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmochecknursecommunicationfile"),
                {"Mode", "PatientType", "Department", "ItemID", "IdNum", "NurseRequestNum"},
                nurseRows("tbNurseCommunicationFile"));
    // The log book's arguments come in another order.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmochecknurselogbook"),
                {"Mode", "PatientType", "IdNum", "Department", "ItemID", "NurseRequestNum"},
                nurseRows("tbNurseLogBook"));
});

}  // namespace
}  // namespace hospitaldb
