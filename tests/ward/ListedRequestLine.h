#pragma once

#include "platform/database/Connection.h"
#include "ward/RequestRevocation.h"

// The communication file's row `line` as the pharmacy request status list shows it now.
inline ListedRequestLine listedNow(db::Connection& c, qint64 line) {
    const db::RecordSet row =
        c.open(QStringLiteral("SELECT IdNum, RequestNum, ItemID, referencenum, RequestDate FROM "
                              "STATION.tbNurseCommunicationFile WHERE NurseLineID = ?"),
               {line});
    if (row.isEmpty()) return {line, {}, {}, {}, {}, {}};
    return {line, row.text(0), row.text(1), row.text(2), row.text(3), row.text(4)};
}
