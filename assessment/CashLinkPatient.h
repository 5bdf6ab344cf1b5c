#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include "platform/components/clsDeptSearch.h"

// The paying patient as the cash patient listing hands it to the cash-paid request entry.
struct CashLinkPatient {
    QString HospNum;
    QString IdNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString RoomID = QStringLiteral("OPD");
    QString BirthDate;
    QString Age;
    bool male = true;
    int civilStatus = 1;  // 0 Child .. 5 Divorced; Single unless a code 0..5 says otherwise
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString DoctorName;
    QString DoctorID;
};

// The search text of a payment's patient name: the part before the first comma, else
// before the first blank, else the whole name (not trimmed first).
QString cashLinkSearchText(const QString& patientName);

// A civil status code "0".."5" as its option; anything else keeps Single (1).
int civilStatusOption(const QString& code);

// The walk-in listing's row (HospNum, IdNum, names, house, barangay, town, birth date, age,
// civil status, sex), the birth date shown "MM/dd/yyyy".
CashLinkPatient walkInCashLinkPatient(const QVector<QVariant>& row);

// The in-patient picked from the department listing, with his room and attending doctor.
CashLinkPatient inPatientCashLinkPatient(const clsDeptSearch::ListedPatient& patient);
