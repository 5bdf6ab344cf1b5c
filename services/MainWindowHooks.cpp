/*
 * Holds the one registered main-window hooks pointer; it is not owned here.
 */
#include "services/MainWindowHooks.h"

namespace {
MainWindowHooks* registeredHooks = nullptr;
}

MainWindowHooks* mainWindowHooks() { return registeredHooks; }

void setMainWindowHooks(MainWindowHooks* hooks) { registeredHooks = hooks; }
