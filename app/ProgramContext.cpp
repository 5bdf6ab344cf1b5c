#include "app/ProgramContext.h"

#include "app/platform/components/clsCodeSearch.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/components/clsDrug.h"
#include "app/platform/components/clsPatientSearch.h"
#include "app/platform/database/Connection.h"

namespace {
std::unique_ptr<ProgramContext>& holder() {
    static std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
    return context;
}
}  // namespace

ProgramContext& Program() { return *holder(); }

void resetProgramContext() { holder() = std::make_unique<ProgramContext>(); }
