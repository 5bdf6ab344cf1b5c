/*
 * Gives the drug component and its nested item and generic objects one shared connection pointer,
 * and loads item or generic rows into their public fields. InitConnect must succeed first. Until
 * then, each lookup raises db::DbError through requireConnection instead of reading from a null
 * connection.
 */
#include "platform/components/clsDrug.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/RecordSet.h"

// With :Location empty or null, the COALESCE test is true and every item passes. Otherwise the
// item must have a tbInvItemLocation row for that location.
QString keptAtLocationSql(const QString& itemColumn) {
    return QStringLiteral(
               "(COALESCE(:Location, '') = '' OR EXISTS (SELECT 1 FROM INVENTORY.tbInvItemLocation "
               "L "
               "WHERE L.ItemID = %1 AND L.LocationID = :Location))")
        .arg(itemColumn);
}

bool clsDrug::InitConnect(db::Connection* connection) {
    // All three pointers are cleared first, so a failed probe leaves the whole component unbound
    // rather than on an older connection.
    m_connection = nullptr;
    Drug.m_connection = nullptr;
    Drug.generic.m_connection = nullptr;
    if (!connection) return false;
    try {
        // The WHERE 1 = 0 query returns no rows but fails when the item file cannot be read.
        connection->open(QStringLiteral("SELECT ItemID FROM INVENTORY.tbInvMaster WHERE 1 = 0"));
    } catch (const db::DbError&) {
        return false;
    }
    m_connection = connection;
    Drug.m_connection = connection;
    Drug.generic.m_connection = connection;
    return true;
}

namespace {

db::Connection& requireConnection(db::Connection* connection) {
    if (!connection) throw db::DbError(QStringLiteral("The drug component has no connection."));
    return *connection;
}

QVariantMap codeAndLocation(const QString& code, const QString& location) {
    return {{QStringLiteral("Code"), code.trimmed()},
            {QStringLiteral("Location"), location.trimmed()}};
}

}  // namespace

// Code and location are trimmed by codeAndLocation before they are bound, so " A01 " finds A01.
bool clsDrug::DrugItem::SearchDrug(const QString& code, const QString& location) {
    const db::RecordSet item =
        requireConnection(m_connection)
            .open(QStringLiteral("SELECT M.ItemID, M.ItemName, M.IsInactive, "
                                 "M.SellingPriceIn, M.SellingPriceOut "
                                 "FROM INVENTORY.tbInvMaster M "
                                 "WHERE M.ItemID = :Code AND %1")
                      .arg(keptAtLocationSql(QStringLiteral("M.ItemID"))),
                  codeAndLocation(code, location));
    if (item.isEmpty()) return false;
    DrugCode = item.text(QStringLiteral("ItemID"));
    DrugName = item.text(QStringLiteral("ItemName"));
    // Any nonzero IsInactive counts as inactive.
    Status = item.value(QStringLiteral("IsInactive")).toInt() != 0;
    Invent = {Money::fromVariant(item.value(QStringLiteral("SellingPriceIn"))),
              Money::fromVariant(item.value(QStringLiteral("SellingPriceOut")))};
    return true;
}

// A generic passes the location test when at least one item carrying its GenericID is kept at the
// location, or when no location is given.
bool clsDrug::DrugItem::GenericItem::Search(const QString& code, const QString& location) {
    const db::RecordSet found =
        requireConnection(m_connection)
            .open(QStringLiteral("SELECT G.GenericID, G.GenericName, G.ClassificationName "
                                 "FROM INVENTORY.tbInvGeneric G WHERE G.GenericID = :Code AND "
                                 "(COALESCE(:Location, '') = '' OR EXISTS (SELECT 1 FROM "
                                 "INVENTORY.tbInvMaster M "
                                 "WHERE M.GenericID = G.GenericID AND %1))")
                      .arg(keptAtLocationSql(QStringLiteral("M.ItemID"))),
                  codeAndLocation(code, location));
    // On no match, the fields keep what the previous search loaded.
    if (found.isEmpty()) return false;
    GenericCode = found.text(QStringLiteral("GenericID"));
    GenericName = found.text(QStringLiteral("GenericName"));
    ClassificationName = found.text(QStringLiteral("ClassificationName"));
    return true;
}

void clsDrug::DrugItem::AppendStockCard(const QVariantList& values) {
    requireConnection(m_connection).call(QStringLiteral("INVENTORY.AppendStockCard"), values);
}
