#pragma once

#include <QString>

// The requesting doctor as a save finds it: the name box, the code box, and the code the
// window last put in the code box itself (by a look-up or a pre-fill; empty when it put
// none). The window remembers that code; the save compares.
struct RequestingDoctorBoxes {
    QString name;
    QString code;
    QString codePlaced;
};

// The refusal of a save without a requesting doctor.
inline const QString kEnterRequestingDoctor =
    QStringLiteral("Incomplete Data. Enter requesting doctor.");

// True when the save must refuse the doctor: both boxes empty (a blank counts as text), or
// the code box holding a code typed over what the window put there and never looked up, so
// that the code stored always belongs to the name stored beside it. The code "0" (a name
// typed freely) and a blank or empty code box pass.
bool requestingDoctorIncomplete(const RequestingDoctorBoxes& doctor);
