#pragma once

#include <QString>
#include <QVariant>

#include "platform/database/Connection.h"
#include "results/ResultRecord.h"

// Small readers of the demo hospital's request lines and nurse rows for the result tests.
namespace resulttest {

inline QString status(db::Connection& c, int requestNum) {
    return c
        .open(QStringLiteral("SELECT requeststatus FROM CLINICAL_AREA.tbPulmoMaster WHERE "
                             "requestnum = ?"),
              {requestNum})
        .text(0);
}

inline void setStatus(db::Connection& c, int requestNum, const QString& status) {
    c.execute(QStringLiteral(
                  "UPDATE CLINICAL_AREA.tbPulmoMaster SET requeststatus = ? WHERE requestnum = ?"),
              {status, requestNum});
}

inline int resultRows(db::Connection& c, int requestNum) {
    return c
        .open(QStringLiteral("SELECT (SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoResult WHERE "
                             "requestnum = ?) + (SELECT COUNT(*) FROM "
                             "CLINICAL_AREA.tbPulmoResultEntry WHERE requestnum = ?)"),
              {requestNum, requestNum})
        .value(0)
        .toInt();
}

// RecordStatus of the nurse row of a request file for an admission and nurse request number.
inline QString nurseStatus(db::Connection& c, const QString& file, const QString& idNum,
                           const QString& nurseRequest) {
    return c
        .open(QStringLiteral("SELECT RecordStatus FROM STATION.%1 WHERE IdNum = ? AND "
                             "RequestNum = ? AND DepartmentID = 'PA'")
                  .arg(file),
              {idNum, nurseRequest})
        .text(0);
}

// A ward request charged by the department and waiting for its result: the STAT ABG of
// admission 260002 (nurse request 50011), request 951 on slip C4997PA, with its nurse
// communication and log-book rows as posting leaves them ("X").
inline void addChargedWardRequest(db::Connection& c) {
    c.execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
        "DoctorID, PatientType, RefNum, UserID, NurseRequestNum, Quantity, LineFlag, RevenueID, "
        "StatFlag, DoctorName, transdate, requeststatus) VALUES (951, '100002', '260002', 'P003', "
        "1980.00, 'D003', 'I', 'C4997PA', 'PA001', '50011', 1.00, '0', 'PA', 'Y', "
        "'TAN, ROBERTO CHUA', '2026-12-13 06:30:00', 'X')"));
    for (const char* file : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        c.execute(QStringLiteral(
                      "INSERT INTO STATION.%1 (HospNum, IdNum, PatientType, ItemID, Amount, "
                      "Quantity, RequestDate, DepartmentID, RevenueID, DoctorID, RequestingDeptID, "
                      "StationID, RequestNum, RequestCode, referencenum, RecordStatus, processby, "
                      "processdate) VALUES ('100002', '260002', 'I', 'P003', 1980.00, 1.00, "
                      "'2026-12-13 06:05:00', 'PA', 'PA', 'D003', 'ICU', 'ICU', '50011', '02', "
                      "'C4997PA', 'X', 'PA001', '2026-12-13 06:30:00')")
                      .arg(QLatin1String(file)));
}

// A new result of the request line `requestNum` (item `itemCode` of the patient), its
// values 0 to 14, charged on 2026-12-10 and resulted on 2026-12-14 at 08:15.
inline results::ResultToSave newResult(const QString& hospNum, const QString& idNum,
                                       const QString& requestNum, const QString& itemCode) {
    results::ResultToSave r;
    r.hospNum = hospNum;
    r.idNum = idNum;
    r.requestNum = requestNum;
    r.itemCode = itemCode;
    r.transDate = QDateTime(QDate(2026, 12, 10), QTime(14, 2, 10));
    r.resultDate = QDateTime(QDate(2026, 12, 14), QTime(8, 15));
    r.patientType = QStringLiteral("I");
    r.doctorCode = QStringLiteral("D002");
    r.interpretation = QStringLiteral("Normal.");
    for (int i = 0; i < 15; ++i) r.entryValues << QString::number(i);
    r.entryValues << QStringLiteral("D001") << QStringLiteral("PA001")
                  << QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    return r;
}

}  // namespace resulttest
