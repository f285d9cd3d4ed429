// The one source of "now": date rules (monthly housekeeping, purges by age, dated codes)
// read the time here so that tests can set it.
#pragma once

#include <QDateTime>
#include <optional>

QDateTime Now();
QDate Today();
void SetClockForTesting(std::optional<QDateTime> fixedNow);
