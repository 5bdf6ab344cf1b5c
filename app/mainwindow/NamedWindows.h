#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class Form;

// Windows of the other subsystems are reached by their registered name. Values cross to
// them as typed hand-overs (app/platform/ui/HandOver.h).
namespace NamedWindows {

// The window registered under `name`; when it is not part of the program yet the user
// is told so and nullptr comes back.
Form* window(const QString& name);
// Shows the named window modally (or modeless); false when it is not available.
bool showModal(const QString& name);
bool showModeless(const QString& name);
// A control of a window by its object name, the window loaded first; nullptr (reported
// in the log) when the window has no such control.
QWidget* control(Form& window, const QString& objectName);
template <typename T>
T* control(Form& window, const QString& objectName) {
    return qobject_cast<T*>(control(window, objectName));
}

}  // namespace NamedWindows
