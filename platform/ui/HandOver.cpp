/*
 * Out-of-line helpers for handOverTo: they look up the window through the registry's notice path,
 * and log a wrong target before telling the user.
 */
#include "platform/ui/HandOver.h"

#include <QDebug>

#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"

namespace handover_detail {

QWidget* windowForHandOver(const QString& name) {
    return FormRegistry::instance().windowOrNotice(name);
}

void reportWrongTarget(const QString& name, const char* valuesType) {
    qWarning().noquote() << "Hand-over:" << name << "does not take" << valuesType;
    MsgBox(QStringLiteral("This window is not available yet."), vbInformation);
}

}  // namespace handover_detail
