#pragma once

#include <QString>

class Form;

// Windows of the other subsystems are reached by their registered name. Values cross to
// them as typed hand-overs (platform/ui/HandOver.h).
namespace NamedWindows {

// The window registered under `name`; when it is not part of the program yet the user
// is told so and nullptr comes back.
Form* window(const QString& name);
// Shows the named window modally (or modeless); false when it is not available.
bool showModal(const QString& name);
bool showModeless(const QString& name);

}  // namespace NamedWindows
