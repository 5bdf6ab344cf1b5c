#pragma once

// Registers the ward request windows by name: frmPHEntry, frmCSEntry, frmPHStatus and
// frmCSRStatus.
void registerWardWindows();
