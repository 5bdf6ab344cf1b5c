#pragma once

#include <QString>

// Sets the department context for a department number; only "8" (pulmonary) is known.
void InitDepartment(const QString& code);

// What the program's start came to: true when the main window was shown; else the program
// is to end with `exitStatus`.
struct StartOutcome {
    bool mainWindowShown = false;
    // 0 when the user cancelled the log-in; 1 when the program could not start, having told the
    // user why: a data folder refused (damaged, missing or of a newer version), the hospital
    // settings missing, the log-in record or the patient look-ups failing, the main window
    // closing during its load.
    int exitStatus = 0;
    explicit operator bool() const { return mainWindowShown; }
};

// The program's start: log-in, hospital settings, shared components, the log-in record
// and the main window.
StartOutcome Main();

// Registers by name every window of the program, those no command opens included.
void registerProgramWindows();

// The program's end, after its event loop and before the application object goes: every
// window and shared component is let go, and with them the run's connection. Objects left to
// static destruction would close the connection after Qt's SQL layer is gone.
void End();
