#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include "ward/SupplyRequestLines.h"

namespace db {
class Connection;
}

// One save of the ward supply request window: the accepted patient and the complete
// lines, in grid order.
struct SupplyRequest {
    SupplyRequestMode mode = SupplyRequestMode::Pharmacy;
    QString HospNum;
    QString IdNum;
    QString PatientType;   // "I" or "O", fixed when the patient was accepted
    QString DoctorCode;    // the accepted patient's doctor, or empty
    QString EmployeeCode;  // the requesting user
    QString DeptCode;      // the requesting department, "PA"
    QString LocationCode;  // pharmacy: "196" at QLB, else empty
    QList<SupplyLine> lines;
};

// The values of one requested line in the order the nursing station's writer takes them:
// 25 for the pharmacy, 22 for the central supply.
QVariantList requestedLineValues(const SupplyRequest& request, const SupplyLine& line,
                                 const QDateTime& requestedAt);

// Writes every line to both request files with one server time and, for the pharmacy,
// the audit line, in one transaction. On any failure nothing is kept and db::DbError is
// raised.
void saveSupplyRequest(db::Connection& connection, const SupplyRequest& request);
