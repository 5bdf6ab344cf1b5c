#pragma once

#include <functional>

// Runs one user action; a database error ends the action with an error box naming it.
// Returns false when the action ended that way.
bool runShowingErrors(const std::function<void()>& action);
