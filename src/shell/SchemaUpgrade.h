// Bringing an older score database to the current version: the batches worked out on the
// tables' plans, each table written once in its new layout, then one step per version, all in
// one transaction that is committed only when every statement ran, no row and no carried value
// was lost, and the result has exactly the layout of a database this program makes. Otherwise
// nothing of it stays. The work runs on a thread of its own while a window shows how far it has
// got, so the program goes on answering on a large database.
#pragma once

#include <QString>
#include <functional>

// The folder of the pair kept before the score database is upgraded from the version, beside the
// pair that restore and compaction keep; the Restore Database command can put it back.
QString UpgradeSafetyCopyFolder(int oldVersion);

// True when the score database was upgraded from the old version to the current one and
// committed. False after a message that names the stage that failed and why; the file is then as
// it was. Refused (false, logged) while another upgrade runs.
bool UpgradeScoreDatabase(int oldVersion);

// How far an upgrade has got: what it is doing, and how many of its parts are done.
struct UpgradeProgress {
    QString stage;
    int done = 0;
    int total = 1;
};

// Tests watch an upgrade as it goes, on the upgrade's own thread (empty: nobody watches).
void SetUpgradeWatcherForTesting(std::function<void(const UpgradeProgress&)> watcher);
