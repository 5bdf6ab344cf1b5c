#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// A stored date-time shown in a message the way the workstation writes a date-time
// ("12/14/2026 9:05:00 AM"; a date alone when the time is midnight). Text that is not a
// stored date-time is shown trimmed, as it stands.
QString storedDateTimeText(const QVariant& value);

// A stored date-time as the lists show it ("12/14/2026 09:05:00 AM"); other texts as they are.
QString displayDateTime(const QVariant& value);
// The same form for a date-time already read; empty when it is not valid.
QString displayDateTime(const QDateTime& value);
