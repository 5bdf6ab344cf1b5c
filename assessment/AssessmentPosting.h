#pragma once

#include <QDate>
#include <QString>

#include "assessment/AssessmentLine.h"
#include "platform/ui/CellRefusal.h"

namespace db {
class Connection;
}

// A cash assessment as the entry window sends it: the patient, the requesting doctor and
// the grid's lines as shown.
struct CashAssessment {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString HospNum;  // the walk-in number for walk-in patients
    QString IdNum;    // "CASH", "T" + hospital number + "C", or the admission number
    QString DoctorID;
    QString DoctorName;
    QDate AssessDate;  // the workstation's date
    AssessmentLines lines;
};

// "LAST, FIRST MIDDLE", each part trimmed.
QString assessmentPatientName(const CashAssessment& assessment);

// Why the assessment cannot be stored, the first reason found; empty when it can. A refused
// line names the cell the cursor is put on (grid line counted from 1, column; -1: none).
struct AssessmentRefusal {
    QString text;
    int style = 0;  // MsgBox icon
    QString title;
    int line = 0;
    int column = -1;
    bool refused() const { return !text.isEmpty(); }
    CellRefusal cell() const { return {text, line, column}; }
};
AssessmentRefusal assessmentRefusal(const CashAssessment& assessment);

// Draws the next free assessment number, "PA" followed by the counter: the counter
// advances at every draw and numbers already in the cashier's assessments are skipped for
// good. Runs inside the caller's transaction, so a rolled-back save gives its numbers back.
// Raises db::DbError when the counter has no row.
QString NextAssessmentNumber(db::Connection& connection);

// Stores the assessment under the next free number in one transaction: every line with a
// code and the audit line "SAVE ASSESSMENT " + number. Returns the number. On any failure
// nothing is kept (the number included) and db::DbError is raised. The caller checks
// assessmentRefusal first; a refused assessment raises.
QString saveCashAssessment(db::Connection& connection, const QString& employeeCode,
                           const QString& deptCode, const CashAssessment& assessment);

// The slip print buffer of a first print: this run's lines emptied, then one line per grid
// line with a department (item key, description, quantity, routine price, amount).
void fillAssessmentSlip(db::Connection& connection, const QString& employeeCode,
                        const CashAssessment& assessment);

// The slip print buffer of a reprint: this run's lines emptied, then the lines stored with
// the assessment, and the audit line "REPRINT ASSESSMENT " + number, in one transaction.
void fillReprintSlip(db::Connection& connection, const QString& employeeCode,
                     const QString& deptCode, const QString& number);

// Revokes an assessment that is unpaid at this moment (one statement). Raises db::DbError
// "Entry is already Paid." or "Entry is already Revoked." when it is not.
void revokeCashAssessment(db::Connection& connection, const QString& number);
