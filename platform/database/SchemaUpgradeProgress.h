#pragma once

#include <functional>

namespace db {

// What the program shows while a data folder of an earlier version is brought up to the schema
// this one knows (Connection::setSchemaUpgrade; it may take many seconds on a large hospital):
// the upgrade reports `done` of its `steps` as it goes, 0 before the first and `steps` once it
// has ended, also when it failed. Without a receiver nothing is shown.
using SchemaUpgradeProgress = std::function<void(int done, int steps)>;
void setSchemaUpgradeProgress(SchemaUpgradeProgress progress);
void reportSchemaUpgradeProgress(int done, int steps);

}  // namespace db
