#pragma once

#include <QString>

// What the worklist and the result inquiry hand to a result window, and what the worklist
// hands to the request cancellation window. A window takes them by implementing
// HandOverTarget<...> (platform/ui/HandOver.h).

// A result window: enter the result of a waiting request (ShowRecord false) or reopen a
// saved one (ShowRecord true).
struct ResultWindowHandOver {
    QString PatHospNum;     // hospital number; the walk-in number of a walk-in patient
    QString PatIdNum;       // admission or registration number
    QString PatRequestNum;  // request number of the line
    bool ShowRecord = false;
};

// The request cancellation window "frmCancel": the chosen worklist line as shown.
struct CancelRequestHandOver {
    QString PatHospNum;
    QString PatIdNum;
    QString PatRequestNum;
};

// The result window of a client site: "frmResult_TRVK", "frmResult_PZN", "frmABGResult",
// and "frmResult_QLB" for every other site (the codes compared exactly).
QString resultWindowName(const QString& clientSite);

// Hands the values over and shows the window modally. False when the window is not part
// of the program (the user has been told so).
bool showResultWindow(const QString& windowName, const ResultWindowHandOver& handOver);
bool showCancelRequest(const CancelRequestHandOver& handOver);
