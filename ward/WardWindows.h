#pragma once

// Registers the ward request windows by name: frmPHEntry, frmCSEntry, frmPHStatus,
// frmCSRStatus, the pharmacy request sender (frmListPharmacy, frmPharmacyRequest), the inbox
// frmCommunication and the discharge windows frmDischargeNotice and frmClearPatient.
void registerWardWindows();
