#pragma once

// Registers the result windows by name: "frmResultEntry" (the pending-request worklist)
// and "frmResult_QLB" (the default result form).
void registerResultWindows();
