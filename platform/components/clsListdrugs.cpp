/*
 * Binds the item list to a connection and shows it in the shared pick-list window. Subclasses
 * change only the probe, the query and the headers. InitConnection and listQuery call these
 * virtually, so a subclass's versions are the ones used.
 */
#include "platform/components/clsListdrugs.h"

#include <QStringList>

#include "platform/components/CodeSearchModes.h"
#include "platform/components/clsDrug.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/LikeMatch.h"
#include "platform/ui/FormRegistry.h"

bool clsListdrugs::InitConnection(db::Connection* connection) {
    m_connection = nullptr;
    if (!connection) return false;
    try {
        // probeQuery is virtual, so a subclass's probe decides whether binding succeeds.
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

QString clsListdrugs::listSql() const {
    // Only active items (a null IsInactive counts as active) that are kept at :Location, matched
    // by the start of the code or by the name.
    return QStringLiteral(
               "SELECT M.ItemID, M.ItemName, M.SellingPriceIn "
               "FROM INVENTORY.tbInvMaster M "
               "WHERE COALESCE(M.IsInactive, 0) = 0 AND %1 AND (%2 OR %3) "
               "ORDER BY M.ItemName, M.ItemID")
        .arg(keptAtLocationSql(QStringLiteral("M.ItemID")),
             db::startsWithText(QStringLiteral("M.ItemID"), QStringLiteral(":Text")),
             db::containsText(QStringLiteral("M.ItemName"), QStringLiteral(":Text")));
}

QStringList clsListdrugs::listHeaders() const {
    return {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Price")};
}

CodeSearchMode clsListdrugs::listQuery(const QString& location) const {
    CodeSearchMode list;
    list.mode = 0;
    list.title = ListTitle;
    list.sql = listSql();
    list.headers = listHeaders();
    // Only :Location is bound here, and it is trimmed, so " STORE " and "STORE" bind alike.
    list.binds.insert(QStringLiteral("Location"), location.trimmed());
    return list;
}

QString clsListdrugs::ShowList(const QString& text, bool /*flag*/, const QString& location) {
    // The flag is dropped, and the call goes to the two-argument form.
    return ShowList(text, location);
}

QString clsListdrugs::ShowList(const QString& text, const QString& location) {
    // An unbound list returns "" without opening the window.
    if (!m_connection) return QString();
    frmCodeSearchList& window = FormRegistry::instance().get<frmCodeSearchList>();
    window.setList(listQuery(location), m_connection, text.trimmed());
    window.showModal();
    // value(0) gives "" when nothing was picked.
    return window.pickedValues().value(0);
}
