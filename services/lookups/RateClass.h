#pragma once

#include <QString>
#include <QVariant>

#include "platform/database/Money.h"

// Which rate class applies to a patient, and the room-class and fee look-ups around it.
// A rate class is one letter: "A" the default class, "F" special admissions, the others
// the room classifications of the wards; "" means the room is not known. Every look-up
// runs on the user's connection at the moment of the call and keeps nothing.

// True when the admission is of the special admission type ("9").
bool IsSpecialAdmission(const QString& IdNum);

// The rate class of a patient: "A" when the ward does not know the admission or for an
// ordinary out-patient, "F" for a special admission, otherwise the room's classification.
QString GetRateClass(const QString& IdNum, const QString& PatientType, const QString& Room);

// The ward's classification of a room; "" when the room is unknown.
QString GetRoomClassification(const QString& Room);

// True when the other-revenue item's rate is fixed (FixRate exactly "Y").
bool IsFixedRate(const QString& OtherRevenueID);

// The room class of a room from the room master; "" when unknown.
QString GetRoomClass(const QVariant& RoomID);

// The professional fee of a laser exam for a rate class: only for revenue "LR"; classes
// "A" to "E" take their own fee column, any other class the class-A fee; 0 when none.
Money GetLaserProfFee(const QString& RevenueID, const QString& LaserExamID,
                      const QString& RateClass);
