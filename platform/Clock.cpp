/*
 * Workstation time, read from a stored function when one is set, otherwise from the real current
 * date and time.
 */
#include "platform/Clock.h"

namespace {
std::function<QDateTime()>& override() {
    static std::function<QDateTime()> clock;
    return clock;
}
}  // namespace

namespace Clock {

QDateTime workstationNow() { return override() ? override()() : QDateTime::currentDateTime(); }

QDate workstationToday() { return workstationNow().date(); }

void setWorkstationClock(std::function<QDateTime()> clock) { override() = std::move(clock); }

}  // namespace Clock
