/*
 * Two single-value look-ups on the connection, each returning an empty string when the query
 * yields no row.
 */
#include "assessment/AssessmentLookups.h"

#include "platform/database/Connection.h"

QString stationOfRoom(db::Connection& connection, const QString& room) {
    const db::RecordSet r = connection.open(
        QStringLiteral("SELECT StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = :RoomID"),
        QVariantMap{{QStringLiteral("RoomID"), room}});
    return r.isEmpty() ? QString() : r.text(QStringLiteral("StationID"));
}

QString dailyChargeRemark(db::Connection& connection, const QString& hospNum,
                          const QString& itemCode) {
    const db::RecordSet r = connection.call(
        QStringLiteral("CLINICAL_AREA.sp_Pulmo_SearchDailyCharges"), {hospNum.trimmed(), itemCode});
    return r.isEmpty() ? QString() : r.text(QStringLiteral("Remarks"));
}
