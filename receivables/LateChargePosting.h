#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/ui/CellRefusal.h"

namespace db {
class Connection;
}

// One grid line of a late charge, cells as the window shows them.
struct LateChargeLine {
    QString DeptID;  // revenue code, compared exactly
    QString Code;
    QString Description;
    QString Quantity;
    QString Amount;
};

// A late charge as the receivable entry window hands it to the posting: the billed
// patient's header boxes, the requesting doctor and the grid's lines in grid order.
struct LateCharge {
    QString HospNum;
    QString IdNum;  // admission number (digits) or out-patient registration number
    QString Room;
    QString DoctorID;  // "0": a doctor typed by name
    QString DoctorName;
    QString EmployeeCode;
    QString DeptCode;
    QList<LateChargeLine> lines;
};

struct PostedLateCharge {
    QString SlipNumber;
    QDateTime PostingTime;
    int linesPosted = 0;
};

// The lines that are posted and printed: those above the first line without a code.
QList<LateChargeLine> postedLateChargeLines(const QList<LateChargeLine>& lines);

// "I" for an admission number, "O" for a registration number: the heart station's patient
// kind. The department's own lines are posted as 'O' whatever the kind.
QString lateChargePatientKind(const QString& idNum);

// Why the late charge cannot be posted, the first reason found, with the refused cell when a
// line is refused; empty when it can. Checked before the transaction begins, so a refused
// charge draws no number.
CellRefusal lateChargeRefusal(const LateCharge& charge);

// Posts the late charge in one transaction: the server time, the slip number, per line a
// request number and its lines by revenue code ("PA" request and bill line, "MD" the
// doctor's-fee bill line, "HK" the heart station's request and bill line, "HM", "HP", "HN"
// the heart station's request line), then the billing module's mark on the account. Writes
// no audit line. Raises db::DbError for a refused charge or any failure; nothing is kept
// then, numbers included.
PostedLateCharge postLateCharge(db::Connection& connection, const LateCharge& charge);

// The slip print buffer for a posted late charge: this run's lines emptied, then one line
// per posted line, in one transaction.
void fillLateChargeSlip(db::Connection& connection, const QString& employeeCode,
                        const QList<LateChargeLine>& lines);

// The six values of the late-charge slip template: slip number, patient number,
// department, user, hospital name and address.
QVariantList lateChargeSlipParameters(const QString& slipNumber, const QString& idNum,
                                      const QString& deptCode, const QString& employeeCode,
                                      const QString& company, const QString& address);
