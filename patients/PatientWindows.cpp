/*
 * Adds each of the seven patient window classes to the shared FormRegistry, which the code that
 * opens windows by name reads from. Each class is named as a template argument, so adding a window
 * takes its header and one more line here.
 */
#include "patients/PatientWindows.h"

#include "patients/frmAddWalkIn.h"
#include "patients/frmDisplayOutPatient.h"
#include "patients/frmListCashInPatient.h"
#include "patients/frmListPatient.h"
#include "patients/frmPatientList.h"
#include "patients/frmPatients.h"
#include "patients/frmRegisteredOPD.h"
#include "platform/ui/FormRegistry.h"

void registerPatientWindows() {
    FormRegistry::instance().registerWindow<frmListPatient>();
    FormRegistry::instance().registerWindow<frmAddWalkIn>();
    FormRegistry::instance().registerWindow<frmPatientList>();
    FormRegistry::instance().registerWindow<frmRegisteredOPD>();
    FormRegistry::instance().registerWindow<frmDisplayOutPatient>();
    FormRegistry::instance().registerWindow<frmListCashInPatient>();
    FormRegistry::instance().registerWindow<frmPatients>();
}
