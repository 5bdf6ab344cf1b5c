#pragma once

#include <QDateTime>
#include <functional>

// The workstation's clock. Postings use the database server's clock
// (db::Connection::serverNow); the few things that take the workstation's time
// (the log-in time, stock-card lines, ages, report dialog defaults) read this one.
namespace Clock {

QDateTime workstationNow();
QDate workstationToday();
// Tests fix the clock; an empty function restores the real one.
void setWorkstationClock(std::function<QDateTime()> clock);

}  // namespace Clock
