/*
 * A function-local static runs Q_INIT_RESOURCE only on the first call.
 */
#include "platform/ProgramResources.h"

#include <QtGlobal>

void initProgramResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(done);
}
