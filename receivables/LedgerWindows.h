#pragma once

// Registers the ledger windows by name: frmPatientLedger (the patient's statement of
// account) and frmLedger (the department ledger, opened by no command).
void registerLedgerWindows();
