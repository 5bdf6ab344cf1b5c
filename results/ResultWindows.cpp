/*
 * Registers ten window classes with the single FormRegistry instance, one registerWindow call per
 * class. The classes are the pending-request worklist, the site and blood gas result forms, both
 * result inquiries, nebulization, frmListInterpretations and frmResult. A window class left out of
 * this list is not registered by this function.
 */
#include "results/ResultWindows.h"

#include "platform/ui/FormRegistry.h"
#include "results/InterpretationPicker.h"
#include "results/SiteResultForms.h"
#include "results/frmABGResult.h"
#include "results/frmNebulization.h"
#include "results/frmResult.h"
#include "results/frmResultEntry.h"
#include "results/frmResultInq.h"
#include "results/frmResultInquiry.h"
#include "results/frmResult_QLB.h"

void registerResultWindows() {
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmResultEntry>();
    registry.registerWindow<frmResult_QLB>();
    registry.registerWindow<frmResult_TRVK>();
    registry.registerWindow<frmResult_PZN>();
    registry.registerWindow<frmABGResult>();
    registry.registerWindow<frmResultInquiry>();
    registry.registerWindow<frmResultInq>();
    registry.registerWindow<frmNebulization>();
    registry.registerWindow<frmListInterpretations>();
    registry.registerWindow<frmResult>();
}
