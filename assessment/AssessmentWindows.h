#pragma once

// Registers the cash assessment's windows by name: frmAssessment, frmListAssessment,
// frmCancel.
void registerAssessmentWindows();
