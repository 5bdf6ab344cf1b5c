/*
 * Binds the item list to a connection only when its virtual probe query runs without a database
 * error.
 */
#include "app/platform/components/clsListdrugs.h"

#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

bool clsListdrugs::InitConnection(db::Connection* connection) {
    // Cleared first, so a failed bind leaves no earlier connection behind.
    m_connection = nullptr;
    if (!connection) return false;
    try {
        connection->open(probeQuery());
    } catch (const db::DbError&) {
        return false;
    }
    m_connection = connection;
    return true;
}

QString clsListdrugs::probeQuery() const {
    return QStringLiteral("SELECT ItemID, ItemName FROM INVENTORY.tbInvMaster WHERE 1 = 0");
}
