#pragma once

#include <vector>

#include "bench/Figure.h"

namespace db {
class Connection;
}

// The keyed and name searches of the pending-request worklist, the cancellation list and the
// result inquiry, each through the catalogue procedure its window calls, beside the same
// question asked bare through the index that answers it best. The keys are those of the
// newest waiting exam, as a clerk would look it up.
std::vector<Figure> searchFigures(db::Connection& c);
