/*
 * Binds the drug component and its item object to one connection once a no-row probe of the item
 * master succeeds. Stock-card lines then go through that connection as a procedure call.
 */
#include "app/platform/components/clsDrug.h"

#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

bool clsDrug::InitConnect(db::Connection* connection) {
    // Both pointers are cleared first, so a failed bind leaves neither on an earlier connection.
    m_connection = nullptr;
    Drug.m_connection = nullptr;
    if (!connection) return false;
    try {
        connection->open(QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE 1 = 0"));
    } catch (const db::DbError&) {
        return false;
    }
    m_connection = connection;
    Drug.m_connection = connection;
    return true;
}

void clsDrug::DrugItem::AppendStockCard(const QVariantList& values) {
    if (!m_connection) throw db::DbError(QStringLiteral("The drug component has no connection."));
    m_connection->call(QStringLiteral("INVENTORY.AppendStockCard"), values);
}
