/*
 * Swaps the item list's query so items are listed under their generic name, with the brand name
 * beside it and the price last.
 */
#include "platform/components/clsListGeneric.h"

#include <QStringList>

#include "platform/components/clsDrug.h"
#include "platform/database/LikeMatch.h"

QString clsListGeneric::probeQuery() const {
    // Joining the generic file makes binding fail when either file cannot be read.
    return QStringLiteral(
        "SELECT M.ItemID, G.GenericName FROM INVENTORY.tbInvMaster M "
        "JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID WHERE 1 = 0");
}

// Every active item under its generic name; items without a generic are listed by brand.
QString clsListGeneric::listSql() const {
    const QString text = QStringLiteral(":Text");
    // The LEFT JOIN keeps items with no generic, and their brand name fills the generic column.
    // ORDER BY 2 sorts on that computed name, then by brand and code.
    return QStringLiteral(
               "SELECT M.ItemID, COALESCE(G.GenericName, M.ItemName) AS GenericName, "
               "M.ItemName, M.SellingPriceIn FROM INVENTORY.tbInvMaster M "
               "LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.GenericID "
               "WHERE COALESCE(M.IsInactive, 0) = 0 AND %1 AND (%2 OR %3 OR %4) "
               "ORDER BY 2, M.ItemName, M.ItemID")
        .arg(keptAtLocationSql(QStringLiteral("M.ItemID")),
             db::startsWithText(QStringLiteral("M.ItemID"), text),
             db::containsText(QStringLiteral("G.GenericName"), text),
             db::containsText(QStringLiteral("M.ItemName"), text));
}

QStringList clsListGeneric::listHeaders() const {
    return {QStringLiteral("Code"), QStringLiteral("Generic Name"), QStringLiteral("Brand Name"),
            QStringLiteral("Price")};
}
