#pragma once

#include <vector>

#include "bench/Figure.h"

namespace db {
class Connection;
}

// Two reads of one admission's ward lines beside many other lines, each against the same work in
// the hospital without them (its floor: the rows are taken out between the program's samples and
// the floor's). Each figure writes its rows into the ward's two files when it is measured and
// takes them out again before the next figure runs.
// - the ward entry's check that an item is already requested (`CheckExamRequested`, the
//   procedure STATION.Nurse_CheckExamStatus) of an admission's pending pharmacy line, beside
//   100,000 pending pharmacy lines of other admissions;
// - the pharmacy status window's Revoke (`revokeRequestedLine`) of a patient's one pending
//   pharmacy line, the patient having 50,000 charged lines in each file.
std::vector<Figure> wardLineFigures(db::Connection& c);
