#pragma once

// Registers by name the late-charge windows, which no command of the program opens: the
// billed-patient search frmReceivableSearch and its entry window frmReceivableEntry.
void registerReceivableWindows();
