#pragma once

#include <QString>
#include <QtGlobal>

// The ward's records a line pre-filled from a ward request stands for: its row of the
// communication file, that row's request as the pairing of the two request files read it when
// the window was filled (its request key, quantity and the moment its request date names), and the
// pending log-book twin it was paired with then (0 when the log book held none) with the moment
// that twin named. The posting charges the line only while that row is still pending and holds
// the same request, and the twin read (if any) is still a pending line of that request naming the
// same moment and still the row's twin; it stamps that row and that twin (or, where none was
// read, the twin the pairing gives it at the save), and no others. A line whose item the user
// changed no longer stands for them.
struct WardRequestRows {
    qint64 communicationLineID = 0;
    qint64 logBookLineID = 0;
    QString itemID;         // as stored
    QString request;        // wardRequestKey() of the row as read
    QString requestKey;     // its RequestKey as read: the request whose lines it pairs with
    QString logBookMoment;  // namedMoment() of the log-book twin's request date as read

    bool standsFor(const QString& itemCode) const {
        return communicationLineID != 0 && itemID.trimmed() == itemCode.trimmed();
    }
};

namespace db {
class RecordSet;
}

// The request of the current row of a record set read from charge entry's pre-fill
// (CLINICAL_AREA.sp_pulmocommsearchexam): its key columns as the pairing reads them, in one
// text that two readings of an unchanged row give alike.
QString wardRequestKey(const db::RecordSet& preFill);
