// The ward request inbox and the discharge-notice clearing: the ward nurses' requests
// addressed to the department, their print flag and revocation, the discharge notices and
// the department's clearing of them.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "hospitaldb/procedures/WardPairing.h"
#include "platform/database/BlankTrim.h"

namespace hospitaldb {
namespace {

// One row per admission and request code of the pending ward requests, oldest first. The
// inbox reads the 14 columns by position: 0 IdNum, 1 PatientName, 2 HospNum, 3 RoomID,
// 4 DoctorName, 5 RequestDate, 6 Remarks, 7 RequestingNurse, 8 PatientType, 9 RequestCode,
// 10 ItemCount, 11 StationID, 12 PrintedFlag ("P" when every line's form was printed),
// 13 PriorityFlag ("Y" when any line is flagged or STAT). The texts of the request, its
// request date as stored among them, are those of its first line: the earliest by the moment
// its request date names (READ_MOMENT, whatever form the ward wrote it in; a date the program
// cannot read after every other), then the first written. Requests come in the order of their
// first lines' moments (the earliest of each), a request none of whose dates can be read last.
// A request is its admission number and request code, each read without the blanks around it,
// as charge entry, the print flag and the revocation find it.
RecordSet wardRequests(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        WITH Pending AS (
            SELECT N.*, %2 AS GroupIdNum, %3 AS GroupCode,
                   ROW_NUMBER() OVER (PARTITION BY %2, %3
                                      ORDER BY READ_MOMENT(N.RequestDate) NULLS LAST,
                                               N.NurseLineID) AS LineOrder
              FROM STATION.vwPendingNurseCommunication N
             WHERE N.ServingDepartment = 'PA'),
        Requests AS (
            SELECT GroupIdNum AS IdNum, GroupCode, COUNT(*) AS ItemCount,
                   MIN(TRIM(COALESCE(PrintedFlag, '')) = 'P') AS AllPrinted,
                   MAX(TRIM(COALESCE(PriorityFlag, '')) = 'Y'
                       OR UPPER(TRIM(COALESCE(Type, ''))) = 'STAT') AS Urgent
              FROM Pending GROUP BY GroupIdNum, GroupCode)
        SELECT R.IdNum, %1 AS PatientName, F.HospNum, COALESCE(P.RoomID, '') AS RoomID,
               COALESCE(F.DoctorName, '') AS DoctorName, F.RequestDate,
               COALESCE(F.Remarks, '') AS Remarks, COALESCE(F.RequestingNurse, '') AS RequestingNurse,
               F.PatientType, R.GroupCode AS RequestCode, R.ItemCount,
               COALESCE(F.StationID, '') AS StationID,
               CASE WHEN R.AllPrinted THEN 'P' ELSE '' END AS PrintedFlag,
               CASE WHEN R.Urgent THEN 'Y' ELSE '' END AS PriorityFlag
          FROM Requests R
          JOIN Pending F ON F.GroupIdNum = R.IdNum AND F.GroupCode = R.GroupCode AND F.LineOrder = 1
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = F.HospNum
          LEFT JOIN PATIENT_DATA.tbPatient P ON P.IdNum = R.IdNum
         ORDER BY READ_MOMENT(F.RequestDate) NULLS LAST, R.IdNum, R.GroupCode)")
                      .arg(fullNameOrSql(QStringLiteral("M"), QStringLiteral("F.HospNum")),
                           db::trimmedSql(QStringLiteral("N.IdNum")),
                           db::trimmedSql(QStringLiteral("COALESCE(N.RequestCode, '')"))));
}

// Sets `assignment` on the admission's pending ward lines to the department that `match`
// selects (a condition on the pending lines read as W: STATION.vwWaitingWardLines) and on their
// pending log-book twins by the pairing of the two files (WardPairing.h): each asking's own rows,
// never another asking's pending row of the same request. Answers the number of
// communication-file lines changed.
int updatePendingWardLines(Connection& c, const QString& assignment, const QString& match,
                           const QVariantMap& binds) {
    const RecordSet chosen = c.open(
        QStringLiteral(
            "SELECT W.NurseLineID FROM STATION.vwWaitingWardLines W "
            "WHERE W.Side = 'N' AND W.ServingDepartment = 'PA' AND W.KeyIdNum = :IdNum AND %1")
            .arg(match),
        binds);
    if (chosen.isEmpty()) return 0;
    QHash<qint64, qint64> twins;
    for (const OpenWardLine& line :
         pendingWardLines(c, binds.value(QStringLiteral("IdNum")).toString()))
        if (!line.logBook) twins.insert(line.id, line.twin);
    const auto assign = [&](const QString& table, qint64 lineID) {
        c.execute(QStringLiteral("UPDATE STATION.%1 SET %2 WHERE NurseLineID = :Line")
                      .arg(table, assignment),
                  QVariantMap{{QStringLiteral("Line"), lineID}});
    };
    for (const QVector<QVariant>& row : chosen.rows()) {
        const qint64 line = row[0].toLongLong();
        if (const qint64 twin = twins.value(line)) assign(QStringLiteral("tbNurseLogBook"), twin);
        assign(QStringLiteral("tbNurseCommunicationFile"), line);
    }
    return int(chosen.recordCount());
}

// Marks the admission's pending ward requests (only those of request code "00", for a
// recognized request) printed in both request files, in one transaction.
void markPrinted(Connection& c, const ProcedureArguments& args, bool recognizedOnly) {
    const QString match =
        recognizedOnly ? QStringLiteral("W.KeyRequestCode = '00'") : QStringLiteral("1 = 1");
    db::Transaction transaction(c);
    updatePendingWardLines(c, QStringLiteral("PrintedFlag = 'P'"), match,
                           QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
    transaction.commit();
}

RecordSet savePrinted(Connection& c, const ProcedureArguments& args) {
    markPrinted(c, args, false);
    return {};
}

RecordSet savePrintedRecognized(Connection& c, const ProcedureArguments& args) {
    markPrinted(c, args, true);
    return {};
}

// Revokes the admission's pending ward request of that request code in both files. A
// request that is no longer pending (charged or revoked meanwhile) raises: nothing is
// revoked and the caller's audit line is not written.
RecordSet revokeNurseRequest(Connection& c, const ProcedureArguments& args) {
    const QVariantMap binds{{QStringLiteral("IdNum"), args.trimmed("IdNum")},
                            {QStringLiteral("RequestCode"), args.trimmed("RequestCode")}};
    db::Transaction transaction(c);
    const int revoked =
        updatePendingWardLines(c, QStringLiteral("RecordStatus = 'R'"),
                               QStringLiteral("W.KeyRequestCode = :RequestCode"), binds);
    if (revoked == 0)
        throw db::DbError(QStringLiteral("The request of admission %1 is no longer pending; "
                                         "nothing was revoked.")
                              .arg(args.trimmed("IdNum")));
    transaction.commit();
    return {};
}

// The admission's ward requests to the department that are still pending: any row means
// the patient cannot be cleared for discharge yet. The admission and the department are read as
// the inbox reads them.
RecordSet pendingRequestsOfPatient(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT N.RequestNum, N.ItemID FROM STATION.vwWaitingWardLines W
          JOIN STATION.tbNurseCommunicationFile N ON N.NurseLineID = W.NurseLineID
         WHERE W.Side = 'N' AND W.KeyIdNum = :IdNum AND W.ServingDepartment = :DeptCode
         ORDER BY N.NurseLineID)"),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")},
                              {QStringLiteral("DeptCode"), args.trimmed("DeptCode").toUpper()}});
}

// The notices not yet cleared, and those cleared today (so the list shows what was just
// done), by notice time. ClearDate is NULL while not cleared.
RecordSet dischargeNotices(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        SELECT %1 AS PatientName, COALESCE(P.RoomID, '') AS RoomID, D.IdNum AS IDNum,
               D.DischargeNurse, D.NoticeDate, NULLIF(TRIM(COALESCE(D.PAClearDate, '')), '') AS ClearDate
          FROM STATION.tbNurseDischargeNotice D
          LEFT JOIN PATIENT_DATA.tbPatient P ON P.IdNum = D.IdNum
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
         WHERE COALESCE(D.PAClearDate, '') = '' OR substr(D.PAClearDate, 1, 10) = :Today
         ORDER BY D.NoticeDate, D.IdNum)")
                      .arg(fullNameOrSql(QStringLiteral("M"), QStringLiteral("''"))),
                  QVariantMap{{QStringLiteral("Today"),
                               c.serverNow().date().toString(QStringLiteral("yyyy-MM-dd"))}});
}

// The notice of one admission with the patient's and the clearing's details.
RecordSet dischargeNoticeOfPatient(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT M.LastName, M.FirstName, M.MiddleName, P.HospNum, D.IdNum AS IDNum, P.AdmDate,
               P.RoomID, CASE WHEN Doc.DoctorID IS NULL THEN '' ELSE %1 END AS Doctor,
               D.NoticeDate, D.OrderedDate, D.DischargeNurse, D.Remarks,
               NULLIF(TRIM(COALESCE(D.PAClearBy, '')), '') AS UserID,
               NULLIF(TRIM(COALESCE(D.PAClearDate, '')), '') AS ClearDate,
               D.PAClearRemarks AS ClearRemarks
          FROM STATION.tbNurseDischargeNotice D
          LEFT JOIN PATIENT_DATA.tbPatient P ON P.IdNum = D.IdNum
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
          LEFT JOIN BUILD_FILE.tbcodoctor Doc ON Doc.DoctorID = P.AttendingDrID
         WHERE D.IdNum = :IdNum)")
                      .arg(fullNameSql(QStringLiteral("Doc"))),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

// Records the department's clearing of a notice. Refused, with nothing changed, for an
// empty admission number, a notice that does not exist or is already cleared, and a
// patient who still has a pending request of the department at this moment.
RecordSet clearPatientForDischarge(Connection& c, const ProcedureArguments& args) {
    const QString idNum = args.trimmed("IdNum");
    if (idNum.isEmpty())
        throw db::DbError(QStringLiteral("No admission number was given; nobody was cleared."));
    const QVariantMap key{{QStringLiteral("IdNum"), idNum}};
    db::Transaction transaction(c);
    const RecordSet notice = c.open(QStringLiteral(R"(
        SELECT COALESCE(PAClearDate, '') AS Cleared FROM STATION.tbNurseDischargeNotice
         WHERE IdNum = :IdNum)"),
                                    key);
    if (notice.isEmpty())
        throw db::DbError(
            QStringLiteral("Admission %1 has no discharge notice; nobody was cleared.").arg(idNum));
    if (!notice.text(0).trimmed().isEmpty())
        throw db::DbError(QStringLiteral("Admission %1 was already cleared.").arg(idNum));
    const RecordSet pending = c.call(QStringLiteral("RADIOLOGY.spRadio_PendingRequestPatient"),
                                     {idNum, QStringLiteral("PA")});
    if (!pending.isEmpty())
        throw db::DbError(
            QStringLiteral("The patient still have pending requests. Please process "
                           "the requests before clearing the patient for "
                           "discharge."));
    c.execute(QStringLiteral(R"(
        UPDATE STATION.tbNurseDischargeNotice
           SET PAClearDate = :Now, PAClearBy = :EmployeeCode, PAClearRemarks = :Remarks
         WHERE IdNum = :IdNum)"),
              QVariantMap{{QStringLiteral("IdNum"), idNum},
                          {QStringLiteral("Now"), nowText(c)},
                          {QStringLiteral("EmployeeCode"), args.trimmed("EmployeeCode")},
                          {QStringLiteral("Remarks"), args.text("Remarks")}});
    transaction.commit();
    return {};
}

const ProcedureRegistration communicationProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmoCommunication"), {}, wardRequests);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoSavePrinted"), {"IdNum"}, savePrinted);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoSavePrinted_Recognize"), {"IdNum"},
                savePrintedRecognized);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_RevokeNurseRequest"),
                {"RequestCode", "IdNum"}, revokeNurseRequest);
    catalog.add(QStringLiteral("RADIOLOGY.spRadio_PendingRequestPatient"), {"IdNum", "DeptCode"},
                pendingRequestsOfPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmo_LoadDischargeNotice"), {}, dischargeNotices);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmo_LoadDischargeNoticePatient"), {"IdNum"},
                dischargeNoticeOfPatient);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmo_ClearPatientForDischarge"),
                {"IdNum", "EmployeeCode", "Remarks"}, clearPatientForDischarge);
});

}  // namespace
}  // namespace hospitaldb
