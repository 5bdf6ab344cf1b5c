#pragma once

// Registers the ward request windows by name: frmPHEntry, frmCSEntry, frmPHStatus,
// frmCSRStatus and the pharmacy request sender (frmListPharmacy, frmPharmacyRequest).
void registerWardWindows();
