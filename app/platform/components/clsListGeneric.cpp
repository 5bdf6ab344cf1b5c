/*
 * Probes, without reading rows, that the item master joins the generic-name table.
 */
#include "app/platform/components/clsListGeneric.h"

QString clsListGeneric::probeQuery() const {
    return QStringLiteral(
        "SELECT M.ItemID, G.GenericName FROM INVENTORY.tbInvMaster M "
        "JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID WHERE 1 = 0");
}
