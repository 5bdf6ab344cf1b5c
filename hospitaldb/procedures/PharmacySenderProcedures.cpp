// The pharmacy request sender: its reference counter ("PH" + n) and its two writers of a
// requested medicine line, one per request file of the nursing station.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// One row, ChargeSlip: the pharmacy reference number drawn for one line. The draw advances
// the counter in the same statement, inside the caller's transaction, so two workstations
// never share a number and a rolled-back send gives its numbers back.
RecordSet drawPharmacyReference(Connection& c, const ProcedureArguments&) {
    RecordSet drawn = c.open(QStringLiteral(R"(
        UPDATE CLINICAL_AREA.tbPulmoCounters SET NextValue = NextValue + 1
         WHERE CounterID = 'PHREF' RETURNING NextValue - 1 AS ChargeSlip)"));
    if (drawn.recordCount() != 1 || drawn.value(0).isNull())
        throw db::DbError(QStringLiteral("The pharmacy reference counter has no number."));
    return drawn;
}

// The draw already advanced the counter.
RecordSet nothing(Connection&, const ProcedureArguments&) { return {}; }

// A requested line needs its patient, its item, its reference and a quantity that is a
// number above zero.
QVariantMap checkedLine(const ProcedureArguments& args) {
    if (args.trimmed("IdNum").isEmpty() || args.trimmed("ItemID").isEmpty() ||
        args.trimmed("RefNum").isEmpty())
        throw db::DbError(
            QStringLiteral("A pharmacy request line needs its patient, item and reference."));
    const double quantity = args.number("Quantity").value_or(0);
    if (quantity <= 0)
        throw db::DbError(
            QStringLiteral("The quantity of a pharmacy request line must be a "
                           "number above zero."));
    return {{QStringLiteral("HospNum"), args.trimmed("HospNum")},
            {QStringLiteral("IdNum"), args.trimmed("IdNum")},
            {QStringLiteral("PatientType"), args.trimmed("PatientType")},
            {QStringLiteral("ItemID"), args.trimmed("ItemID")},
            {QStringLiteral("Quantity"), quantity},
            {QStringLiteral("DosageID"), args.text("DosageID")},
            {QStringLiteral("UserID"), args.trimmed("UserID")},
            {QStringLiteral("RefNum"), args.trimmed("RefNum")},
            {QStringLiteral("Remarks"), args.text("Remarks")},
            {QStringLiteral("GenericFlag"), args.trimmed("GenericFlag")}};
}

// Adds the pending line to the nurse-communication file under a new station request number.
RecordSet addNurseCommunication(Connection& c, const ProcedureArguments& args) {
    QVariantMap binds = checkedLine(args);
    binds.insert(QStringLiteral("DoctorID"), args.trimmed("DoctorID"));
    binds.insert(QStringLiteral("RequestDate"), nowText(c));
    db::Transaction transaction(c);
    const RecordSet drawn = c.open(QStringLiteral(R"(
        UPDATE STATION.tbNurseRequestNum SET NextValue = NextValue + 1 RETURNING NextValue - 1 AS RequestNum)"));
    if (drawn.isEmpty()) throw db::DbError(QStringLiteral("The nurse request counter has no row."));
    binds.insert(QStringLiteral("RequestNum"), drawn.text("RequestNum"));
    c.execute(QStringLiteral(R"(
        INSERT INTO STATION.tbNurseCommunicationFile
            (HospNum, IdNum, PatientType, ItemID, Quantity, DosageID, RequestDate, DepartmentID,
             RevenueID, DoctorID, UserID, Remarks, RequestingDeptID, ChargeFlag, GenericFlag,
             RequestNum, referencenum, RecordStatus)
        VALUES (:HospNum, :IdNum, :PatientType, :ItemID, :Quantity, :DosageID, :RequestDate, 'PH',
                'PH', :DoctorID, :UserID, :Remarks, 'PA', 'Y', :GenericFlag, :RequestNum, :RefNum, ''))"),
              binds);
    transaction.commit();
    return {};
}

// Adds the log-book line of the communication-file line just written for the same admission
// and reference, under its request number.
RecordSet addNurseLogBook(Connection& c, const ProcedureArguments& args) {
    QVariantMap binds = checkedLine(args);
    const RecordSet line = c.open(QStringLiteral(R"(
        SELECT RequestNum, RequestDate, DoctorID FROM STATION.vwNurseCommunicationLines
         WHERE IdNum = :IdNum AND referencenum = :RefNum AND ServingDepartment = 'PH'
         ORDER BY NurseLineID DESC LIMIT 1)"),
                                  QVariantMap{{QStringLiteral("IdNum"), binds.value("IdNum")},
                                              {QStringLiteral("RefNum"), binds.value("RefNum")}});
    if (line.isEmpty())
        throw db::DbError(QStringLiteral("The pharmacy request %1 is not in the nurse "
                                         "communication file.")
                              .arg(binds.value("RefNum").toString()));
    binds.insert(QStringLiteral("RequestNum"), line.text("RequestNum"));
    binds.insert(QStringLiteral("RequestDate"), line.text("RequestDate"));
    binds.insert(QStringLiteral("DoctorID"), line.text("DoctorID"));
    binds.insert(QStringLiteral("Description"), args.text("Description"));
    c.execute(QStringLiteral(R"(
        INSERT INTO STATION.tbNurseLogBook
            (HospNum, IdNum, PatientType, ItemID, Quantity, DosageID, RequestDate, DepartmentID,
             RevenueID, DoctorID, UserID, Remarks, Description, RequestingDeptID, ChargeFlag,
             GenericFlag, RequestNum, referencenum, RecordStatus)
        VALUES (:HospNum, :IdNum, :PatientType, :ItemID, :Quantity, :DosageID, :RequestDate, 'PH',
                'PH', :DoctorID, :UserID, :Remarks, :Description, 'PA', 'Y', :GenericFlag,
                :RequestNum, :RefNum, ''))"),
              binds);
    return {};
}

const ProcedureRegistration pharmacySenderProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmogetphrefnum"), {}, drawPharmacyReference);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmophincrefnum"), {}, nothing);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmophaddnursecommunication"),
                {"HospNum", "IdNum", "PatientType", "ItemID", "Quantity", "DosageID", "DoctorID",
                 "UserID", "RefNum", "Remarks", "GenericFlag"},
                addNurseCommunication);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmophaddnurselogbook"),
                {"HospNum", "IdNum", "PatientType", "ItemID", "Quantity", "DosageID", "UserID",
                 "RefNum", "Remarks", "GenericFlag", "Description"},
                addNurseLogBook);
});

}  // namespace
}  // namespace hospitaldb
