#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace hospitaldb {

// One line of the ward's two request files as the pairing reads it (STATION.vwWardLines), with
// the twin the pairing gives it in the other file.
struct OpenWardLine {
    bool logBook = false;  // else the communication file
    qint64 id = 0;         // NurseLineID
    QString requestKey;    // RequestKey: the only thing two lines are compared by
    QVariant quantityKey;  // the quantity as a number, NULL when there is none
    QString dateKey;       // the request date as stored, trimmed
    qint64 twin = 0;       // the paired line of the other file, 0 when none
};

// The one pairing of the ward's two request files. Lines pair only within one RequestKey (the
// admission, the serving department read trimmed and in upper case, the request code, the request
// number and the item). Within a request, the lines of one quantity pair first, then the lines
// left over; each file's lines are taken in request date, read as a date with its time (a day
// alone before the times of that day, a date that cannot be read after every other), then in row
// order, and the n-th of one file pairs with the n-th of the other. Each request's lines are read
// once and sorted once: the cost grows with them as a sort does. Each answers every line read,
// paired or not.

// The department's pending lines of one admission (STATION.vwWaitingWardLines), paired among
// themselves: what charge entry's pre-fill hands over.
QList<OpenWardLine> pendingWardLines(db::Connection& c, const QString& idNum);

// The pending lines of one request of the admission (RequestKey `requestKey`), paired the same
// way: a request's pairs are its own lines' alone. Read through the indexes of the pending lines
// by request, so that a save reads the requests it charges and none of the admission's others.
QList<OpenWardLine> pendingLinesOfRequest(db::Connection& c, const QString& idNum,
                                          const QString& requestKey);

// Every line of one request of the admission, whatever its status in either file, paired the
// same way: the twin of a line to the pharmacy or the central supply is its own asking's row,
// never another asking's pending one.
QList<OpenWardLine> everyLineOfRequest(db::Connection& c, const QString& idNum,
                                       const QString& requestKey);

}  // namespace hospitaldb
