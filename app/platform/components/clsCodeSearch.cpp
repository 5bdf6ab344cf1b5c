/*
 * Shows a code pick list modally through frmCodeSearchList and keeps the picked row in a record
 * chosen by mode. Cancelled is set on every path through SearchListing, so callers can read it
 * after the call.
 */
#include "app/platform/components/clsCodeSearch.h"

#include "app/platform/components/CodeSearchModes.h"
#include "app/platform/components/frmCodeSearchList.h"
#include "app/platform/ui/FormRegistry.h"
#include "app/platform/ui/MsgBox.h"

void clsCodeSearch::Initialize_Classes() { m_initialised = true; }

bool clsCodeSearch::SearchListing(const QString& key, int mode) {
    const CodeSearchMode list = codeSearchMode(mode);
    // An unknown mode or a missing Connection shows a message and counts as cancelled, without
    // opening the list.
    if (list.mode < 0 || !Connection) {
        MsgBox(QStringLiteral("This code list is not available."), vbExclamation);
        Cancelled = true;
        return false;
    }
    frmCodeSearchList& window = FormRegistry::instance().get<frmCodeSearchList>();
    window.setList(list, Connection, key);
    window.showModal();
    const QStringList picked = window.pickedValues();
    // An empty pick means the list was closed without a choice.
    Cancelled = picked.isEmpty();
    if (Cancelled) return false;
    switch (mode) {
        case 0:
            // Values are stored by column position. Mode 0 gives zip code, town and province; mode
            // 13 gives code and civil status.
            AddressRecord = {picked.value(0), picked.value(1), picked.value(2)};
            break;
        case 13:
            CivilStatusRecord = {picked.value(0), picked.value(1)};
            break;
        default:
            break;
    }
    return true;
}
