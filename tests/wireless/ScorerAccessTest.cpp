// Statements into files the scorer servers share, the smartphone server's lock, and this
// computer's place in the session.
#include "WirelessFixture.h"

#include "core/Database.h"
#include "core/Files.h"
#include "platform/ProcessLock.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"

#include <QDir>
#include <QTimer>

namespace {
class ScorerAccessTest : public WirelessFixture {
protected:
    int holdServerLock() {
        QDir().mkpath(GetSmartphoneServerFolder());
        AppError error;
        const int handle =
            LockFileExclusive(GetSmartphoneServerFolder() + kServerLockFileName, &error);
        EXPECT_GE(handle, 0) << error.description.toStdString();
        return handle;
    }
    QStringList freeTexts() const {
        QStringList texts;
        auto query =
            DbSelect(QStringLiteral("select FreeText from [Section] order by ID"), SmartphoneDb);
        while (query && query->next()) {
            texts << query->value(0).toString();
        }
        return texts;
    }
};

TEST_F(ScorerAccessTest, AStatementRefusedByTheServersLockIsSentLaterInItsTurn) {
    enableFamilies({BridgemateDb, SmartphoneDb});
    openNewFiles();
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("insert into [Section] (ID) values (1)"), SmartphoneDb));
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("insert into [Section] (ID) values (1)"), BridgemateDb));
    int held = holdServerLock();
    // The held lock is not waited for: nothing else runs meanwhile, not even a due timer.
    bool timerRan = false;
    const QObject timerContext;
    QTimer::singleShot(0, &timerContext, [&timerRan] { timerRan = true; });
    ExecuteWlSqlLocked(QStringLiteral("update [Section] set FreeText=FreeText||? where ID=1"),
                       {QStringLiteral("a")}, SmartphoneDb);
    EXPECT_FALSE(timerRan);
    // The other families have no lock to wait for.
    ExecuteWlSqlLocked(QStringLiteral("update [Section] set Tables=9 where ID=1"), {},
                       BridgemateDb);
    EXPECT_EQ(scalar(BridgemateDb, QStringLiteral("select Tables from [Section]")).toInt(), 9);
    EXPECT_EQ(freeTexts(), QStringList{QString()});
    EXPECT_EQ(PendingWlStatementCount(), 1);
    EXPECT_FALSE(logLines().filter(QStringLiteral("GetSemaphore failed")).isEmpty());
    ExecuteWlSqlLocked(QStringLiteral("update [Section] set FreeText=FreeText||? where ID=1"),
                       {QStringLiteral("b")}, SmartphoneDb);
    EXPECT_EQ(PendingWlStatementCount(), 2);
    EXPECT_TRUE(ReleaseSemaphore(held));
    EXPECT_EQ(held, 0);
    EXPECT_FALSE(ReleaseSemaphore(held));
    ExecuteWlSqlLocked(QStringLiteral("update [Section] set FreeText=FreeText||? where ID=1"),
                       {QStringLiteral("c")}, SmartphoneDb);
    EXPECT_EQ(freeTexts(), QStringList{QStringLiteral("abc")});
    EXPECT_EQ(PendingWlStatementCount(), 0);
    // Sent under the lock, which is free again afterwards.
    int again = holdServerLock();
    EXPECT_GE(again, 0);
    EXPECT_TRUE(ReleaseSemaphore(again));
}

TEST_F(ScorerAccessTest, KeptStatementsGoAtTheNextReplayOnceTheLockIsFree) {
    enableFamilies({SmartphoneDb});
    openNewFiles();
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("insert into [Section] (ID) values (1)"), SmartphoneDb));
    int held = holdServerLock();
    ExecuteWlSqlLocked(QStringLiteral("update [Section] set FreeText=? where ID=1"),
                       {QStringLiteral("Finished")}, SmartphoneDb);
    EXPECT_FALSE(ReplayPendingWlStatements());
    ReleaseSemaphore(held);
    EXPECT_TRUE(ReplayPendingWlStatements());
    EXPECT_EQ(freeTexts(), QStringList{QStringLiteral("Finished")});
}

// A run of statements under one hold of the server's lock, in one transaction a file: what was
// kept from before goes first on its own, nothing of the run is seen unless it commits, the lock
// is held until the run ends, and with the lock held by the server the smartphone's statements
// wait as single ones do while the other files commit.
TEST_F(ScorerAccessTest, ARunOfStatementsTakesTheServersLockOnceAndCommitsWhole) {
    enableFamilies({BridgemateDb, SmartphoneDb});
    openNewFiles();
    for (int family : {int(BridgemateDb), int(SmartphoneDb)}) {
        ASSERT_TRUE(
            ExecuteCommand(QStringLiteral("insert into [Section] (ID) values (1)"), family));
    }
    const auto write = [](const char* text, int tables) {
        ExecuteWlSqlLocked(QStringLiteral("update [Section] set FreeText=FreeText||? where ID=1"),
                           {QString::fromLatin1(text)}, SmartphoneDb);
        ExecuteWlSqlLocked(QStringLiteral("update [Section] set Tables=? where ID=1"), {tables},
                           BridgemateDb);
    };
    const auto tables = [this] {
        return scalar(BridgemateDb, QStringLiteral("select Tables from [Section]")).toInt();
    };
    int held = holdServerLock();
    write("a", 1);
    ReleaseSemaphore(held);
    ASSERT_EQ(PendingWlStatementCount(), 1);
    {
        WlServerLockHold hold;
        WlSetUpTransaction files;
        // What was kept from before went on its own, ahead of the run.
        EXPECT_EQ(PendingWlStatementCount(), 0);
        write("b", 2);
        AppError error;
        EXPECT_LT(LockFileExclusive(GetSmartphoneServerFolder() + kServerLockFileName, &error), 0);
    }
    EXPECT_EQ(freeTexts(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(tables(), 1);
    {
        WlServerLockHold hold;
        WlSetUpTransaction files;
        write("c", 3);
        files.commit();
    }
    EXPECT_EQ(freeTexts(), QStringList{QStringLiteral("ac")});
    EXPECT_EQ(tables(), 3);
    held = holdServerLock();
    {
        WlServerLockHold hold;
        WlSetUpTransaction files;
        write("d", 4);
        files.commit();
    }
    EXPECT_EQ(tables(), 4);
    EXPECT_EQ(freeTexts(), QStringList{QStringLiteral("ac")});
    EXPECT_EQ(PendingWlStatementCount(), 1);
    ReleaseSemaphore(held);
    EXPECT_TRUE(ReplayPendingWlStatements());
    EXPECT_EQ(freeTexts(), QStringList{QStringLiteral("acd")});
}

TEST_F(ScorerAccessTest, TheClientIdComesFromTheBridgePadOrBridgemateFile) {
    struct Case {
        std::initializer_list<int> families;
        int clientRows;  // in the smartphone file
        bool idExpected;
    };
    const Case cases[] = {{{SmartphoneDb}, 1, false},
                          {{BridgepadDb, BridgemateDb}, 0, true},
                          {{BridgemateDb, SmartphoneDb}, 1, true}};
    int session = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++session);
        CloseWlDatabase();
        enableFamilies(c.families);
        openNewFiles(QStringLiteral("%1.bws").arg(session));
        // An earlier client keeps ID 1, so ours is 2 wherever it is read.
        for (int family : EnabledWlFamilies()) {
            ASSERT_TRUE(ExecuteCommand(
                QStringLiteral("insert into Clients (Computer) values ('other')"), family));
        }
        AddWlClient();
        EXPECT_EQ(GetWlClientId(), c.idExpected ? 2 : 0);
        if (c.clientRows > 0) {
            EXPECT_EQ(scalar(SmartphoneDb,
                             QStringLiteral(
                                 "select count(*) from Clients where Computer=? and [Section]=0"),
                             {GetWlComputerName()})
                          .toInt(),
                      1);
        }
    }
}

TEST_F(ScorerAccessTest, AnEventIsInTheSessionOnlyWhenWirelessAndListed) {
    enableFamilies({BridgepadDb});
    openNewFiles();
    const qint64 wireless = seedMitchell(3, 3, 2);
    const qint64 manual = seedMitchell(3, 3, 2, {{QStringLiteral("Use_wireless"), 0}});
    for (qint64 key : {wireless, manual}) {
        ASSERT_TRUE(
            ExecuteCommand(QStringLiteral("insert into [Events] (ID, Event_key) values (1, ?)"),
                           BridgepadDb, true, {key}));
    }
    // No scorer program runs in this test.
    EXPECT_FALSE(IsEventInWlSession(0));
    EXPECT_FALSE(IsEventInWlSession(manual));
    EXPECT_FALSE(IsEventInWlSession(wireless));
}
}  // namespace
