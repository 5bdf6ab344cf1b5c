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
    QString Sex;  // "M" or "F"
    QDate BirthDate;
    QString CivilStatus;  // "0".."5"
    QString Age;          // whole years, computed from the birth date
};

// Corrections to a registered walk-in patient, as the update window sends them.
struct WalkInCorrection {
    QString HospNum;  // the walk-in number; not changed
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QDate BirthDate;  // invalid: no birth date known
    QString Age;
    QString Sex;  // "M", "F", or "" when none is chosen
    QString CivilStatus;
    QString Address1;
    QString Address2;
    QString ZipCode;
};

// Why a birth date typed for a walk-in patient cannot be taken, empty when it can: a
// date after `today` or before 1900 is no patient's birth date.
QString birthDateRefusal(const QDate& birthDate, const QDate& today);
// The age the department gives a birth date, in whole years.
QString ageFromBirthDate(const QDate& birthDate);

// Draws the counter's next number once: the counter's prefix followed by its number plus
// one (no leading zeros). The counter advances whether or not a walk-in patient already
// has the number. Runs inside the caller's transaction. Raises db::DbError when the
// counter has no usable last number.
QString DrawWalkInNumber(db::Connection& connection);

// Draws the next free walk-in number: drawn again while a walk-in patient already has
// the number. Runs inside the caller's transaction, so a rolled-back registration gives
// the numbers back. Raises db::DbError when the counter has no usable last number.
QString NextWalkInNumber(db::Connection& connection);

// The registrations and the update store names without leading or trailing blanks, so
// that a search for "SMITH" finds the patient typed as " SMITH ".

// Registers the patient under the next free walk-in number in one transaction and
// returns the number. On any failure nothing is kept and db::DbError is raised.
QString registerWalkInPatient(db::Connection& connection, const WalkInPatient& patient);

// The older walk-in entry's registration: one draw, through RADIOLOGY.sp_nucaddcashpatient,
// in one transaction. A drawn number that is already a walk-in patient is sent as such
// (flag "1"), which the procedure refuses: the other patient's record is never
// overwritten, db::DbError is raised and nothing is kept, the counter included.
QString registerWalkInPatientWithOneDraw(db::Connection& connection, const WalkInPatient& patient);

// Rewrites the walk-in patient's record and writes the audit line "UPDATE WALK-IN FILE "
// for department `deptCode`, both in one transaction. On any failure nothing is kept and
// db::DbError is raised.
void updateWalkInPatient(db::Connection& connection, const QString& deptCode,
                         const WalkInCorrection& correction);
