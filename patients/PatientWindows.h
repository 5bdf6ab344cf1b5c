#pragma once

// Registers the patient windows by name for the windows that open them by name.
void registerPatientWindows();
