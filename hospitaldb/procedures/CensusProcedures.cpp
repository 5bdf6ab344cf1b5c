// The census of admitted patients: the rows the two census reports print, prepared for
// one census date. "By station" and "all patients" keep their rows apart (CensusKind
// 'S' and 'A'), so the two reports never see each other's preparation.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

const QStringList kCensusArguments = {QStringLiteral("CensusDate"), QStringLiteral("StationID")};

// Replaces the census rows of that kind and date with the patients in the hospital on
// that day: admitted on or before it and not discharged before it. The census date
// arrives as a date or as the text the report command formats ("yyyy/mm/dd"; the
// program's other date forms are accepted too). The station is not used. Returns no rows.
// The days are ranges on the stored date-times ("yyyy-MM-dd hh:mm:ss"), which the index on
// the discharge date serves.
RecordSet prepareCensus(Connection& c, const ProcedureArguments& args, const QString& kind) {
    const QDate date = args.date("CensusDate");
    if (!date.isValid())
        throw db::DbError(
            QStringLiteral("\"%1\" is not a census date.").arg(args.text("CensusDate")));
    const QVariantMap binds = {
        {QStringLiteral("Kind"), kind},
        {QStringLiteral("Day"), date.toString(QStringLiteral("yyyy-MM-dd"))}};
    QVariantMap selectBinds = binds;
    selectBinds.insert(QStringLiteral("DayAfter"),
                       date.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));

    db::Transaction t(c);
    c.execute(
        R"(DELETE FROM PATIENT_DATA.tbCensusReport WHERE CensusKind = :Kind AND CensusDate = :Day)",
        binds);
    c.execute(QStringLiteral(R"(
        INSERT INTO PATIENT_DATA.tbCensusReport (CensusKind, CensusDate, StationID, RoomID, IdNum, HospNum,
                                                 PatientName, AdmDate, AttendingDr)
        SELECT :Kind, :Day, COALESCE(R.StationID, ''), COALESCE(P.RoomID, ''), P.IdNum, P.HospNum,
               %1, P.AdmDate, %2
          FROM PATIENT_DATA.tbPatient P
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
          LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID
          LEFT JOIN BUILD_FILE.tbcodoctor D ON D.DoctorID = P.AttendingDrID
         WHERE P.AdmDate < :DayAfter
           AND (P.DcrDate IS NULL OR P.DcrDate = '' OR P.DcrDate >= :Day))")
                  .arg(fullNameOrSql(QStringLiteral("M"), QStringLiteral("P.HospNum")),
                       fullNameOrSql(QStringLiteral("D"),
                                     QStringLiteral("COALESCE(P.AttendingDrID, '')"))),
              selectBinds);
    t.commit();
    return {};
}

const ProcedureRegistration censusProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), kCensusArguments,
                [](Connection& c, const ProcedureArguments& a) {
                    return prepareCensus(c, a, QStringLiteral("S"));
                });
    catalog.add(QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), kCensusArguments,
                [](Connection& c, const ProcedureArguments& a) {
                    return prepareCensus(c, a, QStringLiteral("A"));
                });
});

}  // namespace
}  // namespace hospitaldb
