/*
 * Fills RateFacts from the program context and the window's patient. The database is queried only
 * for the facts the site's branch reads.
 */
#include "charges/ExamPricing.h"

#include "services/ProgramContext.h"
#include "services/lookups/RateClass.h"

RateFacts readRateFacts(const PricedPatient& patient) {
    const ProgramContext& p = Program();
    RateFacts f;
    f.mode = patient.mode;
    f.clientSite = p.HospClientName;
    f.patientKind = patient.kind;
    f.room = patient.room;
    f.roomClass = patient.roomClass;
    // Admitted means in-patient mode with kind "I". An "O" or "W" patient shown in in-patient mode
    // triggers no ward-class or HMO query.
    const bool admitted =
        patient.mode == ChargeEntryMode::InPatient && patient.kind == QLatin1String("I");
    if (admitted && f.clientSite == QLatin1String("PZN") && isNumericText(patient.room))
        f.wardClass = GetRateClass(patient.idNum, QStringLiteral("I"), patient.room);
    // An out-patient's HMO fact comes from the stored flag without a query. Every other case keeps
    // false.
    if (patient.mode == ChargeEntryMode::OutPatient)
        f.hmo = patient.hmoFlag == QLatin1String("Y");
    else if (admitted && f.clientSite == QLatin1String("KWEN"))
        f.hmo = Check_IfHMO(patient.idNum);
    f.foundation = isFoundationPatient(patient.mode, patient.kind, patient.idNum.trimmed());
    return f;
}
