/*
 * Registers the late-charge search window and its entry window with the program's form registry,
 * each by its type.
 */
#include "receivables/ReceivableWindows.h"

#include "platform/ui/FormRegistry.h"
#include "receivables/frmReceivableEntry.h"
#include "receivables/frmReceivableSearch.h"

void registerReceivableWindows() {
    FormRegistry& registry = FormRegistry::instance();
    registry.registerWindow<frmReceivableSearch>();
    registry.registerWindow<frmReceivableEntry>();
}
