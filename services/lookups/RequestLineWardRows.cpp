/*
 * Reads one request's ward rows from a stored procedure and keeps only those whose RecordStatus is
 * "X" or "W", filing each one's nurse line ID by its Side.
 */
#include "services/lookups/RequestLineWardRows.h"

#include "platform/database/Connection.h"

RequestLineWardRows requestLineWardRows(db::Connection& connection, qint64 requestNum) {
    RequestLineWardRows rows;
    for (db::RecordSet rs = connection.call(
             QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {requestNum});
         !rs.eof(); rs.moveNext()) {
        const QString status = rs.text(QStringLiteral("RecordStatus"));
        if (status != QLatin1String("X") && status != QLatin1String("W")) continue;
        const qint64 line = rs.value(QStringLiteral("NurseLineID")).toLongLong();
        // Side "N" fills the communication slot and any other side fills the log-book slot; a
        // later row on the same side overwrites an earlier one.
        if (rs.text(QStringLiteral("Side")) == QLatin1String("N"))
            rows.communicationLineID = line;
        else
            rows.logBookLineID = line;
    }
    return rows;
}
