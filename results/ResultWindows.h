#pragma once

// Registers the result windows by name: "frmResultEntry" (the pending-request worklist),
// the result forms ("frmResult_QLB", "frmResult_TRVK", "frmResult_PZN", "frmABGResult")
// and the result inquiry ("frmResultInquiry", "frmResultInq").
void registerResultWindows();
