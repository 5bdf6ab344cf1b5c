#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

// The department's ledger of one admission or registration: ZORLedger.rpt over the rows
// CLINICAL_AREA.spPulmo_Ledger prepares for the printing employee, its heading filled by
// named parameters.

// The picked patient the ledger is printed for, kind included: "I" an in-patient's
// admission, "O" an out-patient's registration. Dates and times are stored texts.
struct LedgerPatient {
    QString kind;
    QString IdNumber, HospitalNumber;
    QString LastName, FirstName, MiddleName;
    QString HouseStreet, Barangay, Town, Province;
    QString AccountNum, Company;
    QString RoomID;  // "OP" for an out-patient
    QString AdmDate, AdmTime, DcrDate, DcrTime;
};

// Reads the patient's heading of the ledger; an empty IdNumber when the number is unknown.
LedgerPatient readLedgerPatient(db::Connection& connection, const QString& kind,
                                const QString& idNumber);

// The values of the ledger's named parameters, names upper-cased, in the template's order;
// dates and times in the forms the program prints them.
struct LedgerHeading {
    QString hospital, address, employeeCode;
};
QList<QPair<QString, QString>> ledgerParameters(const LedgerPatient& patient,
                                                const LedgerHeading& heading);

// Prepares the ledger's rows for the employee (nothing is read back).
void prepareDepartmentLedger(db::Connection& connection, const LedgerPatient& patient,
                             const QString& deptCode, const QString& employeeCode);

// Opens ZORLedger.rpt as the program's open report: its tables on CLINICAL_AREA, every
// parameter field whose upper-cased name is listed given its value, the others left without
// one. False, after telling the user, when the template cannot be opened.
bool openDepartmentLedger(const QList<QPair<QString, QString>>& parameters);
