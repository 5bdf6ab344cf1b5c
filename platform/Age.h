#pragma once

#include <QDate>
#include <QString>

#include "platform/database/DateParsing.h"

// Age as the department counts it: the current year (workstation clock) minus the year
// of the date, with no adjustment for the birthday; 0 when the text is not a date.
int GetAge(const QString& dateText);
