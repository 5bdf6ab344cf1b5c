#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// A new walk-in (cash) patient as the registration window sends it.
struct WalkInPatient {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString HouseStreet;
    QString Barangay;
    QString ZipCode;
    QString Sex;          // "M" or "F"
    QDate BirthDate;
    QString CivilStatus;  // "0".."5"
    QString Age;          // whole years, as typed or computed
};

// Draws the counter's next number once: the counter's prefix followed by its number plus
// one (no leading zeros). The counter advances whether or not a walk-in patient already
// has the number. Runs inside the caller's transaction. Raises db::DbError when the
// counter has no usable last number.
QString DrawWalkInNumber(db::Connection& connection);

// Draws the next free walk-in number: drawn again while a walk-in patient already has
// the number. Runs inside the caller's transaction, so a rolled-back registration gives
// the numbers back. Raises db::DbError when the counter has no usable last number.
QString NextWalkInNumber(db::Connection& connection);

// Registers the patient under the next free walk-in number in one transaction and
// returns the number. On any failure nothing is kept and db::DbError is raised.
QString registerWalkInPatient(db::Connection& connection, const WalkInPatient& patient);

// The older walk-in entry's registration: one draw, through RADIOLOGY.sp_nucaddcashpatient,
// in one transaction. A drawn number that is already a walk-in patient is sent as such
// (flag "1"), which the procedure refuses: the other patient's record is never
// overwritten, db::DbError is raised and nothing is kept, the counter included.
QString registerWalkInPatientWithOneDraw(db::Connection& connection, const WalkInPatient& patient);
