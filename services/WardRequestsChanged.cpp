#include "services/WardRequestsChanged.h"

#include <utility>

namespace {

std::function<void()>& changedHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void setWardRequestsChangedHandler(std::function<void()> handler) {
    changedHandler() = std::move(handler);
}

void wardRequestsChanged() {
    // A copy: the handler may close the inbox, which withdraws it.
    if (const std::function<void()> handler = changedHandler()) handler();
}
