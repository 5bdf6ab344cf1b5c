#pragma once

#include <vector>

#include "bench/Figure.h"

namespace db {
class Connection;
}

// The program's connection and drug component, as a log-in leaves them: the windows' functions
// reach both through `Program()`.
void actAsTheProgram(db::Connection& c);

// Posting a 10-line in-patient charge typed in the window through the posting function: exams
// and a service of the department with their log-book lines and bills, reader's fees, supplies
// and medicines on stock cards, the audit line and the counters. Its floor is one bare
// transaction writing the same rows in the same files; every sample starts from the files as
// they were.
Figure postingFigure(db::Connection& c);

// Posting a ward request of 10 lines as the inbox hands it over: the patient's pending request
// read as the window's pre-fill reads it, posted with the ward's rows of every line stamped in
// the communication file and the log book. Its floor is one bare transaction writing and
// stamping the same rows. The request is written into the ward's files when the figure is
// measured and taken out again before the next figure runs.
Figure wardPostingFigure(db::Connection& c);

// A cashier's receipt of the department still open, the newest: its line is paid, not revoked,
// not linked, and no request line stands for it yet.
// - posting a cash charge of the receipt: charge entry's cash basis, its lines pre-filled from
//   the receipt as the window fills them, posted with the receipt's free lines counted in the
//   posting's transaction. Its floor is one bare transaction writing the same rows.
// - the cash link's lines of the receipt (its entry's fill), and its list of the payments not
//   yet linked, each beside the same statements bare.
std::vector<Figure> cashFigures(db::Connection& c);

// A ward request of the ABG whose request number the ward left NULL, for an admission that
// asked for the item 6,000 times before (six a day for under three years, every asking charged
// and resulted, its numbers NULL too), beside the same request of an admission that asked 10
// times before: the pre-fill of the request, and its posting as the window hands it over. The
// program's time is the many askings', the floor's the few: the pairing of the ward's two files
// reads pending lines only, so the many cost next to nothing more. Each figure writes the rows
// when it is measured and takes them out again before the next figure runs.
std::vector<Figure> askedAgainFigures(db::Connection& c);

// The save of one line of a ward request, the others deleted, for an admission with 1,000 pending
// requests of the ABG, each under its own number, beside the same for an admission with 10: the
// pairing of the ward's two files sorts the admission's pending lines once, so the many cost
// what a sort of them does. Beside it, the save of one line of one request of 1,000 lines whose
// request dates a ward program wrote in 12-hour form ("12/01/2026 7:45:00 AM"), beside the same
// request dated in the stored form: the pairing sorts the request's 1,000 lines by their dates,
// read by hand in either form. Each figure writes the rows when it is measured and takes them out
// again before the next figure runs.
std::vector<Figure> manyPendingFigures(db::Connection& c);

// The save of one line of one request of 10,000 lines whose rows bear moments less than a minute
// apart, beside the same request with one row a minute in each file: the communication file's
// rows at one moment and the log book's a millisecond apart, the other way round, and the two
// files' rows a millisecond and two apart. The pairing takes the closest moments first however
// the moments of a request crowd: the target is twice the floor. Each figure writes the rows
// when it is measured and takes them out again before the next figure runs.
std::vector<Figure> closeMomentFigures(db::Connection& c);
