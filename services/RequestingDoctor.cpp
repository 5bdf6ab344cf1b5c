#include "services/RequestingDoctor.h"

bool requestingDoctorIncomplete(const RequestingDoctorBoxes& doctor) {
    // Either box names the doctor: a code alone ("0" included) or a name alone is enough,
    // but a code only as the window put it, or "0", or none.
    const bool noDoctor = doctor.name.isEmpty() && doctor.code.isEmpty();
    const bool codeNotLookedUp = doctor.code != doctor.codePlaced &&
                                 doctor.code != QLatin1String("0") &&
                                 !doctor.code.trimmed().isEmpty();
    return noDoctor || codeNotLookedUp;
}
