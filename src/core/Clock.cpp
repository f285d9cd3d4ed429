/*
 * Now answers with a fixed time when one is set and with the system clock otherwise; Today takes
 * its date from Now, so both follow the same setting.
 */
#include "core/Clock.h"

namespace {
std::optional<QDateTime>& fixedTime()
{
    static std::optional<QDateTime> value;
    return value;
}
}  // namespace

QDateTime Now() { return fixedTime() ? *fixedTime() : QDateTime::currentDateTime(); }

QDate Today() { return Now().date(); }

void SetClockForTesting(std::optional<QDateTime> fixedNow) { fixedTime() = std::move(fixedNow); }
