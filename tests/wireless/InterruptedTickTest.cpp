// The control panel's tick killed at random moments while it reads the player numbers entered
// at the tables: whatever the moment, the next tick stores every player's name. The tick runs
// in a process of its own, this test executable run again on copies of the files.
#include "PanelFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "support/WaitFor.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/frmBPControlPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {
constexpr int kTables = 8;
constexpr int kKills = 20;
const char* const kDirections[] = {"N", "S", "E", "W"};

class InterruptedTickTest : public PanelFixture {
protected:
    // The register's player for the seat, and the number entered there.
    static QString seatName(int table, const char* direction) {
        return QStringLiteral("T%1%2 Seated").arg(table).arg(QLatin1String(direction));
    }
    static int seatNumber(int table, int direction) { return 1000 + table * 4 + direction; }

    // The names the event gives its players, as "First Sur".
    QSet<QString> eventNames() const {
        QSet<QString> names;
        auto query = DbSelect(QStringLiteral("select First1||' '||Sur1, First2||' '||Sur2 from "
                                             "tblPlayers where Event_Key=?"),
                              ScoreDb, {event});
        while (query && query->next()) {
            names << query->value(0).toString() << query->value(1).toString();
        }
        return names;
    }

    // The files a tick reads and writes: the score database and the session's scorer files.
    QStringList files() const {
        QStringList paths{ScoreDatabasePath()};
        for (int family : {int(BridgepadDb), int(BridgemateDb)}) {
            paths << WlFilePath(family, QStringLiteral("1.bws"));
        }
        return paths;
    }
    void keepCopies() {
        for (const QString& path : files()) {
            ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".start")));
        }
    }
    void restoreCopies() {
        for (const QString& path : files()) {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(path + QStringLiteral(".start"), path));
        }
    }

    // Runs the tick in a child on the files and kills it that long after the tick began (none:
    // lets it end). The milliseconds from the tick's start to the child's end, and whether the
    // child said the tick was over.
    std::pair<qint64, bool> runChild(std::optional<int> killAfterMs) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VS_TICK_CHILD_SCORE"), ScoreDatabasePath());
        environment.insert(QStringLiteral("VS_TICK_CHILD_SCORERS"), gWlDatabaseFolder);
        environment.insert(QStringLiteral("VS_TICK_CHILD_CLUB"), QString::number(gCurrentClubKey));
        environment.insert(QStringLiteral("VS_TICK_CHILD_EVENT"), QString::number(event));
        child.setProcessEnvironment(environment);
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=InterruptedTickTest.ChildTicksOnTheFilesItIsGiven")});
        EXPECT_TRUE(child.waitForStarted(kGenerousWaitMs));
        QByteArray said;
        while (!said.contains("ticking\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(kGenerousWaitMs);
            said += child.readAll();
        }
        QElapsedTimer ticking;
        ticking.start();
        if (killAfterMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(*killAfterMs));
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(kGenerousWaitMs * 4));
        said += child.readAll();
        return {ticking.elapsed(), said.contains("ticked\n")};
    }

    // A tick in this process over the files as the child left them.
    void tickHere() {
        ASSERT_TRUE(OpenScoreDatabase());
        openPanel(event).timRetrieveTimer();
        delete panel.data();
        CloseWlDatabase();
    }

    qint64 event = 0;
};

// Run in a process of its own by the test below, which kills it part-way.
TEST_F(InterruptedTickTest, ChildTicksOnTheFilesItIsGiven) {
    const QString score = qEnvironmentVariable("VS_TICK_CHILD_SCORE");
    if (score.isEmpty()) {
        GTEST_SKIP() << "run only as the child of the interrupted-tick test";
    }
    CloseScoreDatabase();
    ASSERT_TRUE(Db::open(ScoreDb, score));
    gWlDatabaseFolder = qEnvironmentVariable("VS_TICK_CHILD_SCORERS");
    gCurrentClubKey = qEnvironmentVariable("VS_TICK_CHILD_CLUB").toLongLong();
    frmBPControlPanel& form = openPanel(qEnvironmentVariable("VS_TICK_CHILD_EVENT").toLongLong());
    ASSERT_EQ(form.SectionCount(), 1);
    std::fputs("ticking\n", stdout);
    std::fflush(stdout);
    form.timRetrieveTimer();
    std::fputs("ticked\n", stdout);
    std::fflush(stdout);
}

TEST_F(InterruptedTickTest, ATickKilledAtAnyMomentLosesNoPlayerName) {
    enableFamilies({BridgepadDb, BridgemateDb});
    event = session(1, kTables).front();
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set First1='', Sur1='', "
                                              "First2='', Sur2='' where Event_Key=?"),
                               ScoreDb, true, {event}));
    QSet<QString> entered;
    ASSERT_TRUE(OpenScorerFiles(QStringLiteral("1.bws")));
    for (int table = 1; table <= kTables; ++table) {
        for (int d = 0; d < 4; ++d) {
            const QStringList name = seatName(table, kDirections[d]).split(QLatin1Char(' '));
            ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"),
                                 {{QStringLiteral("Club_key"), gCurrentClubKey},
                                  {QStringLiteral("Firstname"), name[0]},
                                  {QStringLiteral("Surname"), name[1]},
                                  {QStringLiteral("Player_number"), seatNumber(table, d)}},
                                 ScoreDb));
            ASSERT_TRUE(ExecuteCommand(
                QStringLiteral("update PlayerNumbers set [Number]=? where [Section]=1 and "
                               "[Table]=? and [Direction]=?"),
                BridgepadDb, true,
                {QString::number(seatNumber(table, d)), table,
                 QString::fromLatin1(kDirections[d])}));
            entered << seatName(table, kDirections[d]);
        }
    }
    CloseWlDatabase();
    CloseScoreDatabase();
    keepCopies();

    const auto [whole, ended] = runChild(std::nullopt);
    ASSERT_TRUE(ended);
    int cutShort = 0;
    int lost = 0;
    for (int run = 0; run < kKills; ++run) {
        SCOPED_TRACE(run);
        restoreCopies();
        const auto [ran, tickEnded] = runChild(QRandomGenerator::global()->bounded(int(whole) + 1));
        cutShort += tickEnded ? 0 : 1;
        tickHere();
        const QSet<QString> missing = entered - eventNames();
        lost += int(missing.size());
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << entered.size()
                                       << " names lost after a kill " << ran << " ms into the tick";
        CloseScoreDatabase();
    }
    std::printf("%d of %d kills cut the tick short; %d names lost in all\n", cutShort, kKills,
                lost);
    ASSERT_TRUE(OpenScoreDatabase());
}
}  // namespace
