// Bringing an older score database to the current version: the batches, then one step per
// version, all in one transaction that is committed only when the result has exactly the
// layout of a database this program makes. Otherwise nothing of it stays.
#pragma once

#include <QString>

// The copy of the score database kept before it is upgraded from the version, beside the copies
// that restore and compaction keep.
QString UpgradeSafetyCopyPath(int oldVersion);

// True when the score database was upgraded from the old version to the current one and
// committed. False after a message that says how far the upgrade got; the file is then as it was.
bool UpgradeScoreDatabase(int oldVersion);
