// The posting records of the department: the request and charge-slip counters, request
// lines, bill lines, the department's nurse log-book lines and the look-ups of the ward's
// records that a posting stamps.
#include <QDateTime>

#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/BlankTrim.h"

namespace hospitaldb {
namespace {

// A counter is read and advanced by one statement, inside the caller's transaction when
// there is one: two workstations never draw the same number, and a posting that rolls back
// gives its numbers back.
RecordSet drawCounter(Connection& c, const QString& sql, const QString& counter) {
    // The UPDATE with RETURNING is run through open so that its returned row becomes the result
    // set. The statement hands back the value before the advance: a counter holding 42 returns 42
    // and stores 43, all in one statement.
    RecordSet drawn = c.open(sql);
    // A WHERE that matches no counter row returns no row, and one that matches several rows
    // returns one row per row advanced. A NULL counter gives a NULL value. Each of these cases is
    // refused rather than handing out a number.
    if (drawn.recordCount() != 1 || drawn.value(0).isNull())
        throw db::DbError(
            QStringLiteral("The %1 counter must hold exactly one number.").arg(counter));
    return drawn;
}

// The drawn number comes back in the column Requestnum. The procedure takes no arguments.
RecordSet drawRequestNumber(Connection& c, const ProcedureArguments&) {
    // Only the row whose CounterID is 'REQUEST' is advanced. Without that row, the draw fails in
    // the check above.
    return drawCounter(c, QStringLiteral(R"(
        UPDATE CLINICAL_AREA.tbPulmoCounters SET NextValue = NextValue + 1
         WHERE CounterID = 'REQUEST' RETURNING NextValue - 1 AS Requestnum)"),
                       QStringLiteral("request number"));
}

// The charge-slip number comes back in the column ChargeSlip.
RecordSet drawChargeSlip(Connection& c, const ProcedureArguments&) {
    // Every row of tbPulmoSlip with a non-NULL chargeslip is advanced. The draw is accepted only
    // when exactly one such row exists.
    return drawCounter(c, QStringLiteral(R"(
        UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = chargeslip + 1
         WHERE chargeslip IS NOT NULL RETURNING chargeslip - 1 AS ChargeSlip)"),
                       QStringLiteral("charge-slip (CLINICAL_AREA.tbPulmoSlip)"));
}

// The advance happened with the draw.
RecordSet nothing(Connection&, const ProcedureArguments&) { return {}; }

// The request line is stored with requeststatus 'X' and the connection's current time as
// transdate.
RecordSet addRequest(Connection& c, const ProcedureArguments& a) {
    // RequestNum and the Extra, StatFlag and DoctorName values are bound as they arrived. Amount
    // is converted from money to a double, and a missing Quantity becomes 0.
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoMaster
            (requestnum, HospNum, IDNum, ItemID, Amount, DoctorID, PatientType, RefNum, UserID,
             NurseRequestNum, Extra11, Quantity, LineFlag, RevenueID, StatFlag, Extra16, Extra17,
             DoctorName, transdate, requeststatus)
        VALUES (:RequestNum, :HospNum, :IdNum, :ItemID, :Amount, :DoctorID, :PatientType,
                :RefNum, :UserID, :NurseRequestNum, :Extra11, :Quantity, :LineFlag, :RevenueID,
                :StatFlag, :Extra16, :Extra17, :DoctorName, :Now, 'X'))"),
              {{"RequestNum", a.value("RequestNum")},
               {"HospNum", a.text("HospNum")},
               {"IdNum", a.text("IdNum")},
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
               {"RevenueID", a.text("RevenueID")},
               {"StatFlag", a.value("StatFlag")},
               {"Extra16", a.value("Extra16")},
               {"Extra17", a.value("Extra17")},
               {"DoctorName", a.value("DoctorName")},
               {"Now", nowText(c)}});
    return {};
}

// 12 values; 13: the markup percentage; 14: doctor code and name; 15: unit price, doctor
// code and name.
RecordSet addBill(Connection& c, const ProcedureArguments& a) {
    // The number of values decides what Value13 to Value15 mean. With 14 values, Value13 is the
    // doctor code and Value14 the name, while the markup and unit price stay NULL.
    const qsizetype count = a.values().size();
    QVariant markup, unitPrice, doctorID, doctorName;
    if (count == 13) {
        // A missing or unreadable markup is stored as 0.
        markup = a.number("Value13").value_or(0);
    } else if (count == 14) {
        doctorID = a.value("Value13");
        doctorName = a.value("Value14");
    } else if (count == 15) {
        unitPrice = a.money("Value13").toDouble();
        doctorID = a.value("Value14");
        doctorName = a.value("Value15");
    } else if (count != 12) {
        // Fewer than 12 or more than 15 values are refused before anything is written.
        throw db::DbError(QStringLiteral("A bill line takes 12 to 15 values, not %1.").arg(count));
    }
    // Fields the count did not set go to insertBillLine as NULL QVariants, together with the
    // RoomID argument.
    insertBillLine(c, a, {a.text("RoomID"), markup, unitPrice, doctorID, doctorName},
                   QStringLiteral("CLINICAL_AREA"));
    return {};
}

// The department's own exam line in the ward's log book, already charged ('X').
RecordSet addNurseLogBook(Connection& c, const ProcedureArguments& a) {
    // RequestDate and processdate take the same current time. The department code is written as
    // both DepartmentID and RevenueID, while RequestingDeptID is always 'PA'.
    c.execute(QStringLiteral(R"(
        INSERT INTO STATION.tbNurseLogBook
            (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, RequestDate, DepartmentID,
             RevenueID, UserID, Description, RequestingDeptID, RequestNum, referencenum,
             RecordStatus, processby, processdate)
        VALUES (:HospNum, :IdNum, :PatientType, :ItemID, :Amount, :Quantity, :Now, :Dept, :Dept,
                :UserID, :Description, 'PA', :RequestNum, :RefNum, 'X', :ProcessBy, :Now))"),
              {{"HospNum", a.text("HospNum")},
               {"IdNum", a.text("IdNum")},
               {"PatientType", a.text("PatientType")},
               {"ItemID", a.text("ItemID")},
               {"Amount", a.money("Amount").toDouble()},
               {"Quantity", a.number("Quantity").value_or(0)},
               {"Dept", a.text("DeptCode")},
               {"UserID", a.text("UserID")},
               {"Description", a.text("Description")},
               {"RequestNum", a.text("RequestNum")},
               {"RefNum", a.text("RefNum")},
               {"ProcessBy", a.text("ProcessBy")},
               {"Now", nowText(c)}});
    return {};
}

// The ward's rows of one requested item, oldest first. Mode "0": rows still pending (a
// posting charges them); mode "1": rows charged or resulted. An empty nurse request number
// matches nothing, so a line the user added never stamps an unrelated ward row. The serving
// department is read as every reader of the files reads it (the line views' ServingDepartment).
RecordSet wardRows(Connection& c, const QString& table, const ProcedureArguments& a) {
    // Any table name other than tbNurseLogBook is read through the communication file's views.
    const bool logBook = table == QLatin1String("tbNurseLogBook");
    // Mode is compared after trimming: only "1" selects charged or resulted rows ('X' or 'W',
    // status trimmed). Any other value, the empty one included, selects the rows the matching
    // pending view lists.
    const QString status = a.trimmed("Mode") == QLatin1String("1")
                               ? QStringLiteral("TRIM(COALESCE(F.RecordStatus, '')) IN ('X', 'W')")
                               : QStringLiteral(
                                     "EXISTS (SELECT 1 FROM STATION.%1 P WHERE P.NurseLineID = "
                                     "F.NurseLineID)")
                                     .arg(logBook ? QStringLiteral("vwPendingNurseLogBook")
                                                  : QStringLiteral("vwPendingNurseCommunication"));
    // The placeholders are filled in order: %1 is the lines view, %2 the status condition, and %3
    // to %5 the trimmed IdNum, RequestNum and ItemID columns. The bound values are trimmed too, so
    // stored blanks never stop a match. The department code is upper-cased before it is compared.
    return c.open(QStringLiteral(R"(
        SELECT NurseLineID, IdNum, RequestNum, ItemID, DepartmentID, RevenueID, RecordStatus,
               referencenum
          FROM STATION.%1 F
         WHERE %3 = :IdNum AND %4 = :RequestNum AND :RequestNum <> '' AND %5 = :ItemID
           AND (ServingDepartment = :Dept OR TRIM(RevenueID) = :Dept) AND %2
         ORDER BY NurseLineID)")
                      .arg(logBook ? QStringLiteral("vwNurseLogBookLines")
                                   : QStringLiteral("vwNurseCommunicationLines"),
                           status, db::trimmedSql(QStringLiteral("IdNum")),
                           db::trimmedSql(QStringLiteral("RequestNum")),
                           db::trimmedSql(QStringLiteral("ItemID"))),
                  {{"IdNum", a.trimmed("IdNum")},
                   {"RequestNum", a.trimmed("NurseRequestNum")},
                   {"ItemID", a.trimmed("ItemID")},
                   {"Dept", a.trimmed("DeptCode").toUpper()}});
}

// The communication file's rows of the requested item, pending or charged as Mode chooses.
RecordSet communicationFileRows(Connection& c, const ProcedureArguments& a) {
    // The rows are read through vwNurseCommunicationLines, and pending rows through
    // vwPendingNurseCommunication.
    return wardRows(c, QStringLiteral("tbNurseCommunicationFile"), a);
}

// The log book's rows of the requested item, pending or charged as Mode chooses.
RecordSet logBookRows(Connection& c, const ProcedureArguments& a) {
    // The rows are read through vwNurseLogBookLines, and pending rows through
    // vwPendingNurseLogBook.
    return wardRows(c, QStringLiteral("tbNurseLogBook"), a);
}

// Each argument list names the caller's values in the order they are sent. The handlers read them
// by these names.
const ProcedureRegistration chargePostingProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmogetrequestnum"), {}, drawRequestNumber);
    // The request counter was already advanced by the draw, so its increment call writes nothing.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoincrequestnum"), {}, nothing);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmogetrefnum"), {}, drawChargeSlip);
    // The charge slip was likewise advanced by its draw.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoincrefnum"), {}, nothing);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoaddrequest"),
                {"HospNum", "IdNum", "RequestNum", "ItemID", "Amount", "DoctorID", "PatientType",
                 "RefNum", "UserID", "NurseRequestNum", "Extra11", "Quantity", "LineFlag",
                 "RevenueID", "StatFlag", "Extra16", "Extra17", "DoctorName"},
                addRequest);
    // The fifteen names cover the longest form of the call. addBill tells the forms apart only by
    // how many values arrived.
    catalog.add(
        QStringLiteral("CLINICAL_AREA.sp_pulmoaddbill"),
        {"PatientType", "IdNum", "TransDate", "RefNum", "ItemID", "Amount", "RevenueID", "UserID",
         "Quantity", "FeeDeptID", "BillClass", "RoomID", "Value13", "Value14", "Value15"},
        addBill);
    // The arguments are named in the order the log-book call sends them, which differs from the
    // order of the insert's columns.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoaddnurselogbook"),
                {"HospNum", "IdNum", "ItemID", "Description", "Amount", "UserID", "ProcessBy",
                 "RefNum", "DeptCode", "PatientType", "RequestNum", "Quantity", "Extra13"},
                addNurseLogBook);
    // The two ward checks name the same six arguments in different orders, so each list must
    // follow its own caller.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmochecknursecommunicationfile"),
                {"Mode", "PatientType", "DeptCode", "ItemID", "IdNum", "NurseRequestNum"},
                communicationFileRows);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmochecknurselogbook"),
                {"Mode", "PatientType", "IdNum", "DeptCode", "ItemID", "NurseRequestNum"},
                logBookRows);
});

}  // namespace
}  // namespace hospitaldb
