// The census of admitted patients: the rows the two census reports print, prepared for
// one census date. "By station" and "all patients" keep their rows apart (CensusKind
// 'S' and 'A'), so the two reports never see each other's preparation.
#include <QDate>

#include "hospitaldb/procedures/Registration.h"

using db::Connection;
using db::RecordSet;

namespace {

// The census date arrives as a date, or as the text the report command formats
// ("yyyy/mm/dd"; the stored and the printed forms are accepted too).
QDate censusDate(const QVariantList& args) {
    const QVariant value = db::arg(args, 0);
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = db::argTrimmed(args, 0);
    for (const QString& format : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd"),
                                  QStringLiteral("MM/dd/yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid()) return date;
    }
    return QDate();
}

// Replaces the census rows of that kind and date with the patients in the hospital on
// that day: admitted on or before it and not discharged before it. The second argument
// is not used. Returns no rows.
RecordSet prepareCensus(Connection& c, const QVariantList& args, const QString& kind) {
    const QDate date = censusDate(args);
    if (!date.isValid())
        throw db::DbError(QStringLiteral("\"%1\" is not a census date.").arg(db::argText(args, 0)));
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));

    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCensusReport "
                             "WHERE CensusKind = ? AND CensusDate = ?"),
              {kind, day});
    c.execute(
        QStringLiteral(
            "INSERT INTO PATIENT_DATA.tbCensusReport (CensusKind, CensusDate, StationID, RoomID, "
            "IdNum, HospNum, PatientName, AdmDate, AttendingDr) "
            "SELECT ?, ?, COALESCE(R.StationID, ''), COALESCE(P.RoomID, ''), P.IdNum, P.HospNum, "
            "       COALESCE(M.LastName || ', ' || M.FirstName || COALESCE(' ' || "
            "NULLIF(M.MiddleName, ''), ''), P.HospNum), "
            "       P.AdmDate, "
            "       COALESCE(D.LastName || ', ' || D.FirstName || COALESCE(' ' || "
            "NULLIF(D.MiddleName, ''), ''), P.AttendingDrID, '') "
            "  FROM PATIENT_DATA.tbPatient P "
            "  LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
            "  LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
            "  LEFT JOIN BUILD_FILE.tbcodoctor D ON D.DoctorID = P.AttendingDrID "
            " WHERE date(P.AdmDate) <= ? "
            "   AND (COALESCE(P.DcrDate, '') = '' OR date(P.DcrDate) >= ?)"),
        {kind, day, day, day});
    t.commit();
    return {};
}

RecordSet censusByStation(Connection& c, const QVariantList& args) {
    return prepareCensus(c, args, QStringLiteral("S"));
}

RecordSet censusAllPatients(Connection& c, const QVariantList& args) {
    return prepareCensus(c, args, QStringLiteral("A"));
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), censusByStation);
    catalog.add(QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), censusAllPatients);
});

}  // namespace
