#pragma once

#include <QString>

#include "platform/database/Money.h"

// Medicines and supplies reach the patient's account through the drug component's stock card.

// Reads the active central-supply ("CS") and pharmacy ("PH") stock-card revenue codes into
// Program().SuppliesRevenueID and Program().MedsRevenueID ("" when there is none).
void LoadStockRevenueIDs();

// Appends one stock-card line through the drug component, stamped with the workstation's
// time and the user logged in now. A reversal passes the quantity and amount negated.
// A line the component refuses raises db::DbError, so the caller's posting rolls back.
void PostStockCard(const QString& InventoryCode, const QString& HospNum, const QString& IdNum,
                   const QString& ItemCode, const QString& SlipNumber, double Quantity,
                   Money Amount, const QString& Remarks, const QString& Location,
                   const QString& Room);
