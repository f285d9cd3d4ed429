#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/GridHelpers.h"
#include "core/TransferFile.h"
#include "events/frmImport.h"
#include "events/frmScorer.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUrl>

// Records the folders the program asks the desktop to show.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

class EventTransferTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(gClubFolder));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        ASSERT_NO_FATAL_FAILURE(useStandInMailer(mailLog));
    }
    void TearDown() override
    {
        delete list.data();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        EventFixture::TearDown();
    }
    frmScorer* openList()
    {
        delete list.data();
        list = new frmScorer(&mainWindow);
        return list;
    }
    ListGrid* grid() const { return list->findChild<ListGrid*>(QStringLiteral("fgEvents")); }
    int rowOf(const QString& name) const
    {
        for (int row = 1; row < grid()->rows(); ++row) {
            if (grid()->textMatrix(row, 2).trimmed() == name) {
                return row;
            }
        }
        return 0;
    }
    template <class G>
    void mark(G& g, int row, int lastCol) {
        for (int col = 0; col <= lastCol; ++col) {
            g.setRow(row);
            g.setCol(col);
            g.setCellBackColor(kMarkColour);
        }
    }
    // A scored five-table pairs Mitchell with a rover.
    qint64 scoredPairs(const QString& name, const QString& date)
    {
        const qint64 key = seedEvent({{QStringLiteral("Description"), name},
                                      {QStringLiteral("Event_Date"), date},
                                      {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                      {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                                      {QStringLiteral("No_of_tables"), 5},
                                      {QStringLiteral("Winners"), QStringLiteral("Two")},
                                      {QStringLiteral("Miss_rover_no"), 11}});
        for (int pair = 1; pair <= 5; ++pair) {
            for (const char* direction : {"N/S", "E/W"}) {
                DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), key},
                          {QStringLiteral("Pair_Number"), pair},
                          {QStringLiteral("Pair_Direction"), QString::fromLatin1(direction)},
                          {QStringLiteral("Sur1"), QStringLiteral("O'Hara %1").arg(pair)},
                          {QStringLiteral("Sur2"), QStringLiteral("Smith")},
                          {QStringLiteral("Total_percent"), 40.0 + pair + 0.17}},
                         ScoreDb);
            }
            DbInsert(QStringLiteral("tblTravellers"),
                     {{QStringLiteral("Event_Key"), key}, {QStringLiteral("Board_no"), pair},
                      {QStringLiteral("Round_no"), 1}, {QStringLiteral("Table_no"), pair},
                      {QStringLiteral("Pair_NS"), pair}, {QStringLiteral("Pair_EW"), pair},
                      {QStringLiteral("Contract"), QStringLiteral("3NT")}, {QStringLiteral("Declarer"), QStringLiteral("S")},
                      {QStringLiteral("Result_tricks"), 9}, {QStringLiteral("NS_score"), 400},
                      {QStringLiteral("EW_score"), 0}, {QStringLiteral("FMP_NS"), 4.0}},
                     ScoreDb);
        }
        DbInsert(QStringLiteral("tblRover"),
                 {{QStringLiteral("Event_key"), key}, {QStringLiteral("Round_no"), 2},
                  {QStringLiteral("Table_no"), 3}, {QStringLiteral("Direction"), QStringLiteral("E/W")}},
                 ScoreDb);
        return key;
    }
    // The event's rows of a table, every column but the key and the match points, in order.
    QStringList rowsOf(const QString& table, qint64 key) const
    {
        QStringList rows;
        auto query = DbSelect(QStringLiteral("select * from ") + table + QStringLiteral(" where Event_Key = ? order by rowid"),
                              ScoreDb, {key});
        while (query && query->next()) {
            QStringList cells;
            const QSqlRecord record = query->record();
            for (int i = 0; i < record.count(); ++i) {
                const QString column = record.fieldName(i);
                if (column.compare(QLatin1String("Event_Key"), Qt::CaseInsensitive) != 0 && !column.startsWith(QLatin1String("FMP_"))) {
                    cells << column + QLatin1Char('=') + query->value(i).toString();
                }
            }
            rows << cells.join(QLatin1Char(','));
        }
        return rows;
    }
    QStringList wholeEvent(qint64 key) const
    {
        QStringList all;
        for (const char* table : {"tblPlayers", "tblTravellers", "tblRover"}) {
            all << QString::fromLatin1(table) << rowsOf(QString::fromLatin1(table), key);
        }
        for (const char* column : {"Description", "Event_Date", "Event_qual", "No_of_tables", "Winners", "Miss_rover_no",
                                   "Movement_type"}) {
            all << eventValue(key, QString::fromLatin1(column)).toString();
        }
        return all;
    }
    // Imports every event of the file through the list's Import button and the import window.
    void importAll(const QString& path, int expectedEvents)
    {
        ui.answerFile(path);
        ui.answerDialog([this, expectedEvents](QDialog& dialog) {
            auto& window = dynamic_cast<frmImport&>(dialog);
            EXPECT_EQ(window.fgImpEvents->rows() - 1, expectedEvents);
            for (int row = 1; row < window.fgImpEvents->rows(); ++row) {
                mark(*window.fgImpEvents, row, 2);
            }
            window.cmdRight->click();
            window.cmdExit->click();
            return int(QDialog::Accepted);
        });
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import"));
        list->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
    }
    qint64 onlyEventKey() const { return DbScalar(QStringLiteral("select max(Event_Key) from tblEvent")).value_or(0).toLongLong(); }

    QWidget mainWindow;
    QPointer<frmScorer> list;
    UrlRecorder desktop;
    QString mailLog;
};

TEST_F(EventTransferTest, ExportedEventImportedIntoAnEmptyDatabaseIsTheSameEvent)
{
    const qint64 key = scoredPairs(QStringLiteral("Monday Pairs"), QStringLiteral("2024-01-15"));
    const QStringList before = wholeEvent(key);
    openList();
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to export event \"Monday Pairs  15 Jan 24\"?"));
    list->ExportEvents();

    const QString file = QDir(gClubFolder).filePath(QStringLiteral("event240115mondaypairs.otx"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(QDir(gClubFolder).filePath(QStringLiteral("emailevents.otx"))));
    const QString arguments = mailedArguments(mailLog);
    ASSERT_FALSE(arguments.isEmpty()) << "the mail program was not started";
    EXPECT_TRUE(arguments.contains(QStringLiteral("--attach\n") + file + QLatin1Char('\n')));
    EXPECT_TRUE(arguments.contains(QStringLiteral("--subject\nResults for \"Monday Pairs  15 Jan 24\"\n")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("are results from the Velloscribe database for Test Club")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("doubleclick the file ") + file));

    // the score database emptied: the event comes back from the file alone
    for (const char* table : {"tblEvent", "tblPlayers", "tblTravellers", "tblRover"}) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from ") + QString::fromLatin1(table), ScoreDb));
    }
    openList();
    importAll(file, 1);
    const qint64 imported = onlyEventKey();
    ASSERT_GT(imported, 0);
    EXPECT_EQ(wholeEvent(imported), before);
    EXPECT_EQ(eventValue(imported, "Data_changed").toInt(), 1);
    EXPECT_EQ(grid()->textMatrix(1, 2), "Monday Pairs");
    EXPECT_FALSE(Db::isOpen(WorkDb));
}

TEST_F(EventTransferTest, WithoutAMailProgramTheFileIsKeptAndItsFolderShown)
{
    scoredPairs(QStringLiteral("Monday Pairs"), QStringLiteral("2024-01-15"));
    AppSettings::setValue(QStringLiteral("Components"), QStringLiteral("MailProgram"), tempPath(QStringLiteral("no-such-mailer")));
    openList();
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("No mail program could be started"));
    list->ExportEvents();
    EXPECT_TRUE(QFile::exists(QDir(gClubFolder).filePath(QStringLiteral("event240115mondaypairs.otx"))));
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(QDir(desktop.urls.first().toLocalFile()), QDir(gClubFolder));
}

TEST_F(EventTransferTest, DeletedEventWaitsInTheTrashAndComesBackWhole)
{
    const qint64 key = scoredPairs(QStringLiteral("Tuesday Teams?"), QStringLiteral("2024-02-06"));
    const QStringList before = wholeEvent(key);
    openList();
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete event"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(grid(), &press);
    EXPECT_EQ(rowCount(QStringLiteral("tblEvent")), 0);

    const QString name = QStringLiteral("event240206tuesdayteams.otx");
    EXPECT_FALSE(QFile::exists(QDir(gClubFolder).filePath(name)));
    const QString trashed = tempPath(QStringLiteral("xdg-data/Trash/files/")) + name;
    ASSERT_TRUE(QFile::exists(trashed)) << "no backup in the trash";
    EXPECT_TRUE(ui.messages().last().contains(QDir::toNativeSeparators(QDir(gClubFolder).filePath(name))));

    importAll(trashed, 1);
    EXPECT_EQ(wholeEvent(onlyEventKey()), before);
}

TEST_F(EventTransferTest, NothingIsDeletedWhenTheBackupCannotBeWritten)
{
    scoredPairs(QStringLiteral("Keep"), QStringLiteral("2024-02-06"));
    openList();
    QFile blocker(tempPath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    gClubFolder = tempPath(QStringLiteral("blocker/club"));  // a folder that cannot be made
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete event"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("nothing has been deleted"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(grid(), &press);
    EXPECT_EQ(rowCount(QStringLiteral("tblEvent")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("tblPlayers")), 10);
    EXPECT_EQ(rowOf(QStringLiteral("Keep")), 1);
}

TEST_F(EventTransferTest, RefusedFilesImportNothing)
{
    scoredPairs(QStringLiteral("Source"), QStringLiteral("2024-02-06"));
    const QString good = QDir(gClubFolder).filePath(QStringLiteral("good.otx"));
    {
        AppError error;
        ASSERT_TRUE(CreateEventTransferFile(good, &error));
    }
    const auto copyOf = [&](const QString& name) {
        const QString path = tempPath(name);
        QFile::copy(good, path);
        return path;
    };
    const QString truncated = copyOf(QStringLiteral("truncated.otx"));
    ASSERT_TRUE(QFile(truncated).resize(3000));
    const QString text = tempPath(QStringLiteral("notes.otx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Monday Pairs, 15 Jan 24\n");
    }
    const QString newer = copyOf(QStringLiteral("v99.otx"));
    ASSERT_TRUE(Db::open(WorkDb, newer));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblSystem set Db_version = '99'"), WorkDb));
    Db::close(WorkDb);

    struct Case {
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {truncated, QStringLiteral("is damaged")},
        {text, QStringLiteral("is not a Velloscribe transfer file")},
        {newer, QStringLiteral("This version of Velloscribe is out of date. Please upgrade.")},
    };
    openList();
    const QStringList before = wholeEvent(onlyEventKey());
    for (const Case& c : cases) {
        ui.answerFile(c.path);
        ui.answerMessage(MsgResult::Ok, c.message);
        list->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
        EXPECT_EQ(rowCount(QStringLiteral("tblEvent")), 1) << c.path.toStdString();
        EXPECT_FALSE(Db::isOpen(WorkDb));
    }
    EXPECT_EQ(wholeEvent(onlyEventKey()), before);
}

TEST_F(EventTransferTest, QuotesAndSqlInAnEventNameArriveAsText)
{
    const QString name = QStringLiteral("Bob's \"Cup\"'); drop table tblPlayers; --");
    const QString file = QDir(gClubFolder).filePath(QStringLiteral("hostile.otx"));
    {
        AppError error;
        ASSERT_TRUE(CreateEventTransferFile(file, &error));
    }
    ASSERT_TRUE(Db::open(WorkDb, file));
    const auto fileKey = DbInsert(QStringLiteral("tblEvent"),
                                  {{QStringLiteral("Description"), name},
                                   {QStringLiteral("Event_Date"), QStringLiteral("2024-03-01")},
                                   {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                   {QStringLiteral("No_of_tables"), 3},
                                   {QStringLiteral("Club_key"), 999}},
                                  WorkDb);
    ASSERT_TRUE(fileKey);
    ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"), {{QStringLiteral("Event_Key"), *fileKey}, {QStringLiteral("Sur1"), name}}, WorkDb));
    Db::close(WorkDb);

    openList();
    importAll(file, 1);
    const qint64 imported = onlyEventKey();
    EXPECT_EQ(eventValue(imported, "Description").toString(), name);
    EXPECT_EQ(eventValue(imported, "Club_key").toLongLong(), gCurrentClubKey);
    EXPECT_EQ(DbScalar(QStringLiteral("select Sur1 from tblPlayers where Event_Key = ?"), ScoreDb, {imported})->toString(), name);
}

TEST_F(EventTransferTest, ImportWindowMarksFromTheSecondClickAndImportsOldestFirst)
{
    const QString file = QDir(gClubFolder).filePath(QStringLiteral("three.otx"));
    {
        AppError error;
        ASSERT_TRUE(CreateEventTransferFile(file, &error));
    }
    ASSERT_TRUE(Db::open(WorkDb, file));
    for (const char* date : {"2024-03-01", "2024-03-08", "2024-03-15"}) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"),
                             {{QStringLiteral("Description"), QStringLiteral("Friday %1").arg(QLatin1String(date))},
                              {QStringLiteral("Event_Date"), QString::fromLatin1(date)},
                              {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                              {QStringLiteral("No_of_tables"), 4}},
                             WorkDb));
    }
    Db::close(WorkDb);
    openList();
    ui.answerFile(file);
    ui.answerDialog([this](QDialog& dialog) {
        auto& window = dynamic_cast<frmImport&>(dialog);
        Grid& left = *window.fgImpEvents;
        EXPECT_EQ(left.textMatrix(1, 1), "Friday 2024-03-15");  // newest first
        window.cmdRight->click();  // nothing marked yet
        window.show();
        const QPoint second = left.visualRect(left.model()->index(1, 1)).center();
        int first = 0;
        int last = 0;
        QTest::mouseClick(left.viewport(), Qt::LeftButton, {}, second);  // only arms the marking
        EXPECT_EQ(CountMarkedGridRows(left, 2, first, last), 0);
        QTest::mouseClick(left.viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(CountMarkedGridRows(left, 2, first, last), 1);
        EXPECT_EQ(first, 2);
        for (int row = 1; row <= 3; ++row) {
            mark(left, row, 2);
        }
        shot(window, QStringLiteral("import-marked"));
        ui.answerMessage(MsgResult::No, QStringLiteral("Do you want to import 3 events starting with \"Friday 2024-03-15  15 Mar 24\"?"));
        window.cmdRight->click();
        EXPECT_EQ(rowCount(QStringLiteral("tblEvent")), 0);
        EXPECT_EQ(CountMarkedGridRows(left, 2, first, last), 3);  // the marks stay
        ui.answerMessage(MsgResult::Yes);
        window.cmdRight->click();
        EXPECT_EQ(window.fgEvents->textMatrix(1, 1), "Friday 2024-03-15");
        window.cmdExit->click();
        return int(QDialog::Accepted);
    });
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Select/highlight events you want to import"));
    list->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
    auto keys = DbSelect(QStringLiteral("select Description from tblEvent order by Event_Key"));
    QStringList order;
    while (keys && keys->next()) {
        order << keys->value(0).toString();
    }
    EXPECT_EQ(order, QStringList({"Friday 2024-03-01", "Friday 2024-03-08", "Friday 2024-03-15"}));
}

#include "EventTransferTest.moc"
