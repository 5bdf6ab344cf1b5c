/*
 * Validates a typed revenue code against one search procedure, switched by a mode argument. Mode
 * "1" reads the exact record, mode "2" counts matches, and mode "0" with the "##" placeholder
 * feeds the pick list. The chosen record's fields are copied into the instance only after all of
 * them were read.
 */
#include "services/lookups/clsRevenueCode.h"

#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/lookups/frmSearch.h"

namespace {

const QString searchRevenue = QStringLiteral("CLINICAL_AREA.spPulmo_SearchRevenue");

}  // namespace

bool clsRevenueCode::ValidateRevenue(QString RevenueID) {
    db::Connection& connection = MainConnection();
    db::RecordSet rs = connection.call(searchRevenue, {QStringLiteral("1"), RevenueID});
    // Exactly one row means the code is taken as typed; zero or several rows go on to the count.
    if (rs.recordCount() != 1) {
        const db::RecordSet count =
            connection.call(searchRevenue, {QStringLiteral("2"), RevenueID});
        // A count of at most one means no usable match, so the code is refused; only two or more
        // matches open the pick list.
        if (count.value(QStringLiteral("recCount")).toInt() <= 1) {
            MsgBox(QStringLiteral("Item does not exists."), vbExclamation);
            return false;
        }
        frmSearch& search = FormRegistry::instance().get<frmSearch>();
        search.SearchCaption = QStringLiteral("Revenue Codes");
        search.Criteria = RevenueID;
        // frmSearch replaces "##" with its current criteria each time it runs the query, so the
        // list follows what the user types.
        search.Query = SearchQuery{searchRevenue, {QStringLiteral("0"), QStringLiteral("##")}};
        search.showModal();
        // A cancelled list returns false and keeps the previous record.
        if (!search.Valid()) return false;
        rs = connection.call(searchRevenue, {QStringLiteral("1"), search.ResultCode()});
    }
    // The picked code is read again whatever the number of rows; a code removed from the
    // master meanwhile raises here like any other database failure, before anything is kept.
    const QString revenueID = rs.text(QStringLiteral("RevenueID"));
    const QString revenue = rs.text(QStringLiteral("Revenue"));
    const QString withItems = rs.text(QStringLiteral("WithItems"));
    const bool searchInventory = rs.value(QStringLiteral("SearchInventory")).toBool();
    const QString locationID = rs.text(QStringLiteral("LocationID"));
    const QString inventoryCode = rs.text(QStringLiteral("InvCode"));
    // The six fields were read into locals first, so a failure on any column leaves the stored
    // record unchanged.
    m_revenueID = revenueID;
    m_revenue = revenue;
    m_withItems = withItems;
    m_searchInventory = searchInventory;
    m_locationID = locationID;
    m_inventoryCode = inventoryCode;
    return true;
}

clsRevenueCode& RevenueCodeLookup() {
    ProgramContext& p = Program();
    if (!p.RevenueCodeLookupInstance)
        p.RevenueCodeLookupInstance = std::make_shared<clsRevenueCode>();
    return *p.RevenueCodeLookupInstance;
}
