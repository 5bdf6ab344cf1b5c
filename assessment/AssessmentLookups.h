#pragma once

#include <QString>

namespace db {
class Connection;
}

// The nursing station of a room (BUILD_FILE.tbCoRoom); empty when the room is unknown or
// has none.
QString stationOfRoom(db::Connection& connection, const QString& room);

// The remark shown when the item was already charged to the patient today; empty when it
// was not.
QString dailyChargeRemark(db::Connection& connection, const QString& hospNum,
                          const QString& itemCode);
