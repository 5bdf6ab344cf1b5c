/*
 * Maps RateFacts to one rate field of an exam record and reads that rate. chooseRateField checks
 * foundation first, then splits by mode into the in-patient and out-patient rules, each with
 * branches for sites "PZN" and "KWEN". examRate then returns the matching Money member.
 */
#include "charges/RateChoice.h"

namespace {

const QString kInPatient = QStringLiteral("I");
const QString kWalkIn = QStringLiteral("W");

RateField classField(const QString& rateClass) {
    static const QString letters = QStringLiteral("ABCDEFGH");
    if (rateClass.size() != 1) return RateField::None;
    const qsizetype index = letters.indexOf(rateClass.at(0));  // upper case only
    if (index < 0) return RateField::None;
    // Relies on RateA..RateH being consecutive in the enum: "C" has index 2, giving RateA + 2 =
    // RateC.
    return static_cast<RateField>(static_cast<int>(RateField::RateA) + index);
}

RateField inPatientField(const RateFacts& f) {
    // In in-patient mode, a patient of any kind but "I" is priced at the Outpatient field.
    if (f.patientKind != kInPatient) return RateField::Outpatient;
    if (f.clientSite == QLatin1String("PZN"))
        return isNumericText(f.room) ? classField(f.wardClass) : RateField::RateE;
    // At "KWEN" an HMO admission gets RateH before the room class is looked at.
    if (f.clientSite == QLatin1String("KWEN") && f.hmo) return RateField::RateH;
    return classField(f.roomClass);
}

RateField outPatientField(const RateFacts& f) {
    // At "PZN" an HMO out-patient gets RateC and any other gets RateE. Sites other than "PZN" and
    // "KWEN" always get RateA.
    if (f.clientSite == QLatin1String("PZN")) return f.hmo ? RateField::RateC : RateField::RateE;
    if (f.clientSite == QLatin1String("KWEN")) return f.hmo ? RateField::RateH : RateField::RateA;
    return RateField::RateA;
}

}  // namespace

bool isNumericText(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

RateField chooseRateField(const RateFacts& facts) {
    // A walk-in skips RateF here even if foundation were set.
    if (facts.foundation && facts.patientKind != kWalkIn) return RateField::RateF;
    return facts.mode == ChargeEntryMode::InPatient ? inPatientField(facts)
                                                    : outPatientField(facts);
}

Money examRate(const clsCodeSearch::ExamEntry& exam, RateField field) {
    switch (field) {
        case RateField::RateA:
            return exam.RateA;
        case RateField::RateB:
            return exam.RateB;
        case RateField::RateC:
            return exam.RateC;
        case RateField::RateD:
            return exam.RateD;
        case RateField::RateE:
            return exam.RateE;
        case RateField::RateF:
            return exam.RateF;
        case RateField::RateG:
            return exam.RateG;
        case RateField::RateH:
            return exam.RateH;
        case RateField::Outpatient:
            return exam.Outpatient;
        case RateField::None:
            break;
    }
    return {};
}
