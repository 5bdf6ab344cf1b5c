/*
 * Reads calendar facts from the database server's clock and its holiday procedure.
 */
#include "services/lookups/Calendar.h"

#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

void GetServerDate() { Program().ServerDate = MainConnection().serverNow(); }

// Asks the server on each call rather than reading Program().ServerDate.
bool IsSunday() { return MainConnection().serverNow().date().dayOfWeek() == Qt::Sunday; }

QString GetHolidayGreeting() {
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("BUILD_FILE.global_VerifyHoliday"));
    if (!rs.isEmpty()) {
        const QString greeting = rs.text(QStringLiteral("HolidayGreeting"));
        // An empty greeting falls back to the holiday's name.
        if (!greeting.isEmpty()) return greeting;
        return QStringLiteral("Today is ") + rs.text(QStringLiteral("HolidayName")) +
               QStringLiteral(".");
    }
    // Reached only when the holiday procedure returns no row.
    return IsSunday() ? QStringLiteral("Today is Sunday.") : QString();
}
