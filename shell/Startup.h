#pragma once

#include <QString>

// Sets the department context for a department number; only "8" (pulmonary) is known.
void InitDepartment(const QString& code);

// The program's start: log-in, hospital settings, shared components, the log-in record
// and the main window. Returns true when the main window was shown; false when the
// program is to end (log-in cancelled, settings missing, components failing).
bool Main();

// Registers by name every window of the program, those no command opens included.
void registerProgramWindows();

// The program's end, after its event loop and before the application object goes: every
// window and shared component is let go, and with them the run's connection. Objects left to
// static destruction would close the connection after Qt's SQL layer is gone.
void End();
