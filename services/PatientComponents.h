#pragma once

struct ProgramContext;

// Start-up's last component step: opens PatientComponent on the main connection and
// sets AdmissionComponent and PatientMasterComponent.
void openPatientComponents(ProgramContext& context);
