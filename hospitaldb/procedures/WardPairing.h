#pragma once

#include <QHash>
#include <QString>

namespace db {
class Connection;
}

namespace hospitaldb {

// The one pairing of the ward's two request files, over one admission's open lines
// (STATION.vwOpenWardLines: its RequestKey is the only thing two lines are compared by).
// `letters` says which lines are open: "PA" the department's own requests by its letters
// (pending), "PH" the department's lines to the pharmacy and the central supply by theirs (not
// revoked here, processed or paid). Within a request, the lines of one quantity pair first, then
// the lines left over; each file's lines are taken in request date, read as a date (a day alone
// before the times of that day, a date that cannot be read after every other), then in row
// order, and the n-th of one file pairs with the n-th of the other. Each file's lines are sorted
// once: the cost grows with the admission's open lines as a sort does.
// Answers each paired communication-file line (NurseLineID) with its log-book twin.
QHash<qint64, qint64> wardTwinsOfAdmission(db::Connection& c, const QString& idNum,
                                           const QString& letters);

}  // namespace hospitaldb
