/*
 * Registers the assessment module's eight window classes with the shared form registry so each can
 * be opened by its name. This includes one window that no command opens.
 */
#include "assessment/AssessmentWindows.h"

#include "assessment/frmAssess.h"
#include "assessment/frmAssessment.h"
#include "assessment/frmCancel.h"
#include "assessment/frmCashPatient.h"
#include "assessment/frmListAssessment.h"
#include "assessment/frmListCashComm.h"
#include "assessment/frmOutPatient.h"
#include "assessment/frmTransaction.h"
#include "platform/ui/FormRegistry.h"

void registerAssessmentWindows() {
    // The registry is reached through instance(), so every caller of instance() sees these
    // registrations.
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmAssessment>();
    registry.registerWindow<frmListAssessment>();
    registry.registerWindow<frmCancel>();
    registry.registerWindow<frmListCashComm>();
    registry.registerWindow<frmCashPatient>();
    registry.registerWindow<frmOutPatient>();
    registry.registerWindow<frmTransaction>();
    registry.registerWindow<frmAssess>();  // the older assessment grid, opened by no command
}
