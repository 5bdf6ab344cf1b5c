#pragma once

// Registers by name the windows that no menu command opens (the access-code entry, the
// walk-in record update, the nursing-station patient search), so that the windows and
// commands that come to need them can open them through the window registry.
void registerPeripheryWindows();
