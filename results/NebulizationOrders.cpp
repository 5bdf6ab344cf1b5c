/*
 * Reads and writes an admission's nebulization administrations and looks up a patient's names.
 * Rows are listed by order number, then date and time given. A save goes through one stored
 * procedure inside a transaction, and a new order takes the next number there, before the call.
 */
#include "results/NebulizationOrders.h"

#include "platform/database/Connection.h"

db::RecordSet nebulizationRows(db::Connection& c, const QString& idNum) {
    return c.open(QStringLiteral(R"(
        SELECT IdNum, OrderDate, DoctorOrder, DateGiven, TimeGiven, Medicine, Remarks, UserID,
               Counter
          FROM CLINICAL_AREA.tbPulmoNebulization WHERE IdNum = :IdNum
         ORDER BY Counter, DateGiven, TimeGiven)"),
                  QVariantMap{{"IdNum", idNum}});
}

int nextNebulizationOrder(db::Connection& c, const QString& idNum) {
    return c
        .open(QStringLiteral(R"(
        SELECT COALESCE(MAX(Counter), 0) + 1 AS Counter
          FROM CLINICAL_AREA.tbPulmoNebulization WHERE IdNum = :IdNum)"),
              QVariantMap{{"IdNum", idNum}})
        .value(0)
        .toInt();
}

int saveNebulization(db::Connection& c, const NebulizationEntry& entry) {
    db::Transaction transaction(c);
    // BEGIN IMMEDIATE holds the write lock from here, so the number read is the one saved.
    const int counter = entry.Counter > 0 ? entry.Counter : nextNebulizationOrder(c, entry.IdNum);
    // An entry with Counter above 0 is saved under its own number; otherwise the number just read
    // is passed, between the employee code and the remarks in the argument order.
    c.call(QStringLiteral("Clinical_Area.spPulmo_GetNebulization"),
           {entry.IdNum, entry.OrderDate, entry.DateGiven, entry.TimeGiven, entry.Medicine,
            entry.EmployeeCode, counter, entry.Remarks, entry.DoctorOrder});
    transaction.commit();
    return counter;
}

NebulizationPatientNames nebulizationPatientNames(db::Connection& c, const QString& hospNum) {
    const db::RecordSet rs =
        c.open(QStringLiteral(R"(SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA.tbMaster
                   WHERE HospNum = :HospNum)"),
               QVariantMap{{"HospNum", hospNum}});
    // No master row gives the default struct, with all three names empty.
    if (rs.isEmpty()) return {};
    return {rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")),
            rs.text(QStringLiteral("MiddleName"))};
}
