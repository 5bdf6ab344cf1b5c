#pragma once

// Registers by name the charge-entry windows the patient lists, the ward inbox and the
// main window open: frmRequest and frmOutRequest, and the charge-slip windows
// frmRePrinting, frmChargeslipsetting and frmChargeSlipSearch.
void registerChargeWindows();
