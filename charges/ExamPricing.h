#pragma once

#include <QString>

#include "charges/RateChoice.h"

// What the charge-entry window knows of its patient when it prices an exam.
struct PricedPatient {
    ChargeEntryMode mode = ChargeEntryMode::InPatient;
    QString kind;       // "I", "O" or "W"
    QString idNum;      // the number box: admission, registration or walk-in number
    QString room;       // the room box
    QString roomClass;  // the admission's room class
    QString hmoFlag;    // the registration's Ishmo
};

// The rate facts of the patient at this hospital. Asks the database only what the site's
// rule needs: the ward's class of a numbered room at "PZN", the HMO check of an in-patient
// at "KWEN", the foundation test where the hospital marks foundation patients.
RateFacts readRateFacts(const PricedPatient& patient);
