#pragma once

#include <QHash>
#include <QString>

#include "platform/database/Connection.h"

// Which log-book line stands for the same asking as a communication-file line of a ward
// request to the department.
namespace hospitaldb {

struct LogBookTwin {
    qint64 lineID = 0;
    bool pending = false;  // still pending by the one rule of the pending views
};

// The log-book twins of one admission's communication-file lines to the department, by the
// communication file's NurseLineID; a line without a twin is left out. The twin of a line is a
// log-book line of the same asking: the same request number, item and quantity (numbers and
// items compared without their blanks, a quantity as a number; a NULL, empty or blank request
// number pairs with another such one). Among several, the nearest in request date is taken,
// then the nearest in the order the lines were written. Lines of every status take part, so a
// line asked again under its number pairs with the new asking, never with the first one's row,
// and each log-book line stands for one communication-file line at most.
QHash<qint64, LogBookTwin> logBookTwins(db::Connection& c, const QString& idNum);

}  // namespace hospitaldb
