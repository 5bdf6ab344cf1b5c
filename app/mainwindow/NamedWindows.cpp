/*
 * Reaches windows registered in FormRegistry by name. windowOrNotice returns null for a window
 * that is not available. A widget that is not a Form is logged and treated the same as an
 * unavailable one, so showModal and showModeless return false for both.
 */
#include "app/mainwindow/NamedWindows.h"

#include <QDebug>
#include <QMetaObject>

#include "app/platform/ui/Form.h"
#include "app/platform/ui/FormRegistry.h"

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

QWidget* control(Form& window, const QString& objectName) {
    // The window is loaded first so that controls created in its buildUi exist before findChild
    // searches for them.
    window.ensureLoaded();
    auto* found = window.findChild<QWidget*>(objectName);
    if (!found)
        qWarning().noquote() << window.metaObject()->className() << "has no control named"
                             << objectName;
    return found;
}

}  // namespace NamedWindows
