/*
 * Computes an age as the current year minus the date's year.
 */
#include "platform/Age.h"

#include "platform/Clock.h"

int GetAge(const QString& dateText) {
    const QDate d = parseDateText(dateText);
    if (!d.isValid()) return 0;
    return Clock::workstationToday().year() - d.year();
}
