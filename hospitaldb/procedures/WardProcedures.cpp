// The department's medicine and supply requests to the pharmacy and the central supply:
// the nursing station's writer of a requested line and the department's status list of
// its lines.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/BlankTrim.h"

namespace hospitaldb {
namespace {

// The 25 values of a requested line, in the order the request windows send them. The
// central-supply window sends the first 22.
const QStringList kRequestedLineArguments = {
    QStringLiteral("HospNum"),          QStringLiteral("IdNum"),      QStringLiteral("PatientType"),
    QStringLiteral("ItemID"),           QStringLiteral("Amount"),     QStringLiteral("Quantity"),
    QStringLiteral("DosageID"),         QStringLiteral("Extra8"),     QStringLiteral("RequestDate"),
    QStringLiteral("DepartmentID"),     QStringLiteral("DoctorID"),   QStringLiteral("Extra12"),
    QStringLiteral("UserID"),           QStringLiteral("Remarks"),    QStringLiteral("Description"),
    QStringLiteral("RequestingDeptID"), QStringLiteral("ChargeFlag"), QStringLiteral("GenericFlag"),
    QStringLiteral("Extra19"),          QStringLiteral("Extra20"),    QStringLiteral("Extra21"),
    QStringLiteral("Extra22"),          QStringLiteral("Extra23"),    QStringLiteral("Extra24"),
    QStringLiteral("LocationID")};

// Adds one pending line to each request file under one new request number drawn from the
// station's counter (inside the caller's transaction). Only 22 or 25 values are a line.
RecordSet appendNurseLogBook(Connection& c, const ProcedureArguments& args) {
    const qsizetype count = args.values().size();
    if (count != 22 && count != 25)
        throw db::DbError(
            QStringLiteral("A requested line has 22 or 25 values, not %1.").arg(count));
    if (args.trimmed("IdNum").isEmpty() || args.trimmed("ItemID").isEmpty())
        throw db::DbError(QStringLiteral("A requested line needs its patient and its item."));
    const QDateTime requested = args.value("RequestDate").toDateTime();
    if (!requested.isValid())
        throw db::DbError(QStringLiteral("A requested line needs its request date and time."));

    db::Transaction transaction(c);
    const RecordSet drawn = c.open(QStringLiteral(R"(
        UPDATE STATION.tbNurseRequestNum SET NextValue = NextValue + 1 RETURNING NextValue - 1 AS RequestNum)"));
    if (drawn.isEmpty()) throw db::DbError(QStringLiteral("The nurse request counter has no row."));
    const QString requestNum = drawn.text("RequestNum");

    QVariantMap binds;
    for (const QString& name : kRequestedLineArguments) binds.insert(name, args.value(name));
    binds.insert(QStringLiteral("RequestDate"), db::isoDateTime(requested));
    binds.insert(QStringLiteral("HospNum"), args.trimmed("HospNum"));
    binds.insert(QStringLiteral("IdNum"), args.trimmed("IdNum"));
    binds.insert(QStringLiteral("Amount"), args.money("Amount").toDouble());
    binds.insert(QStringLiteral("Quantity"), numberOrNull(args, "Quantity"));
    binds.insert(QStringLiteral("Extra22"), args.value("Extra22").isNull()
                                                ? QVariant()
                                                : QVariant(args.value("Extra22").toInt()));
    binds.insert(QStringLiteral("RequestNum"), requestNum);
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"}) {
        c.execute(QStringLiteral(R"(
            INSERT INTO STATION.%1
                (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, DosageID, Extra8, RequestDate,
                 DepartmentID, RevenueID, DoctorID, Extra12, UserID, Remarks, Description, RequestingDeptID,
                 ChargeFlag, GenericFlag, Extra19, Extra20, Extra21, Extra22, Extra23, Extra24, LocationID,
                 RequestNum, RecordStatus)
            VALUES (:HospNum, :IdNum, :PatientType, :ItemID, :Amount, :Quantity, :DosageID, :Extra8, :RequestDate,
                    :DepartmentID, :DepartmentID, :DoctorID, :Extra12, :UserID, :Remarks, :Description,
                    :RequestingDeptID, :ChargeFlag, :GenericFlag, :Extra19, :Extra20, :Extra21, :Extra22, :Extra23,
                    :Extra24, :LocationID, :RequestNum, ''))")
                      .arg(QString::fromLatin1(file)),
                  binds);
    }
    transaction.commit();
    return {};
}

// The department's lines to the pharmacy and the central supply, newest first by the moment
// their request date names, whatever form it is written in (a date the program cannot read
// last). The text: "" lists all, else an admission (registration) number or the start of a
// last name. Each line's status is its letter read without blanks (RecordStatus) and what
// that letter means to the pharmacy (PharmacyStatus: "PENDING", "PROCESSED" or "REVOKED");
// NurseLineID names the line's row, the one a revocation changes.
RecordSet pharmacyStatus(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT %1 AS PatientName, N.RequestDate, N.ItemID,
               COALESCE(I.ItemName, G.GenericName, N.Description) AS ItemName, N.Description AS ItemDesc,
               N.Quantity, N.Amount, N.Remarks, N.RequestNum AS Requestnum, N.referencenum,
               N.StatusLetter AS RecordStatus, N.PharmacyStatus, N.IdNum AS IDNum, N.HospNum,
               N.NurseLineID
          FROM STATION.vwPharmacyRequestCommunication N
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = N.HospNum
          LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = N.ItemID
          LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = N.ItemID
         WHERE N.RequestingDepartment = 'PA' AND N.ServingDepartment IN ('PH', 'CS')
           AND (COALESCE(:Text, '') = '' OR %3 = :Text OR %2)
         ORDER BY READ_MOMENT(N.RequestDate) DESC NULLS LAST, N.NurseLineID DESC)")
                      .arg(fullNameOrSql(QStringLiteral("M"), QStringLiteral("N.HospNum")),
                           startsWithText(QStringLiteral("M.LastName"), QStringLiteral(":Text")),
                           db::trimmedSql(QStringLiteral("N.IdNum"))),
                  QVariantMap{{QStringLiteral("Text"), args.trimmed("Text")}});
}

const ProcedureRegistration wardProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("STATION.Nurse_AppendNurseLogBook"), kRequestedLineArguments,
                appendNurseLogBook);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_PHStatus"), {"Text"}, pharmacyStatus);
});

}  // namespace
}  // namespace hospitaldb
