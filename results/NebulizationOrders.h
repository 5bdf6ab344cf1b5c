#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

// The nebulization table's columns by position.
namespace NebulizationColumn {
enum { IdNum, OrderDate, DoctorOrder, DateGiven, TimeGiven, Medicine, Remarks, UserID, Counter };
}

// One administration of a nebulization order as the entry panel holds it.
struct NebulizationEntry {
    QString IdNum;
    QDateTime OrderDate;
    QDate DateGiven;
    QTime TimeGiven;
    QString Medicine;
    QString Remarks;
    QString DoctorOrder;
    QString EmployeeCode;
    int Counter = 0;  // 0: a new order, numbered when it is saved
};

// The admission's rows, in table order.
db::RecordSet nebulizationRows(db::Connection& connection, const QString& idNum);

// The number the admission's next order takes: the highest stored one plus 1 (1 for the
// first order).
int nextNebulizationOrder(db::Connection& connection, const QString& idNum);

// Saves the administration in one transaction; a new order takes its number inside it, so
// two workstations never give one admission's orders the same number. Texts are stored as
// typed. Returns the order number saved under. Raises db::DbError.
int saveNebulization(db::Connection& connection, const NebulizationEntry& entry);

// The patient master's names of a hospital number; empty texts when there is no row.
struct NebulizationPatientNames {
    QString LastName;
    QString FirstName;
    QString MiddleName;
};
NebulizationPatientNames nebulizationPatientNames(db::Connection& connection,
                                                  const QString& hospNum);
