#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/database/Money.h"

// The charge-entry window's two modes: admitted patients, and registered out-patients
// with walk-in cash patients.
enum class ChargeEntryMode { InPatient, OutPatient };

// The yes-or-no questions the charge-entry window asks about its patient and an item while
// it prices lines. Each is one query on the user's connection, answered on the spot; a
// missing row answers False (or "0", or nothing). Comparisons are exact.

// The patient's age as text, from the stored birth date (today's date when there is
// none, which gives "0"); "0" when the age function answers nothing.
QString ComputeAge(const QDate& birthDate);

// A patient of the sponsoring foundation: an admission of type "KF" (in-patient mode), or
// a registered out-patient marked Kestova (out-patient mode).
bool isKestovaPatient(ChargeEntryMode mode, const QString& strAdmNum);

// The foundation test as the window makes it: only where the hospital marks foundation
// patients, and never for a walk-in, whose number is no admission or registration.
bool isFoundationPatient(ChargeEntryMode mode, const QString& patientKind,
                         const QString& strAdmNum);

// The exam's price is fixed: its FixRate is exactly "Y".
bool IsFixrateComm(const QString& strExamID);

// The admission is HMO-covered: the HMO check answers class "P".
bool Check_IfHMO(const QString& strIdNum);

// The patient is charged to a company: the account number of the admission (in-patient
// mode) or registration (out-patient mode) differs from the hospital number.
bool GetCompanyPrice(ChargeEntryMode mode, const QString& strAdmNum);

// The warning that the item was already charged to the hospital number today, ready to
// show; empty when it was not.
QString dailyChargeWarning(const QString& hospNum, const QString& itemCode);

// The item's price for company accounts at the location; nothing when it has none.
std::optional<Money> companyItemPrice(const QString& itemCode, const QString& location);
