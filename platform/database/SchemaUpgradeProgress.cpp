/*
 * Holds one progress receiver for the whole process: setSchemaUpgradeProgress replaces it, and
 * reportSchemaUpgradeProgress calls it.
 */
#include "platform/database/SchemaUpgradeProgress.h"

#include <utility>

namespace db {

namespace {

SchemaUpgradeProgress& receiver() {
    static SchemaUpgradeProgress progress;
    return progress;
}

}  // namespace

void setSchemaUpgradeProgress(SchemaUpgradeProgress progress) { receiver() = std::move(progress); }

void reportSchemaUpgradeProgress(int done, int steps) {
    // While no receiver is set, each report is dropped.
    if (receiver()) receiver()(done, steps);
}

}  // namespace db
