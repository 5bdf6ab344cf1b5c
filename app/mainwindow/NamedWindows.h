#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class Form;

// Windows of the other subsystems are reached by their registered name. Their
// hand-over values are Qt properties (Q_PROPERTY) of the window class, and the controls
// another window touches carry their name as object name; a control array names its
// elements name_index ("lblCashPatient_0").
namespace NamedWindows {

// The window registered under `name`; when it is not part of the program yet the user
// is told so and nullptr comes back.
Form* window(const QString& name);
// Shows the named window modally (or modeless); false when it is not available.
bool showModal(const QString& name);
bool showModeless(const QString& name);
// Sets a hand-over property; a property the window does not declare is reported in the
// program's log, because the window would never read it.
void setHandOver(QObject& window, const char* property, const QVariant& value);
// A control of a window by its object name, the window loaded first; nullptr (reported
// in the log) when the window has no such control.
QWidget* control(Form& window, const QString& objectName);
template <typename T>
T* control(Form& window, const QString& objectName) {
    return qobject_cast<T*>(control(window, objectName));
}

}  // namespace NamedWindows
