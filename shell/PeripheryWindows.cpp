/*
 * Registers the access-code, walk-in update and patient-search window types with the window
 * registry; registerProgramWindows calls this first.
 */
#include "shell/PeripheryWindows.h"

#include "patients/frmSearchPatient.h"
#include "patients/frmWalkInUpdate.h"
#include "platform/ui/FormRegistry.h"
#include "services/passcode/frmPassCode.h"

void registerPeripheryWindows() {
    FormRegistry::instance().registerWindow<frmPassCode>();
    FormRegistry::instance().registerWindow<frmWalkInUpdate>();
    FormRegistry::instance().registerWindow<frmSearchPatient>();
}
