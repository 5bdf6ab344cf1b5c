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

// The lists that read many rows, or a table the others do not: the re-print chargeslip's
// look-ups, the request-transaction list by "LAST, FIRST" and by number, the worklist and
// cancellation list loads, the user log and the result inquiry by one letter. Each answers
// rows (Figure::programRows), so the growth of a list can be set beside that of its answer.
std::vector<Figure> listFigures(db::Connection& c);
