#pragma once

#include <QString>

#include "charges/PatientFlags.h"
#include "platform/components/clsCodeSearch.h"

// Which rate of an exam record prices a department exam for the patient on the window.
enum class RateField { None, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, Outpatient };

// What the rate choice reads of the window, the site and the patient. Facts that take a
// query (the ward's rate class, HMO coverage, foundation membership) are read only where
// the site's rule asks for them (see readRateFacts).
struct RateFacts {
    ChargeEntryMode mode = ChargeEntryMode::InPatient;
    QString clientSite;       // HospClientName
    QString patientKind;      // "I", "O" or "W"
    QString room;             // the room box of an in-patient
    QString roomClass;        // the room class of the admission
    QString wardClass;        // the rate class the ward gives a numbered room (site "PZN")
    bool hmo = false;         // in-patient: the admission is HMO-covered; out-patient: Ishmo "Y"
    bool foundation = false;  // a foundation patient where the hospital marks them
};

// True for a text that reads as a number ("305", " 12.5 "); "ICU", "" and "3A" do not.
bool isNumericText(const QString& text);

// The rate field for the facts. Exact, case-sensitive comparisons throughout; a room or
// ward class outside "A".."H" gives no field (price 0). A foundation patient is priced at
// RateF in both modes, HMO or not; a walk-in is never a foundation patient.
RateField chooseRateField(const RateFacts& facts);

// The exam's rate in the field, rounded to cents; 0 for no field.
Money examRate(const clsCodeSearch::ExamEntry& exam, RateField field);

// The price of a looked-up department exam: the facts' field of the record.
inline Money examPrice(const clsCodeSearch::ExamEntry& exam, const RateFacts& facts) {
    return examRate(exam, chooseRateField(facts));
}
