/*
 * Maps a client site code to its result window's name, and hands values to a named window and
 * shows it modally. Both show functions return false without showing anything when handOverTo
 * finds no window.
 */
#include "results/ResultHandOver.h"

#include "platform/ui/HandOver.h"

QString resultWindowName(const QString& clientSite) {
    if (clientSite == QLatin1String("TRVK")) return QStringLiteral("frmResult_TRVK");
    if (clientSite == QLatin1String("PZN")) return QStringLiteral("frmResult_PZN");
    if (clientSite == QLatin1String("GELTAV")) return QStringLiteral("frmABGResult");
    return QStringLiteral("frmResult_QLB");
}

bool showResultWindow(const QString& windowName, const ResultWindowHandOver& handOver) {
    Form* window = handOverTo(windowName, handOver);
    if (!window) return false;
    window->showModal();
    return true;
}

bool showCancelRequest(const CancelRequestHandOver& handOver) {
    Form* window = handOverTo(QStringLiteral("frmCancel"), handOver);
    if (!window) return false;
    window->showModal();
    return true;
}
