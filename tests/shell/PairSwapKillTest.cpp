// A restore or a backup stopped at each of its renames, as a kill there would stop it: after the
// program's own start the live pair is the old pair or the new one, never one file of each, the
// start leaves no work file of the swap, and a backup folder restores as one pair.
#include "shell/ShellTestEnvironment.h"
#include "support/ChildLines.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/FileMoves.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/DatabaseMaintenance.h"

#include <QDir>
#include <QFile>

namespace {

const QDir::Filters kEverything =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The making each database of the live pair carries: a name in the score database, a movement in
// the library.
QString scoreMaking() {
    return DbScalar(QStringLiteral("select Surname from tblNames where Firstname = 'making'"))
        .value_or(QVariant())
        .toString();
}
QString movementMaking() {
    return DbScalar(QStringLiteral("select Description from tblMovement"), MoveDb)
        .value_or(QVariant())
        .toString();
}
void setMaking(const QString& making) {
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("delete from tblNames where Firstname = 'making'"), ScoreDb));
    ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                         {{QStringLiteral("Surname"), making},
                          {QStringLiteral("Firstname"), QStringLiteral("making")}},
                         ScoreDb));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblMovement"), MoveDb));
    ASSERT_TRUE(
        DbMovInsert(QStringLiteral("tblMovement"), {{QStringLiteral("Description"), making}}));
}

}  // namespace

class PairSwapKillTest : public ShellTestEnvironment {
protected:
    void SetUp() override {
        ShellTestEnvironment::SetUp();
        // No compaction at the start: the month's has been done.
        ASSERT_TRUE(
            UpdateSystem({{QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}}));
    }

    // Runs the child test on this data path, stopped before its nth rename; true when the stop
    // came (false: the work ended first).
    bool runStopped(const char* child, int rename, const QString& folder) {
        CloseDatabases();
        QByteArray output;
        const int exit =
            RunChildToItsEnd(QStringLiteral("PairSwapKillTest.") + QLatin1String(child),
                             {{QStringLiteral("VS_PAIR_CHILD_DATA"), gDataPath},
                              {QStringLiteral("VS_PAIR_CHILD_FOLDER"), folder},
                              {QStringLiteral("VS_PAIR_CHILD_RENAME"), QString::number(rename)}},
                             &output);
        EXPECT_TRUE(exit == kStoppedForTestingExitCode || exit == 0) << output.toStdString();
        return exit == kStoppedForTestingExitCode;
    }

    // The program's own start, as after a kill: its main window's start-up on this data path.
    void startAgain() {
        frmVelloscribe window;
        window.timCheckTimer();
        ASSERT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    }

    // The live pair's making; fails when its two files are of two makings.
    QString livePairMaking() {
        const QString score = scoreMaking();
        EXPECT_EQ(score, movementMaking()) << "a mixed pair";
        return score;
    }

    // Nothing of a swap is left beside the live pair or the kept one.
    void expectNoWorkFiles() {
        QStringList live = QDir(gDataFolder).entryList(kEverything, QDir::Name);
        live.removeAll(QStringLiteral("previous"));
        live.removeAll(QStringLiteral("data"));  // the reference folder
        EXPECT_EQ(live,
                  QStringList({QStringLiteral("rotaplan.mdb"), QStringLiteral("velloscribe.mdb")}));
        const QStringList kept = QDir(PreviousDatabaseFolder()).entryList(kEverything, QDir::Name);
        EXPECT_TRUE(kept.isEmpty() ||
                    kept == QStringList({QStringLiteral("rotaplan.mdb"), QStringLiteral("velloscribe.mdb"),
                                         kPairStampName}))
            << kept.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(CheckPairStamp(PreviousDatabaseFolder()), PairStamp::Differs);
    }

    // The child's world: this program's data path, and the stop armed.
    static bool childSetUp() {
        if (qEnvironmentVariableIsEmpty("VS_PAIR_CHILD_DATA")) {
            return false;
        }
        CloseDatabases();
        SetFolderGlobals(qEnvironmentVariable("VS_PAIR_CHILD_DATA"));
        EXPECT_TRUE(OpenDatabase());
        StopBeforeRenameForTesting(qEnvironmentVariableIntValue("VS_PAIR_CHILD_RENAME"));
        return true;
    }
};

TEST_F(PairSwapKillTest, ChildRestores) {
    if (!childSetUp()) {
        GTEST_SKIP() << "run only as the child of the stopped-restore test";
    }
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Database has been restored from "));
    ASSERT_TRUE(RestoreDatabase(qEnvironmentVariable("VS_PAIR_CHILD_FOLDER")));
}

TEST_F(PairSwapKillTest, ChildBacksUp) {
    if (!childSetUp()) {
        GTEST_SKIP() << "run only as the child of the stopped-backup test";
    }
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Database has been backed up."));
    ASSERT_TRUE(BackupDatabase(qEnvironmentVariable("VS_PAIR_CHILD_FOLDER")));
}

TEST_F(PairSwapKillTest, ARestoreStoppedAtAnyRenameIsTheOldPairOrTheNewOneAfterTheStart) {
    const QString backup = tempPath(QStringLiteral("backup"));
    const QString oldPair = tempPath(QStringLiteral("old"));
    ASSERT_TRUE(QDir().mkpath(backup) && QDir().mkpath(oldPair));
    ASSERT_NO_FATAL_FAILURE(setMaking(QStringLiteral("new")));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Database has been backed up."));
    ASSERT_TRUE(BackupDatabase(backup));
    ASSERT_NO_FATAL_FAILURE(setMaking(QStringLiteral("old")));
    CloseDatabases();
    CopyDatabase(gDataFolder, oldPair);

    QStringList outcomes;
    bool stopped = true;
    for (int rename = 1; stopped; ++rename) {
        SCOPED_TRACE(rename);
        ASSERT_LT(rename, 20) << "the restore never ended";
        CloseDatabases();
        ASSERT_TRUE(QDir(PreviousDatabaseFolder()).removeRecursively());
        CopyDatabase(oldPair, gDataFolder);
        stopped = runStopped("ChildRestores", rename, backup);
        ASSERT_NO_FATAL_FAILURE(startAgain());
        outcomes << livePairMaking();
        expectNoWorkFiles();
    }
    // Stopped before the live pair's swap was noted the old pair stays; from then on the start
    // finishes the swap, and the restore itself ends with the new pair.
    EXPECT_EQ(outcomes.first(), QStringLiteral("old"));
    EXPECT_EQ(outcomes.mid(outcomes.size() - 3),
              QStringList({QStringLiteral("new"), QStringLiteral("new"), QStringLiteral("new")}))
        << outcomes.join(QLatin1Char(' ')).toStdString();
}

TEST_F(PairSwapKillTest, ABackupStoppedAtAnyRenameRestoresAsOnePairIntoTheSameFolder) {
    const QString backup = tempPath(QStringLiteral("backup"));
    ASSERT_TRUE(QDir().mkpath(backup));
    // The earlier backup of the day, made by an older version: no stamp beside it.
    ASSERT_NO_FATAL_FAILURE(setMaking(QStringLiteral("earlier")));
    CloseDatabases();
    CopyDatabase(gDataFolder, backup);
    ASSERT_TRUE(OpenDatabase());
    ASSERT_NO_FATAL_FAILURE(setMaking(QStringLiteral("later")));
    CloseDatabases();
    const QString earlier = tempPath(QStringLiteral("earlier"));
    ASSERT_TRUE(QDir().mkpath(earlier));
    CopyDatabase(backup, earlier);

    bool stopped = true;
    int stops = 0;
    for (int rename = 1; stopped; ++rename) {
        SCOPED_TRACE(rename);
        ASSERT_LT(rename, 20) << "the backup never ended";
        for (const QString& name : QDir(backup).entryList(kEverything)) {
            ASSERT_TRUE(QFile::remove(QDir(backup).filePath(name)));
        }
        CopyDatabase(earlier, backup);
        ASSERT_TRUE(OpenDatabase());
        ASSERT_NO_FATAL_FAILURE(setMaking(QStringLiteral("later")));
        stopped = runStopped("ChildBacksUp", rename, backup);
        stops += stopped ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(startAgain());
        ASSERT_NO_FATAL_FAILURE(setMaking(QStringLiteral("live")));

        // The folder restores as one pair, the earlier backup's or the later one's.
        ui.answerMessage(MsgResult::Ok, QStringLiteral("Database has been restored from "));
        ASSERT_TRUE(RestoreDatabase(backup));
        const QString making = livePairMaking();
        EXPECT_TRUE(making == QLatin1String("earlier") || making == QLatin1String("later"))
            << making.toStdString();
        EXPECT_EQ(QDir(backup).entryList(kEverything, QDir::Name),
                  QStringList({QStringLiteral("rotaplan.mdb"), QStringLiteral("velloscribe.mdb"),
                               kPairStampName}));
        CloseDatabases();
    }
    EXPECT_EQ(stops, 3) << "a rename for each file of the pair and for its stamp";
}
