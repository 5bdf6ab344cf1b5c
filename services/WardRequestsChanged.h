#pragma once

#include <functional>

// Tells the window that lists the ward's pending requests (the ward request inbox, while it
// is open) that a save found a request taken at another workstation, so that it reads its
// list again. The inbox registers itself while it is open; without one nothing happens.
void setWardRequestsChangedHandler(std::function<void()> handler);
void wardRequestsChanged();
