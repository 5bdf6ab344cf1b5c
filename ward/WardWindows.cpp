/*
 * Makes the ward request, status, sender, inbox and discharge windows known to the shared
 * FormRegistry, one registerWindow call per window class.
 */
#include "ward/WardWindows.h"

#include "platform/ui/FormRegistry.h"
#include "ward/PharmacySenderForm.h"
#include "ward/PharmacySenderList.h"
#include "ward/RequestStatusForm.h"
#include "ward/frmCSEntry.h"
#include "ward/frmClearPatient.h"
#include "ward/frmCommunication.h"
#include "ward/frmDischargeNotice.h"
#include "ward/frmPHEntry.h"

// Nine classes are registered; frmCSEntry is the central supply mode of SupplyRequestForm.
void registerWardWindows() {
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmPHEntry>();
    registry.registerWindow<frmCSEntry>();
    registry.registerWindow<frmPHStatus>();
    registry.registerWindow<frmCSRStatus>();
    registry.registerWindow<frmListPharmacy>();
    registry.registerWindow<frmPharmacyRequest>();
    registry.registerWindow<frmCommunication>();
    registry.registerWindow<frmDischargeNotice>();
    registry.registerWindow<frmClearPatient>();
}
