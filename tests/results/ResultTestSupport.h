#pragma once

#include <QString>
#include <QVariant>

#include "app/platform/database/Connection.h"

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

}  // namespace resulttest
