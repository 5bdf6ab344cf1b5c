/*
 * Finds a registered window by its name through FormRegistry and gives it back only when it is a
 * Form; a widget of any other type is logged and yields nullptr. The show functions build on this
 * and return false when no window comes back.
 */
#include "platform/ui/NamedWindows.h"

#include <QDebug>

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

namespace NamedWindows {

Form* window(const QString& name) {
    QWidget* w = FormRegistry::instance().windowOrNotice(name);
    if (!w) return nullptr;
    auto* form = qobject_cast<Form*>(w);
    if (!form) qWarning().noquote() << "The window" << name << "is not a program window.";
    return form;
}

bool showModal(const QString& name) {
    Form* form = window(name);
    if (!form) return false;
    form->showModal();
    return true;
}

bool showModeless(const QString& name) {
    Form* form = window(name);
    if (!form) return false;
    form->showModeless();
    return true;
}

}  // namespace NamedWindows
