// Late charges to billed patients: the heart station's request and bill lines, the billing
// module's mark of a late charge on a billed account, and the laboratory's age of a birth
// date that the billed-patient search shows.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

// Adds one heart station request line built from the arguments, stamped with the server's time and
// request status 'X'. Amount is bound as a double, and a Quantity that is not a number is stored
// as 0.
RecordSet heartRequest(Connection& c, const ProcedureArguments& a) {
    c.execute(QStringLiteral(R"(
        INSERT INTO CARDIO.tbHeartMaster
            (HospNum, IdNum, requestnum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID,
             NurseRequestNum, Extra11, Quantity, LineFlag, Extra14, Extra15, DoctorName, Extra17,
             Extra18, Extra19, RevenueID, StatFlag, transdate, requeststatus)
        VALUES (:HospNum, :IdNum, :RequestNum, :ItemID, :Amount, :DoctorID, :PatientType, :RefNum,
                :UserID, :NurseRequestNum, :Extra11, :Quantity, :LineFlag, :Extra14, :Extra15,
                :DoctorName, :Extra17, :Extra18, :Extra19, :RevenueID, :StatFlag, :Now, 'X'))"),
              {{"HospNum", a.text("HospNum")},
               {"IdNum", a.text("IdNum")},
               {"RequestNum", a.value("RequestNum")},
               {"ItemID", a.text("ItemID")},
               {"Amount", a.money("Amount").toDouble()},
               {"DoctorID", a.text("DoctorID")},
               {"PatientType", a.text("PatientType")},
               {"RefNum", a.text("RefNum")},
               {"UserID", a.text("UserID")},
               {"NurseRequestNum", a.text("NurseRequestNum")},
               {"Extra11", a.value("Extra11")},
               {"Quantity", a.number("Quantity").value_or(0)},
               {"LineFlag", a.text("LineFlag")},
               {"Extra14", a.value("Extra14")},
               {"Extra15", a.value("Extra15")},
               {"DoctorName", a.value("DoctorName")},
               {"Extra17", a.value("Extra17")},
               {"Extra18", a.value("Extra18")},
               {"Extra19", a.value("Extra19")},
               {"RevenueID", a.text("RevenueID")},
               {"StatFlag", a.value("StatFlag")},
               {"Now", nowText(c)}});
    // An empty record set tells the caller there is nothing to read back.
    return {};
}

RecordSet heartBill(Connection& c, const ProcedureArguments& a) {
    // Passes the arguments on whole, plus five extra values (three nulls, then the request's
    // DoctorID and DoctorName), and names CARDIO as the department the bill line belongs to.
    insertBillLine(c, a,
                   {QVariant(), QVariant(), QVariant(), a.value("DoctorID"), a.value("DoctorName")},
                   QStringLiteral("CARDIO"));
    return {};
}

// One row per account: the latest late charge posted to it.
RecordSet markReceivable(Connection& c, const ProcedureArguments& a) {
    // Spaces are trimmed first, so a number of only spaces is refused before anything is written.
    const QString number = a.trimmed("IdNum");
    if (number.isEmpty())
        throw db::DbError(
            QStringLiteral("A late charge needs the admission or registration number."));
    // The upsert keeps a single row per IdNum, which ON CONFLICT needs to be unique. A second mark
    // overwrites Flag and UpdatedAt, so the row always holds the latest charge.
    c.execute(QStringLiteral(R"(
        INSERT INTO BILLING.tbReceivableOtherInfo (IdNum, Flag, UpdatedAt)
        VALUES (:IdNum, :Flag, :Now)
        ON CONFLICT (IdNum) DO UPDATE SET Flag = excluded.Flag, UpdatedAt = excluded.UpdatedAt)"),
              {{"IdNum", number}, {"Flag", a.trimmed("Flag")}, {"Now", nowText(c)}});
    return {};
}

// Completed years on the server's today; no row when the text is not a date.
RecordSet ageOfBirthDate(Connection& c, const ProcedureArguments& a) {
    // Unreadable or empty text yields an invalid date.
    const QDate born = parseDateText(a.trimmed("BirthDate"));
    // WHERE 0 returns an empty result that still has its Age column, so the caller sees the same
    // shape either way.
    if (!born.isValid()) return c.open(QStringLiteral("SELECT NULL AS Age WHERE 0"));
    // Counts against the server's date, not the workstation's, so every client gets the same age
    // on the same day.
    return c.open(QStringLiteral("SELECT :Age AS Age"),
                  QVariantMap{{"Age", completedYears(born, c.serverNow().date())}});
}

// The static object runs while the program loads and adds these four entries to the shared
// catalogue instance.
const ProcedureRegistration receivableProceduresRegistration([](db::ProcedureCatalog& catalog) {
    // The name list is what the body reads through text(), value() and number().
    catalog.add(QStringLiteral("CARDIO.sp_hrtaddrequest"),
                {"HospNum",     "IdNum",     "RequestNum", "ItemID",          "Amount",  "DoctorID",
                 "PatientType", "RefNum",    "UserID",     "NurseRequestNum", "Extra11", "Quantity",
                 "LineFlag",    "Extra14",   "Extra15",    "DoctorName",      "Extra17", "Extra18",
                 "Extra19",     "RevenueID", "StatFlag"},
                heartRequest);
    // Names such as TransDate, FeeDeptID and BillClass are not read here. They reach
    // insertBillLine through the arguments heartBill passes on.
    catalog.add(QStringLiteral("CARDIO.sp_addbill"),
                {"PatientType", "IdNum", "TransDate", "RefNum", "ItemID", "Amount", "RevenueID",
                 "UserID", "Quantity", "FeeDeptID", "BillClass", "DoctorID", "DoctorName"},
                heartBill);
    // Only IdNum and Flag are taken; markReceivable supplies the time itself.
    catalog.add(QStringLiteral("BILLING.sp_Veln_UpdateReceivableOtherInfo"), {"IdNum", "Flag"},
                markReceivable);
    catalog.add(QStringLiteral("LABORATORY.Lab_GetAge"), {"BirthDate"}, ageOfBirthDate);
});

}  // namespace
}  // namespace hospitaldb
