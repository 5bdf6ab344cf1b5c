#pragma once

#include <QString>

// The database server's clock and the calendar texts built on it.

// Reads the server's date and time into Program().ServerDate.
void GetServerDate();

// True when it is Sunday by the server's clock.
bool IsSunday();

// Today's holiday greeting: the holiday's own greeting, or "Today is <name>." when it has
// none; with no holiday today, "Today is Sunday." on a Sunday and "" on other days.
QString GetHolidayGreeting();
