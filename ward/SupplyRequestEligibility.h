#pragma once

#include <QString>

#include "ward/SupplyRequestLines.h"

// Why a patient may not be sent requests in this mode; empty when it may. Read on the
// run's connection.

// A confined patient by admission number: cash basis; for the pharmacy also a closed
// account or a red tag.
QString confinedPatientRefusal(SupplyRequestMode mode, const QString& IdNum);
// A registered out-patient by registration number: cash basis; for the central supply
// also a revoked (or unknown) registration.
QString outPatientRefusal(SupplyRequestMode mode, const QString& IdNum);
// The doctor of an out-patient's registration, empty when none.
QString outPatientDoctor(const QString& IdNum);
