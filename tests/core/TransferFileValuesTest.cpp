// Every text and blob of a transfer file from elsewhere is held to what the program's windows
// hold before anything reads the file: one huge value is refused by its length, named with its
// item and column, and never held in memory on the way.
#include "core/Database.h"
#include "core/TransferFile.h"
#include "platform/Db.h"
#include "support/HugeValues.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

class TransferFileValuesTest : public TestEnvironment {};

TEST_F(TransferFileValuesTest, AValueLongerThanTheWindowsHoldIsRefusedNamingItWithoutReadingIt) {
    struct Case {
        QString statement;  // run on the file by the sqlite3 program
        qint64 bytes;       // the length it gives the value
        QString refusal;    // the item and column the message names; empty: the file is read
    };
    const QString outside = QStringLiteral(", more than the 32767 that Velloscribe holds.");
    const std::vector<Case> cases = {
        {QStringLiteral("update tblTravellers set Lead_card = ") + HugeText(), kHugeValueBytes,
         QStringLiteral("the event \"Long Lead\" of the file has %1 bytes in Lead_card")},
        {QStringLiteral("update tblEvent set Description = zeroblob(%1)"), kHugeValueBytes,
         QStringLiteral("the event \"#1\" of the file has %1 bytes in Description")},
        {QStringLiteral("update tblSystem set Date_backed_up = zeroblob(%1)"), kHugeValueBytes,
         QStringLiteral("the table \"tblSystem\" of the file has %1 bytes in Date_backed_up")},
        {QStringLiteral("update tblTravellers set Contract = zeroblob(32768 + 0 * %1)"), 32768,
         QStringLiteral("the event \"Long Lead\" of the file has %1 bytes in Contract")},
        {QStringLiteral("update tblPlayers set Sur1 = substr(hex(zeroblob(20000 + 0 * %1)), 1, "
                        "32767)"),
         32767, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        QDir().mkpath(tempPath(QStringLiteral("received")));
        const QString path = tempPath(QStringLiteral("received/long.otx"));
        AppError error;
        ASSERT_TRUE(CreateEventTransferFile(path, &error)) << error.description.toStdString();
        ASSERT_TRUE(Db::open(WorkDb, path));
        for (const char* sql : {"insert into tblEvent (Event_Key, Description, Event_Date) values "
                                "(1, 'Long Lead', '2024-05-01')",
                                "insert into tblTravellers (Event_Key, Board_no) values (1, 1)",
                                "insert into tblPlayers (Event_Key, Pair_Number) values (1, 1)"}) {
            ASSERT_TRUE(ExecuteCommand(QString::fromLatin1(sql), WorkDb)) << sql;
        }
        Db::close(WorkDb);
        ASSERT_TRUE(WriteWithSqliteProgram(path, c.statement));

        const long peak = PeakMemoryKiB();
        const TransferFileCheck check = OpenTransferFile(WorkDb, path, EventTransferFileRules());
        EXPECT_LT(PeakMemoryKiB() - peak, kBoundedReadKiB);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(check.isReadable()) << check.message.toStdString();
            EXPECT_EQ(DbScalar(QStringLiteral("select length(Sur1) from tblPlayers"), WorkDb)
                          ->toLongLong(),
                      c.bytes);
        } else {
            EXPECT_FALSE(check.isReadable());
            EXPECT_EQ(check.message.toStdString(),
                      QStringLiteral("The file %1 is refused: %2%3 Cannot import events from it.")
                          .arg(QDir::toNativeSeparators(path), c.refusal.arg(c.bytes), outside)
                          .toStdString());
            EXPECT_FALSE(Db::isOpen(WorkDb));
        }
        Db::close(WorkDb);
        EXPECT_EQ(QDir(tempPath(QStringLiteral("received"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("long.otx")});
        QFile::remove(path);
    }
}
