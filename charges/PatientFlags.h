#pragma once

#include <QDate>
#include <QString>

// The charge-entry window's two modes: admitted patients, and registered out-patients
// with walk-in cash patients.
enum class ChargeEntryMode { InPatient, OutPatient };

// The patient's age as text, from the stored birth date (today's date when there is
// none, which gives "0"); "0" when the age function answers nothing.
QString ComputeAge(const QDate& birthDate);

// A patient of the sponsoring foundation: an admission of type "KF" (in-patient mode), or
// a registered out-patient marked Kestova (out-patient mode; for a walk-in the number is
// the walk-in's hospital number, which no registration carries).
bool isKestovaPatient(ChargeEntryMode mode, const QString& strAdmNum);
