#pragma once

// Registers by name the charge-entry windows the patient lists, the ward inbox and the
// main window open: frmRequest and frmOutRequest.
void registerChargeWindows();
