// The monthly housekeeping of the start-up: the log is copied aside under the previous month's
// name and old logs are purged; the databases are compacted and a backup offered.
#pragma once

#include <QDateTime>
#include <QString>

// Calendar month boundaries between the stored compaction date (ISO text) and now; a date that
// cannot be read counts as long ago, so the housekeeping runs.
int MonthsSinceCompaction(const QString& dateCompacted, const QDateTime& now);

// The three-letter name of the month before now, in the system's language.
QString PreviousMonthName(const QDateTime& now);

// Copies the log to velloscribe<Mmm>.txt, starts a new one and deletes logs 180 days old.
void PurgeLogFiles(const QString& monthName);
