#include "assessment/AssessmentWindows.h"

#include "app/platform/ui/FormRegistry.h"
#include "assessment/frmAssessment.h"
#include "assessment/frmCancel.h"
#include "assessment/frmListAssessment.h"

void registerAssessmentWindows() {
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmAssessment>();
    registry.registerWindow<frmListAssessment>();
    registry.registerWindow<frmCancel>();
}
