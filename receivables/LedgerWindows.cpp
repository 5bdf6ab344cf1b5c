/*
 * Registers both ledger windows with the form registry so each can be opened by name.
 */
#include "receivables/LedgerWindows.h"

#include "platform/ui/FormRegistry.h"
#include "receivables/frmLedger.h"
#include "receivables/frmPatientLedger.h"

void registerLedgerWindows() {
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmPatientLedger>();
    registry.registerWindow<frmLedger>();
}
