#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

// The billed patients late charges are posted to, read on the user's connection. Database
// errors raise db::DbError to the caller's action.

// The positions of the billed-patient search's result columns.
namespace BilledPatientColumn {
enum : int {
    HospNum = 0,
    IdNum = 1,
    LastName = 2,
    FirstName = 3,
    MiddleName = 4,
    Room = 5,
    AdmDate = 6,
    DcrDate = 7,
    Sex = 10,
    BirthDate = 11,
    Age = 12,
    Count = 19
};
}

// One listed patient, each value trimmed and the dates as "MM/dd/yyyy", as the receivable
// entry window takes it.
struct BilledPatient {
    QString HospNum;
    QString IdNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Room;
    QString AdmDate;
    QString BirthDate;
    QString Age;  // as listed; "0", empty or no number means "not known"
    QString Sex;  // "M" or "F"
};

// The patients whose bills are made, matching an admission or registration number or a
// last-name prefix.
db::RecordSet searchBilledPatients(db::Connection& connection, const QString& text);

// The listed row as a patient; Sex is "M" only for an upper-case "M".
BilledPatient billedPatientFromRow(const QVector<QVariant>& row);

// True for an admission number (a number), false for an out-patient registration number.
bool isAdmissionNumber(const QString& idNum);

// Whether an admission or registration still takes late charges: a flag of 0 closes it,
// any other value or none keeps it open; a number that is not found takes none.
enum class LateChargeAccount { Open, Closed, NotFound };
LateChargeAccount lateChargeAccount(db::Connection& connection, const QString& idNum);

// The age shown for a listed patient: the listed age when it is a number other than 0,
// else the laboratory's age of the birth date, "0" when it has none.
QString billedPatientAge(db::Connection& connection, const BilledPatient& patient);

// True when the patient's master record marks a senior citizen (the flag 1).
bool Is_SeniorCitizen(db::Connection& connection, const QString& hospNum);

// The revenue codes the late-charge grid offers: those the department uses that a late
// charge posts, in the revenue master's order.
QStringList lateChargeDepartments(db::Connection& connection);
