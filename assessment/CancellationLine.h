#pragma once

#include <QString>

#include "platform/database/Money.h"

namespace db {
class Connection;
}

// What the request cancellation window shows and keeps of one request line: its patient,
// the line itself and the codes its reversal needs. Boxes that find nothing stay empty.
struct CancellationLine {
    // The patient.
    QString LastName, FirstName, MiddleName;
    QString HospNum;
    QString IdNum;
    QString AdmDate;
    QString Room;  // "OPD" for out-patients and walk-in patients

    // The request line.
    bool found = false;
    QString RequestNum;
    QString TransDate;
    QString SlipNumber;
    QString Description;  // exam, item or doctor
    QString QuantityText;
    double StoredQuantity = 0;
    Money Amount;

    QString ItemCode;
    QString RevenueID;
    QString Location;
    QString StockRevenueID;
    QString NurseRequestNum;
    QString BillRevenueID;  // "PA" for an exam; the revenue code of a stock item; else "MD"
    QString BillClass;      // "D" for an exam, else empty
};

// Reads the request line `requestNum` and its patient (a patient of the master file with
// an admission or an out-patient registration, or a walk-in patient).
CancellationLine loadCancellationLine(db::Connection& connection, const QString& hospNum,
                                      const QString& idNum, const QString& requestNum);
