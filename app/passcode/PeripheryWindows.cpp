/*
 * Registers the pass-code, walk-in update and patient search windows with FormRegistry so they can
 * be obtained through it.
 */
#include "app/passcode/PeripheryWindows.h"

#include "app/passcode/frmPassCode.h"
#include "app/platform/ui/FormRegistry.h"
#include "patients/frmSearchPatient.h"
#include "patients/frmWalkInUpdate.h"

void registerPeripheryWindows() {
    FormRegistry::instance().registerWindow<frmPassCode>();
    FormRegistry::instance().registerWindow<frmWalkInUpdate>();
    FormRegistry::instance().registerWindow<frmSearchPatient>();
}
