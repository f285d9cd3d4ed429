/*
 * Takes events out of the score database into transfer files and back, driving the real list and
 * import windows with every answer to a message, file picker or dialog queued in ui beforehand.
 * The round trips compare an event's rows before and after. The refusal tests build or spoil a
 * file through WorkDb, close it, import it, and check that the score database is as it was.
 * Answers must be queued before the click or call that uses them, since that call runs through all
 * its questions before it returns. WorkDb serves both the tests and the import, so a test closes
 * it before importing.
 */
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
#include "support/HugeValues.h"
#include "support/TimeLimit.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUrl>
#include <climits>

// Records the folders the program asks the desktop to show.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Collects instead of opening, so no file manager starts and a test can count and compare the
    // folders.
    void open(const QUrl& url) { urls << url; }
};

class EventTransferTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        // The tests write files into this folder themselves, so it has to exist; mkpath also
        // succeeds when it is already there.
        ASSERT_TRUE(QDir().mkpath(gClubFolder));
        // Qt calls the handler by its name, so open must stay a slot with this name, and the class
        // needs its Q_OBJECT and the moc include at the end.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        // A fatal failure inside the helper would only leave the helper; this wrapper makes it end
        // SetUp too.
        ASSERT_NO_FATAL_FAILURE(useStandInMailer(mailLog));
    }
    void TearDown() override
    {
        // The window goes first, while the world it was opened in still stands. The pointer is
        // null when a test opened no list, and deleting null does nothing.
        delete list.data();
        // Qt keeps a bare pointer to desktop, which dies with the fixture, so the handler must be
        // taken back here.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        EventFixture::TearDown();
    }
    frmScorer* openList()
    {
        // Any list opened before is deleted first, so a second call gives a fresh window that
        // reads the database anew, with only one list alive at a time.
        delete list.data();
        list = new frmScorer(&mainWindow);
        return list;
    }
    // Looks the grid up by its object name, and needs openList to have been called.
    ListGrid* grid() const { return list->findChild<ListGrid*>(QStringLiteral("fgEvents")); }
    int rowOf(const QString& name) const
    {
        // Row 0 is the heading, so the search starts at 1 and 0 is free to mean "not found".
        for (int row = 1; row < grid()->rows(); ++row) {
            if (grid()->textMatrix(row, 2).trimmed() == name) {
                return row;
            }
        }
        return 0;
    }
    // An event is marked by the background colour of its cells, so setting the current cell and
    // colouring it, column by column up to and including lastCol, is enough. It is a template
    // because the list has a ListGrid and the import window a Grid.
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
        // Each number is used once per direction, which makes ten player rows told apart by
        // Pair_Direction. The apostrophe in the name and the fraction in the percentage (41.17 for
        // pair 1) must come through the file unchanged.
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
            // One traveller per number, five in all: pair n sits N/S and E/W at table n on board
            // n, told apart by the direction.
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
        // An import gives the event a new key, so the key column is skipped. Its name is compared
        // without regard to case because the tables spell it both Event_Key and Event_key. A null
        // reads as an empty text, so the two count as equal here.
        QStringList rows;
        // Sorted by rowid, so the order of the rows is compared along with their contents.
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
        // The table's name goes before its rows, so a failed comparison shows which table differs.
        for (const char* table : {"tblPlayers", "tblTravellers", "tblRover"}) {
            all << QString::fromLatin1(table) << rowsOf(QString::fromLatin1(table), key);
        }
        // Only these columns of the event's own row are compared. Data_changed is not among them,
        // because an import sets it to 1.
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
        // Runs inside the click on Import, while the import window is open. The cast to a
        // reference throws if another dialog came up instead.
        ui.answerDialog([this, expectedEvents](QDialog& dialog) {
            auto& window = dynamic_cast<frmImport&>(dialog);
            // One row is the heading, so a file of one event shows two rows.
            EXPECT_EQ(window.fgImpEvents->rows() - 1, expectedEvents);
            for (int row = 1; row < window.fgImpEvents->rows(); ++row) {
                mark(*window.fgImpEvents, row, 2);
            }
            // This click raises the question whose Yes is queued below. That works because the
            // lambda runs later than the line that queues it.
            window.cmdRight->click();
            window.cmdExit->click();
            return int(QDialog::Accepted);
        });
        ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import"));
        // Sets everything going and returns when the import window is done, so the caller can read
        // the database right after.
        list->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
    }
    // Every row of every table of the score database, for telling that nothing changed.
    static QStringList scoreDatabaseRows() {
        QStringList all;
        QStringList tables;
        // The names come from the database's own schema, so a table that no test mentions is
        // watched as well.
        auto names = DbSelect(
            QStringLiteral("select name from sqlite_master where type='table' order by name"));
        while (names && names->next()) {
            tables << names->value(0).toString();
        }
        for (const QString& table : tables) {
            auto rows = DbSelect(QStringLiteral("select * from ") + table +
                                 QStringLiteral(" order by rowid"));
            while (rows && rows->next()) {
                // Each line begins with its table's name, so equal rows of two tables cannot be
                // taken for each other.
                QStringList cells{table};
                for (int i = 0; i < rows->record().count(); ++i) {
                    cells << rows->value(i).toString();
                }
                all << cells.join(QLatin1Char('|'));
            }
        }
        return all;
    }
    // A transfer file holding one event of the current club, after which the statements run on
    // it, each "?" standing for the event's key in the file.
    QString fileWithEvent(const QString& fileName, const ColumnValues& event,
                          const QStringList& statements) {
        const QString path = QDir(gClubFolder).filePath(fileName);
        AppError error;
        // The checks are EXPECT and not ASSERT because an ASSERT returns without a value, which a
        // function returning a QString cannot do.
        EXPECT_TRUE(CreateEventTransferFile(path, &error)) << error.description.toStdString();
        EXPECT_TRUE(Db::open(WorkDb, path));
        const qint64 key =
            DbInsert(QStringLiteral("tblEvent"),
                     mergedColumns({{QStringLiteral("Event_Date"), QStringLiteral("2024-05-01")},
                                    {QStringLiteral("Club_key"), gCurrentClubKey}},
                                   event),
                     WorkDb)
                .value_or(0);
        // The statements run in order after the event is in, so one may drop or replace a table.
        // The key is bound only where the statement holds a "?", as there is nothing to bind it to
        // otherwise; a "?" inside a quoted text would count too.
        for (const QString& sql : statements) {
            EXPECT_TRUE(ExecuteCommand(
                sql, WorkDb, true, sql.contains(QLatin1Char('?')) ? SqlParams{key} : SqlParams{}))
                << sql.toStdString();
        }
        // Closed so that the statements' work is in the file and WorkDb is free for the import.
        Db::close(WorkDb);
        return path;
    }
    // Read a piece at a time: a huge file is never held.
    static QByteArray fileHash(const QString& path) {
        QFile file(path);
        // A file that cannot be opened gives an empty array and not a hash.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    }
    // The files of the file's folder whose names begin with its name: the file alone, unless
    // opening it left a journal, a log or an index beside it.
    static QStringList besideFile(const QString& path) {
        const QFileInfo file(path);
        // The name serves as a wildcard pattern, so it must hold no "*", "?" or "[" of its own.
        return file.dir().entryList({file.fileName() + QLatin1Char('*')},
                                    QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Runs the list's Import with the answers scripted, for a file that must be refused: every
    // answer asked for, the score database as it was before, the file untouched, closed and
    // with nothing left beside it.
    void importRefused(const QString& path, const QStringList& scoreRowsBefore) {
        // Needs an open list and the answers already queued. The hash is taken here, after the
        // caller has finished writing the file; the callers read scoreRowsBefore once the list is
        // open, so whatever opening it may write is already counted.
        const QByteArray file = fileHash(path);
        list->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
        // An answer left over means that a message or dialog the test expected did not appear.
        EXPECT_TRUE(ui.allAnswersUsed());
        EXPECT_EQ(scoreDatabaseRows(), scoreRowsBefore);
        EXPECT_EQ(fileHash(path), file);
        EXPECT_FALSE(Db::isOpen(WorkDb));
        EXPECT_EQ(besideFile(path), QStringList{QFileInfo(path).fileName()});
    }
    // The highest key, which is the event's key as long as the table holds one event. An empty
    // table gives a null maximum and so 0.
    qint64 onlyEventKey() const { return DbScalar(QStringLiteral("select max(Event_Key) from tblEvent")).value_or(0).toLongLong(); }

    QWidget mainWindow;
    // A QPointer turns null by itself when the window is deleted, so TearDown cannot delete it
    // twice.
    QPointer<frmScorer> list;
    UrlRecorder desktop;
    // Handed to useStandInMailer in SetUp and read back with mailedArguments.
    QString mailLog;
};

TEST_F(EventTransferTest, ExportedEventImportedIntoAnEmptyDatabaseIsTheSameEvent)
{
    const qint64 key = scoredPairs(QStringLiteral("Monday Pairs"), QStringLiteral("2024-01-15"));
    // Taken before the export, since the rows are deleted below and this is all that is left to
    // compare with.
    const QStringList before = wholeEvent(key);
    openList();
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to export event \"Monday Pairs  15 Jan 24\"?"));
    list->ExportEvents();

    // The date becomes 240115 and the name loses its capitals and its blank, giving "event" +
    // "240115" + "mondaypairs" + ".otx". The question above shows the same date as 15 Jan 24.
    const QString file = QDir(gClubFolder).filePath(QStringLiteral("event240115mondaypairs.otx"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(QDir(gClubFolder).filePath(QStringLiteral("emailevents.otx"))));
    const QString arguments = mailedArguments(mailLog);
    ASSERT_FALSE(arguments.isEmpty()) << "the mail program was not started";
    // The log has each argument on lines of its own, so the line break at the end makes sure that
    // the whole path is the attachment and not just its beginning.
    EXPECT_TRUE(arguments.contains(QStringLiteral("--attach\n") + file + QLatin1Char('\n')));
    EXPECT_TRUE(arguments.contains(QStringLiteral("--subject\nResults for \"Monday Pairs  15 Jan 24\"\n")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("are results from the Velloscribe database for Test Club")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("doubleclick the file ") + file));

    // the score database emptied: the event comes back from the file alone
    for (const char* table : {"tblEvent", "tblPlayers", "tblTravellers", "tblRover"}) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from ") + QString::fromLatin1(table), ScoreDb));
    }
    // The window opened before still lists the deleted event; the new one starts from the empty
    // tables.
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
    // No program lies at this path in the test's folder, so starting the mailer has to fail.
    AppSettings::setValue(QStringLiteral("Components"), QStringLiteral("MailProgram"), tempPath(QStringLiteral("no-such-mailer")));
    openList();
    mark(*grid(), 1, 5);
    // Given without a text to look for, as the wording of the export question is checked in the
    // test above.
    ui.answerMessage(MsgResult::Yes);
    ui.answerMessage(
        MsgResult::Ok,
        QStringLiteral("The export file could not be mailed: no mail program took the message."));
    list->ExportEvents();
    EXPECT_TRUE(QFile::exists(QDir(gClubFolder).filePath(QStringLiteral("event240115mondaypairs.otx"))));
    ASSERT_EQ(desktop.urls.size(), 1);
    // Compared as folders and not as texts, so a closing slash makes no difference.
    EXPECT_EQ(QDir(desktop.urls.first().toLocalFile()), QDir(gClubFolder));
}

TEST_F(EventTransferTest, DeletedEventWaitsInTheTrashAndComesBackWhole)
{
    // The question mark is there for the file name: it must be dropped from the name of the backup
    // and yet come back in the description.
    const qint64 key = scoredPairs(QStringLiteral("Tuesday Teams?"), QStringLiteral("2024-02-06"));
    const QStringList before = wholeEvent(key);
    openList();
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete event"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has been moved to the recycle bin."));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Sent straight to the grid, which handles it before the call returns; no focus or running
    // event loop is needed.
    QApplication::sendEvent(grid(), &press);
    EXPECT_EQ(rowCount(QStringLiteral("tblEvent")), 0);

    const QString name = QStringLiteral("event240206tuesdayteams.otx");
    // The backup must have left the club's folder. It lies in the trash under the same name, in
    // the Trash/files layout of the Linux desktops.
    EXPECT_FALSE(QFile::exists(QDir(gClubFolder).filePath(name)));
    const QString trashed = tempPath(QStringLiteral("xdg-data/Trash/files/")) + name;
    ASSERT_TRUE(QFile::exists(trashed)) << "no backup in the trash";
    // The message gives the path in the club's folder, not the place in the trash.
    EXPECT_TRUE(ui.messages().last().contains(QDir::toNativeSeparators(QDir(gClubFolder).filePath(name))));

    // Imported from where it lies in the trash, to show that the backup alone brings back the
    // players, travellers and rover.
    importAll(trashed, 1);
    EXPECT_EQ(wholeEvent(onlyEventKey()), before);
}

TEST_F(EventTransferTest, NothingIsDeletedWhenTheBackupCannotBeWritten)
{
    scoredPairs(QStringLiteral("Keep"), QStringLiteral("2024-02-06"));
    openList();
    // A plain file stands where a folder would be needed, so no folder can be made below it and
    // the backup has no place to go.
    QFile blocker(tempPath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    gClubFolder = tempPath(QStringLiteral("blocker/club"));  // a folder that cannot be made
    mark(*grid(), 1, 5);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete event"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("nothing has been deleted"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(grid(), &press);
    // The event, its ten player rows and its row in the list must all still be there: a deletion
    // begun before the backup failed would show in one of them.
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
    // Each bad file but the text one starts as a copy of a good one and is spoiled in one way, so
    // that only this can be the reason for its refusal.
    const auto copyOf = [&](const QString& name) {
        const QString path = tempPath(name);
        QFile::copy(good, path);
        return path;
    };
    const QString truncated = copyOf(QStringLiteral("truncated.otx"));
    // The first 3000 bytes keep SQLite's header of 100 bytes, so the file still passes for a
    // database while pages it counts on are gone.
    ASSERT_TRUE(QFile(truncated).resize(3000));
    const QString text = tempPath(QStringLiteral("notes.otx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // No SQLite header at all, which must give another message than a damaged file does.
        f.write("Monday Pairs, 15 Jan 24\n");
    }
    const QString newer = copyOf(QStringLiteral("v99.otx"));
    ASSERT_TRUE(Db::open(WorkDb, newer));
    // Everything but the version is left in order, so the refusal must come from reading
    // tblSystem.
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
        // WorkDb must be free after each refusal, or the next file would meet a connection still
        // open.
        EXPECT_FALSE(Db::isOpen(WorkDb));
    }
    EXPECT_EQ(wholeEvent(onlyEventKey()), before);
}

TEST_F(EventTransferTest, QuotesAndSqlInAnEventNameArriveAsText)
{
    // The quotes and the bracket would end a text pasted into a statement, and the rest would then
    // run as SQL. Bound as a value, the name comes back letter for letter.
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
    // The file says club 999; the imported event belongs to the club that imports it.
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
    // The file holds the oldest first while the window lists the newest first, so an import that
    // simply followed the window would come out reversed.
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
        // Raises the message whose answer is queued below, just before the Import click. The
        // questions after this one are queued inside the lambda.
        window.cmdRight->click();  // nothing marked yet
        // The mouse clicks need real places on the screen, so the window is laid out before
        // visualRect is asked.
        window.show();
        // The model counts its rows from 0 without the heading, so index row 1 is row 2 of the
        // grid, the value expected in first.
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
        // The question names the topmost marked event, which is the newest, though the import
        // itself begins with the oldest.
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
    // Keys grow as rows are inserted, so sorting by key shows the order in which the events were
    // imported.
    auto keys = DbSelect(QStringLiteral("select Description from tblEvent order by Event_Key"));
    QStringList order;
    while (keys && keys->next()) {
        order << keys->value(0).toString();
    }
    EXPECT_EQ(order, QStringList({"Friday 2024-03-01", "Friday 2024-03-08", "Friday 2024-03-15"}));
}

TEST_F(EventTransferTest, HostileEventFilesAreRefusedNamingTheValueAndChangeNothing) {
    const TimeLimit limit(std::chrono::seconds(120), "importing hostile event files");
    scoredPairs(QStringLiteral("Already here"), QStringLiteral("2024-02-06"));
    const auto kind = [](const char* type, int tables) {
        return ColumnValues{{QStringLiteral("Event_qual"), QString::fromLatin1(type)},
                            {QStringLiteral("No_of_tables"), tables}};
    };
    // The %1 is filled in by the cases, while the "?" stays in the statement until fileWithEvent
    // binds the event's key.
    const QString team = QStringLiteral("insert into tblTeams (Event_key, Team_No) values (?, %1)");
    const QString match = QStringLiteral(
        "insert into tblTeamScores (Event_key, Team1_no, Team2_no, Team12_score) "
        "values (?, %1, 1, 10)");
    // Takes two fillings, the column first and then its value, since each arg call replaces the
    // lowest place still open.
    const QString traveller =
        QStringLiteral("insert into tblTravellers (Event_Key, Board_no, %1) values (?, 1, %2)");
    const QString outside =
        QStringLiteral(", outside the whole numbers from %1 to %2 that Velloscribe holds.");
    struct Case {
        QString event;
        // Laid over the description, and merged so that a case can replace a column which kind has
        // already set.
        ColumnValues columns;
        QStringList statements;
        // Must match the message's wording, with the value as read from the file and the range it
        // breaks.
        QString refusal;  // what the message says the event has
    };
    // Each case breaks one limit, save the first, where both tables and boards are too many and
    // the tables are named. 4294967297 is 2 to the 32nd plus 1: cut to 32 bits it would pass for
    // pair 1, which the file also has. 'twelve' stays a text in a number column, as SQLite stores
    // what it cannot convert, and 1e999 is too large for a double and reads as inf. The last case
    // counts from 1 to 30001, one row more than the 30000 allowed.
    const std::vector<Case> cases = {
        {QStringLiteral("Endless Pairs"),
         mergedColumns(kind("Pairs", 1000000000), {{QStringLiteral("No_of_boards"), 2000000000}}),
         {},
         QStringLiteral("1000000000 as its number of tables") + outside.arg(0).arg(50)},
        {QStringLiteral("Long Pairs"),
         mergedColumns(kind("Pairs", 5), {{QStringLiteral("No_of_boards"), 2000000000}}),
         {},
         QStringLiteral("2000000000 as its number of boards") + outside.arg(0).arg(600)},
        {QStringLiteral("Top Team"),
         kind("Teams", 2),
         {team.arg(1), team.arg(INT_MAX), match.arg(INT_MAX)},
         QStringLiteral("2147483647 as a team number") + outside.arg(0).arg(50)},
        {QStringLiteral("Wide Team"),
         kind("Teams", 2),
         {team.arg(1), team.arg(100000), match.arg(100000)},
         QStringLiteral("100000 as a team number") + outside.arg(0).arg(50)},
        {QStringLiteral("Wide Pairs"),
         kind("Pairs", 3),
         {QStringLiteral("insert into tblPlayers (Event_Key, Pair_Number) values (?, 1)"),
          QStringLiteral("insert into tblPlayers (Event_Key, Pair_Number) values (?, 4294967297)")},
         QStringLiteral("4294967297 as a pair number") + outside.arg(0).arg(1098)},
        {QStringLiteral("Big Score"),
         kind("Pairs", 3),
         {traveller.arg(QStringLiteral("NS_score")).arg(1000000)},
         QStringLiteral("1000000 as a score") + outside.arg(-32768).arg(32767)},
        {QStringLiteral("Word Board"),
         kind("TeamsT", 3),
         {QStringLiteral("insert into tblTravellers (Event_Key, Board_no) values (?, 'twelve')")},
         QStringLiteral("\"twelve\" as a board number") + outside.arg(0).arg(600)},
        {QStringLiteral("Endless Fine"),
         kind("Pairs", 3),
         {traveller.arg(QStringLiteral("Fine_NS")).arg(QStringLiteral("1e999"))},
         QStringLiteral("inf as a fine, which is not a number Velloscribe can hold.")},
        {QStringLiteral("Swiss Round"),
         kind("SwissT", 4),
         {QStringLiteral("insert into tblSwissTeams (Event_key, Team1_no, Team2_no, Round_no) "
                         "values (?, 1, 2, 70000)")},
         QStringLiteral("70000 as a round number") + outside.arg(0).arg(50)},
        {QStringLiteral("Many Lines"),
         kind("Pairs", 3),
         {QStringLiteral("insert into tblTravellers (Event_Key, Board_no) with recursive n(i) as "
                         "(select 1 union all "
                         "select i + 1 from n where i < 30001) select ?, 1 from n")},
         QStringLiteral("more than 30000 rows of tblTravellers.")},
    };
    openList();
    // Serves for all the cases, as none of them may change a row.
    const QStringList before = scoreDatabaseRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.toStdString());
        // a sound event beside the hostile one: it is not imported either
        const QString path = fileWithEvent(
            QStringLiteral("hostile.otx"),
            mergedColumns({{QStringLiteral("Description"), c.event}}, c.columns), c.statements);
        ASSERT_TRUE(Db::open(WorkDb, path));
        ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"),
                             {{QStringLiteral("Description"), QStringLiteral("Sound")},
                              {QStringLiteral("Event_Date"), QStringLiteral("2024-04-01")},
                              {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                              {QStringLiteral("No_of_tables"), 3}},
                             WorkDb));
        Db::close(WorkDb);
        ui.answerFile(path);
        // Captures by reference, which holds because importRefused below runs it before this turn
        // of the loop ends.
        ui.answerDialog([&](QDialog& dialog) {
            auto& window = dynamic_cast<frmImport&>(dialog);
            // The case's event and the sound one. The file name is the same in each turn, so
            // events left from the turn before would show here.
            EXPECT_EQ(window.fgImpEvents->rows() - 1, 2);
            for (int row = 1; row < window.fgImpEvents->rows(); ++row) {
                mark(*window.fgImpEvents, row, 2);
            }
            ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to import 2 events"));
            // Queued after the Yes: the values are checked only once the scorer has agreed to
            // import, and the message names the event at fault and not its sound neighbour.
            ui.answerMessage(MsgResult::Ok,
                             QStringLiteral("Nothing has been imported: the event \"") + c.event +
                                 QStringLiteral("\" of the file has ") + c.refusal);
            window.cmdRight->click();
            window.cmdExit->click();
            return int(QDialog::Accepted);
        });
        importRefused(path, before);
    }
}

TEST_F(EventTransferTest, FilesWhoseTablesAreViewsOrComputedAreRefusedUnread) {
    const TimeLimit limit(std::chrono::seconds(120), "opening event files with views");
    scoredPairs(QStringLiteral("Already here"), QStringLiteral("2024-02-06"));
    const ColumnValues pairs{{QStringLiteral("Description"), QStringLiteral("Endless")},
                             {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                             {QStringLiteral("No_of_tables"), 3}};
    // fileWithEvent inserts the event first, so these statements can then swap a table for
    // something that only looks like it. Reading the first view to its end would never finish, and
    // the computed column would build a thousand million bytes for its number, so the refusal has
    // to come from the file's schema.
    const std::vector<std::pair<QString, QString>> files = {
        // travellers without end
        {fileWithEvent(
            QStringLiteral("view.otx"), pairs,
            {QStringLiteral("drop table tblTravellers"),
             QStringLiteral(
                 "create view tblTravellers as with recursive n(i) as (select 1 union all select "
                 "i + 1 from n) select 1 as Event_Key, i as Board_no, 1 as Round_no, 1 as "
                 "Table_no, 1 as Pair_NS, 2 as Pair_EW, '' as Contract, '' as Declarer, 0 as "
                 "Result_tricks, '' as Lead_card, -1 as NS_score, -1 as EW_score, '' as Average, "
                 "0 as Fine_NS, 0 as Fine_EW from n")}),
         QStringLiteral("it holds the view \"tblTravellers\"")},
        // a version read from a view
        {fileWithEvent(QStringLiteral("system.otx"), pairs,
                       {QStringLiteral("drop table tblSystem"),
                        QStringLiteral("create view tblSystem as select '58' as Db_version")}),
         QStringLiteral("it holds the view \"tblSystem\"")},
        // a pair number the file works out on every read
        {fileWithEvent(
             QStringLiteral("computed.otx"), pairs,
             {QStringLiteral("drop table tblPlayers"),
              QStringLiteral("create table tblPlayers (Event_Key INTEGER, Pair_Number INTEGER AS "
                             "(length(zeroblob(1000000000))))")}),
         QStringLiteral("it holds the computed column \"Pair_Number\" of \"tblPlayers\"")},
    };
    openList();
    const QStringList before = scoreDatabaseRows();
    // The scorer is told what in the file is refused: a file of the program holds none of it.
    for (const auto& [path, what] : files) {
        SCOPED_TRACE(path.toStdString());
        ui.answerFile(path);
        // No dialog is queued, so the refusal must come before the import window opens.
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("The file %1 is refused: %2. Cannot import events from it.")
                             .arg(QDir::toNativeSeparators(path), what));
        importRefused(path, before);
    }
}

TEST_F(EventTransferTest, AnEventAtTheLimitsOfTheWindowsImports) {
    // The highest values that must still pass: 50 tables, and 50 rounds of 12 boards, which make
    // 600. With E/W numbers starting at 999, the pair at table 50 is 999 + 49 = 1048. The player's
    // table number 51 is one above the number of tables and has to be accepted too.
    const QString path =
        fileWithEvent(QStringLiteral("limits.otx"),
                      {{QStringLiteral("Description"), QStringLiteral("Grand Mitchell")},
                       {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                       {QStringLiteral("No_of_tables"), 50},
                       {QStringLiteral("No_of_rounds"), 50},
                       {QStringLiteral("Boards_per_round"), 12},
                       {QStringLiteral("No_of_boards"), 600},
                       {QStringLiteral("First_NS"), 1},
                       {QStringLiteral("First_EW"), 999},
                       {QStringLiteral("Scores_omitted"), 9}},
                      {QStringLiteral("insert into tblPlayers (Event_Key, Pair_Number, Table_no, "
                                      "Total_MPs) values (?, 1048, 51, 1234.5)"),
                       QStringLiteral("insert into tblTravellers (Event_Key, Board_no, Round_no, "
                                      "Table_no, Pair_NS, Pair_EW, NS_score, "
                                      "EW_score, Result_tricks, Fine_NS) values (?, 600, 50, 50, "
                                      "50, 1048, 7600, 0, 13, 0.5)"),
                       QStringLiteral("insert into tblRover (Event_key, Round_no, Table_no, "
                                      "Direction) values (?, 50, 50, 'N/S')")});
    openList();
    importAll(path, 1);
    const qint64 imported = onlyEventKey();
    EXPECT_EQ(eventValue(imported, "No_of_boards").toInt(), 600);
    EXPECT_EQ(rowsOf(QStringLiteral("tblTravellers"), imported).size(), 1);
    // The largest pair number must arrive whole and not be cut or reset on the way.
    EXPECT_EQ(DbScalar(QStringLiteral("select Pair_EW from tblTravellers where Event_Key = ?"),
                       ScoreDb, {imported})
                  ->toInt(),
              1048);
}

TEST_F(EventTransferTest, AFileWithOneHugeValueIsRefusedNamingItUnreadAndChangesNothing) {
    const TimeLimit limit(std::chrono::seconds(300), "importing event files with a huge value");
    scoredPairs(QStringLiteral("Already here"), QStringLiteral("2024-02-06"));
    struct Case {
        QString event;      // as the refusal names it
        QString statement;  // run on the file by the sqlite3 program
        QString column;
    };
    // In the second case the huge value is the description itself, so the refusal cannot quote the
    // name and calls the event "#1" instead.
    const std::vector<Case> cases = {
        {QStringLiteral("Long Lead"),
         QStringLiteral("update tblTravellers set Lead_card = ") + HugeText(),
         QStringLiteral("Lead_card")},
        {QStringLiteral("#1"), QStringLiteral("update tblEvent set Description = zeroblob(%1)"),
         QStringLiteral("Description")},
    };
    openList();
    const QStringList before = scoreDatabaseRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        const QString path = fileWithEvent(
            QStringLiteral("huge.otx"),
            {{QStringLiteral("Description"), QStringLiteral("Long Lead")},
             {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
             {QStringLiteral("No_of_tables"), 3}},
            {QStringLiteral("insert into tblTravellers (Event_Key, Board_no) values (?, 1)")});
        // The value is written by a separate process, so building it does not raise this one's
        // peak memory before the measurement.
        ASSERT_TRUE(WriteWithSqliteProgram(path, c.statement));
        ui.answerFile(path);
        // The one answer queued: the file is refused before the import window opens, with the size
        // and the column named.
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("the event \"%1\" of the file has %2 bytes in %3, more "
                                        "than the 32767 that Velloscribe holds")
                             .arg(c.event)
                             .arg(kHugeValueBytes)
                             .arg(c.column));
        // Peak memory never falls again, so it is read just before the import, and only the growth
        // from here on is held against the limit.
        const long peak = PeakMemoryKiB();
        importRefused(path, before);
        EXPECT_LT(PeakMemoryKiB() - peak, kBoundedReadKiB);
        // Removed at once, so the huge file takes no room while the next case is written under the
        // same name.
        QFile::remove(path);
    }
}

// A file another program left in write-ahead-log mode: read without a log or an index made
// beside it in the folder the scorer chose.
TEST_F(EventTransferTest, AFileInWriteAheadLogModeImportsAndLeavesNothingBesideIt) {
    const QString path = fileWithEvent(
        QStringLiteral("logged.otx"),
        {{QStringLiteral("Description"), QStringLiteral("Logged Pairs")},
         {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
         {QStringLiteral("No_of_tables"), 3}},
        {QStringLiteral("insert into tblTravellers (Event_Key, Board_no) values (?, 1)"),
         QStringLiteral("pragma journal_mode = wal")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Bytes 18 and 19 of an SQLite header are the write and read versions, and 2 in both means
    // write-ahead logging. Without this check the test could pass on an ordinary file.
    ASSERT_EQ(file.read(20).mid(18).toHex(), "0202");  // the header's mark of the mode
    file.close();
    // Closing the last connection removes the log and its index, so the file stands alone here.
    // Anything found beside it at the end was left by the import.
    ASSERT_EQ(besideFile(path), QStringList{QStringLiteral("logged.otx")});
    openList();
    importAll(path, 1);
    EXPECT_EQ(eventValue(onlyEventKey(), "Description").toString(), QStringLiteral("Logged Pairs"));
    EXPECT_FALSE(Db::isOpen(WorkDb));
    EXPECT_EQ(besideFile(path), QStringList{QStringLiteral("logged.otx")});
}

#include "EventTransferTest.moc"
