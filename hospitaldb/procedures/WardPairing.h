#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace hospitaldb {

// One line of the ward's two request files as the pairing reads it (STATION.vwWardLines), with
// the twin the pairing gives it in the other file.
struct OpenWardLine {
    bool logBook = false;  // else the communication file
    qint64 id = 0;         // NurseLineID
    QString requestKey;    // RequestKey: two lines of other keys never pair
    QVariant quantityKey;  // the quantity as a number, NULL when there is none
    QString dateKey;       // the request date as stored, trimmed
    QString momentKey;     // the moment the request date names (momentKey()), empty when unread
    qint64 twin = 0;       // the paired line of the other file, 0 when none
};

// The one pairing of the ward's two request files: which row of the log book is the same asking
// as a row of the communication file. Lines pair only within one RequestKey (the admission, the
// serving department read trimmed and in upper case, the request code, the request number and the
// item). A ward program writes both rows of an asking at one save with one time, so within a
// request the rows pair by their moments, the request date read with its time:
// - the closest moments first (equal before a second apart, and so on), lines of equal quantity
//   first among equal distances, then each file's order (moment, then row number); two rows
//   whose dates both name a time more than a minute apart are never one asking;
// - then a day alone (a date without its time) with a row of its day: first with another day
//   alone, then with a time of that day;
// - last, a row whose date cannot be read pairs by rank with a row left over: equal quantities
//   first, then n-th with n-th in each file's order (unread dates after every other).
// A row left without a row of its moment in the other file has no twin: a row missing, extra or
// without a quantity in one file never moves another asking's pairs. Each request's lines are
// sorted once and gone over about once more, however their moments crowd (a file's rows all at
// one moment, or thousands within a minute): the cost grows with them as a sort does.
void pairWardLines(QList<OpenWardLine>& lines);

// Whether two request dates can name one asking: both read, on one day, and no more than a
// minute apart when both name a time. A date that cannot be read agrees with any.
bool momentsAgree(const QString& dateKey, const QString& otherDateKey);

// The current row of `rs` (Side, NurseLineID, RequestKey, QuantityKey, DateKey, by position) as
// a line not paired yet.
OpenWardLine readWardLine(const db::RecordSet& rs);

// The lines `rs` reads (as readWardLine), each request's paired.
QList<OpenWardLine> pairedWardLines(db::RecordSet rs);

// The department's pending lines of one admission (STATION.vwWaitingWardLines), paired among
// themselves: what charge entry's pre-fill hands over, and what the inbox's print flag and
// Revoke change.
QList<OpenWardLine> pendingWardLines(db::Connection& c, const QString& idNum);

// The pending lines of one request of the admission (RequestKey `requestKey`), paired the same
// way: a request's pairs are its own lines' alone. Read through the indexes of the pending lines
// by request, so that a save reads the requests it charges and none of the admission's others.
QList<OpenWardLine> pendingLinesOfRequest(db::Connection& c, const QString& idNum,
                                          const QString& requestKey);

// Every line of one request (RequestKey `requestKey`), whoever asked it and whatever its status
// in either file, paired so that a department's askings keep their own rows: first each
// department's communication-file lines with the log-book lines naming that department; then the
// communication-file lines still without a twin (of every department, and those naming none) with
// the log-book lines naming no requesting department (NULL, '' or blanks: a row another program
// or a hand wrote may name none), by the same rule. A log-book line naming another department is
// never a department's twin; one naming none is the twin of the asking the pairing gives it among
// every department's askings, and never takes the place of a line naming the department. Read
// through the indexes of the request's pending lines and of its others (ix_*_waiting_request,
// ix_*_settled_request): the pharmacy status window's Revoke finds its line's log-book twin among
// them.
QList<OpenWardLine> askingsOfRequest(db::Connection& c, const QString& requestKey);

}  // namespace hospitaldb
