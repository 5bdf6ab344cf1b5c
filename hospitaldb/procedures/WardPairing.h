#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace hospitaldb {

// One open line of the ward's two request files as the pairing reads it
// (STATION.vwOpenWardLines), with the twin the pairing gives it in the other file.
struct OpenWardLine {
    bool logBook = false;  // else the communication file
    qint64 id = 0;         // NurseLineID
    QString requestKey;    // RequestKey: the only thing two lines are compared by
    QVariant quantityKey;  // the quantity as a number, NULL when there is none
    QString dateKey;       // the request date as stored, trimmed
    qint64 twin = 0;       // the paired line of the other file, 0 when none
};

// The one pairing of the ward's two request files, over one admission's open lines.
// `letters` says which lines are open: "PA" the department's own requests by its letters
// (pending), "PH" the lines to the pharmacy and the central supply by theirs (not
// revoked here, processed or paid). Lines pair only within one RequestKey. Within a request, the
// lines of one quantity pair first, then the lines left over; each file's lines are taken in
// request date, read as a date (a day alone before the times of that day, a date that cannot be
// read after every other), then in row order, and the n-th of one file pairs with the n-th of
// the other. The admission's open lines are read once and each request's sorted once: the cost
// grows with them as a sort does. Answers every open line, paired or not.
QList<OpenWardLine> openWardLines(db::Connection& c, const QString& idNum, const QString& letters);

// The department's pending lines of one request of the admission (RequestKey `requestKey`),
// paired the same way: a request's pairs are its own lines' alone. Read through the indexes of
// the pending lines by request, so that a save reads the requests it charges and none of the
// admission's others.
QList<OpenWardLine> pendingLinesOfRequest(db::Connection& c, const QString& idNum,
                                          const QString& requestKey);

}  // namespace hospitaldb
