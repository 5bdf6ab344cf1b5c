#pragma once

#include <QString>

// Checks a revenue code that the user typed, lets the user pick one from the list when the
// text matches several codes, and keeps the master record of the last code it accepted.
// A refused or cancelled validation leaves the previous record in place.
class clsRevenueCode {
public:
    // True when a code was found or picked: the properties then hold its record. False when
    // the code was refused ("Item does not exists.") or the pick list was cancelled.
    bool ValidateRevenue(QString RevenueID);

    QString RevenueID() const { return m_revenueID; }
    QString Revenue() const { return m_revenue; }
    QString WithItems() const { return m_withItems; }
    bool SearchInventory() const { return m_searchInventory; }
    QString LocationID() const { return m_locationID; }
    QString InventoryCode() const { return m_inventoryCode; }

private:
    QString m_revenueID;
    QString m_revenue;
    QString m_withItems;
    bool m_searchInventory = false;
    QString m_locationID;
    QString m_inventoryCode;
};

// The program's one instance, created on first use.
clsRevenueCode& RevenueCodeLookup();
