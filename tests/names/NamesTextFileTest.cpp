/*
 * Checks that the names text file is written, read and refused as it should be, down to single
 * bytes, line numbers and message texts. A typical test seeds the register, scripts the answers to
 * the messages it expects, runs ImportNames and compares the register with a snapshot taken
 * before. The answers must be scripted before the import, since the messages come up while it
 * runs, and the backup message is the first of them when the register holds names. A refused
 * import has to return false and leave the snapshot unchanged. The last test works on single
 * lines, without the register.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/CsvFields.h"
#include "core/Database.h"
#include "names/NameRegister.h"
#include "names/NamesTextFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <functional>

namespace {
class NamesTextFileTest : public NamesFixture {
protected:
    // A names file of the given data lines under the writer's header.
    QString namesFile(const QStringList& lines)
    {
        return writeFile(QStringLiteral("in.txt"),
                         (kNamesFileHeader + QStringLiteral("\r\n") +
                          lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                             .toLatin1());
    }
};
}  // namespace

TEST_F(NamesTextFileTest, SplitAndFillNameParts)
{
    // Missing parts are filled from those present: a lone "John" or "Smith" serves as all three,
    // wherever it stands, and "Ann Lee" takes Ann as the nickname. A fourth part, the d of
    // "a,b,c,d", is dropped.
    const struct {
        const char* text;
        const char* delimiter;
        QStringList parts;
    } cases[] = {
        {"John", ",", {"John", "John", "John"}}, {",Smith,", ",", {"Smith", "Smith", "Smith"}},
        {",,Jo", ",", {"Jo", "Jo", "Jo"}},       {"Ann Lee", " ", {"Ann", "Lee", "Ann"}},
        {"a,b,c,d", ",", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        QString first, sur, nick;
        SplitNameFields(QString::fromLatin1(c.text), first, sur, nick,
                        QString::fromLatin1(c.delimiter), true);
        EXPECT_EQ((QStringList{first, sur, nick}), c.parts) << c.text;
    }
}

TEST_F(NamesTextFileTest, ExportThenImportGivesBackTheRegister)
{
    addName(QStringLiteral("Se\u00e1n"), QStringLiteral("O'Brien"), QString(), 3, 2.5f, 1);
    // A comma inside a name, and letters of the code page beyond Latin-1 (\u0160, \u017d).
    addName(QStringLiteral("Ann, Jr"), QStringLiteral("\u0160imon\u017eak"),
            QStringLiteral("\"Annie\""), 5, -12.25f);
    // Fills the columns that addName leaves out, for one of the two names only, so the export
    // shows them both empty and filled.
    ASSERT_TRUE(UpdateNames({{QStringLiteral("EBU_no"), QStringLiteral("00123")},
                             {QStringLiteral("Rank_code"), 4},
                             {QStringLiteral("Rank"), QStringLiteral("Master")},
                             {QStringLiteral("Club_code"), QStringLiteral("C9")},
                             {QStringLiteral("Post_code"), QStringLiteral("AB1 2CD")}},
                            QStringLiteral(" where Player_number = 5")));
    // Taken before the import replaces the rows, and not const because the keys are cut off
    // further down.
    auto before = registerSnapshot();
    const QString path = gClubFolder + QStringLiteral("/names.txt");
    ExportNamesFile(path);
    const QByteArray bytes = readFile(path);
    // The whole file, byte for byte: by surname, every column in its place under the header.
    EXPECT_EQ(bytes, kNamesFileHeader.toLatin1() +
                         "\r\nSe\xe1n,O'Brien,Se\xe1n,,,,3,0,,,1,,,,2.5\r\n"
                         "\"Ann, Jr\",\x8aimon\x9e"
                         "ak,\"\"\"Annie\"\"\",00123,,,5,4,,,0,AB1 2CD,Master,C9,-12.25\r\n");

    ui.answerMessage(MsgResult::Ok, QStringLiteral("Your names database has been backed up to "));
    ASSERT_TRUE(ImportNames(path, false));
    // New keys, the same names and values.
    QStringList after = registerSnapshot();
    ASSERT_EQ(after.size(), before.size());
    for (QStringList* rows : {&before, &after}) {
        for (QString& row : *rows) {
            // Drops the text up to the first bar, which is the key: "2|Ann, Jr|..." becomes "Ann,
            // Jr|...".
            row = row.section(QLatin1Char('|'), 1);
        }
    }
    // The file is in surname order, so the new keys need not follow the order in which the names
    // were first added; sorting both lists takes that order out of the comparison.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // The backup holds the old register in the same format as the export, so its bytes must match
    // too.
    EXPECT_EQ(readFile(gClubFolder + QStringLiteral("/namesbackup.txt")), bytes);
}

TEST_F(NamesTextFileTest, EmptyRegisterExportLeavesNoFile)
{
    // An older file is put there first, to show that the export removes it rather than leaving
    // stale names behind.
    const QString path = writeFile(QStringLiteral("names.txt"), "old");
    ExportNamesFile(path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(NamesTextFileTest, ImportRulesForLines)
{
    // This name gives the import something to back up, and it must be gone afterwards: only three
    // names from the file are counted below.
    addName(QStringLiteral("Old"), QStringLiteral("Name"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("1 names have not been imported, as their handicap is not a "
                                      "number: line 7."));
    ASSERT_TRUE(ImportNames(
        namesFile({QStringLiteral("John"), QStringLiteral("   "),
                   QStringLiteral("ann,lee,,,x,y,,,x,y,1"),
                   QStringLiteral("ANN,LEE,Ann"),  // the same name but for case: skipped
                   QStringLiteral("Bob,Kerr,Bobby,,,,40000,2.6,,,,,,,7.5"),
                   QStringLiteral("Cy,Dee,Cy,,,,,,,,0,,,,1;drop table tblNames")}),
        false));
    const NameList names = GetNames(gCurrentClubKey, QStringLiteral("Names_key asc"));
    // The line with a handicap that is no number is logged, told and not stored.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].Firstname + names[0].Surname + names[0].Nickname,
              QStringLiteral("JohnJohnJohn"));
    EXPECT_EQ(names[0].Player_number, 1);
    // John's line has no handicap column, and -100 is stored in its place.
    EXPECT_EQ(names[0].Handicap, -100.0f);
    EXPECT_EQ(names[1].Nickname, QStringLiteral("ann"));
    EXPECT_EQ(names[1].Player_number, 2);
    // Guest is the eleventh column. The x and y in columns 5, 6, 9 and 10 of the same line do no
    // harm.
    EXPECT_EQ(names[1].Guest, 1);
    // A number beyond 16 bits is kept as it is; 2.6 rounds to 3.
    EXPECT_EQ(names[2].Player_number, 40000);
    EXPECT_EQ(names[2].Rank_code, 3);
    EXPECT_EQ(names[2].Handicap, 7.5f);
    EXPECT_TRUE(logLines().last().contains(
        QStringLiteral("ImportNames - handicap is not a number - Cy,Dee")));
}

// An unnumbered name is given a number that no line further down holds, so the file imports
// whole with each line's own number.
TEST_F(NamesTextFileTest, GivenNumbersLeaveTheNumbersOfLaterLinesFree) {
    ASSERT_TRUE(ImportNames(namesFile({QStringLiteral("Ann,Lee"), QStringLiteral("Bob,Kerr,,,,,1"),
                                       QStringLiteral("Cy,Dee,,,,,40000"),
                                       QStringLiteral("Di,Fox,,,,,3"), QStringLiteral("Ed,Gee")}),
                            true));
    QMap<QString, int> numbers;
    for (const NameRecord& name : GetNames(gCurrentClubKey, QStringLiteral("Names_key asc"))) {
        numbers.insert(name.Firstname, name.Player_number);
    }
    // Ann cannot have 1, which Bob's later line holds, and gets 2. Ed gets 40001, one above Cy's
    // number, although 4 is free.
    const QMap<QString, int> expected{{QStringLiteral("Ann"), 2},
                                      {QStringLiteral("Bob"), 1},
                                      {QStringLiteral("Cy"), 40000},
                                      {QStringLiteral("Di"), 3},
                                      {QStringLiteral("Ed"), 40001}};
    EXPECT_EQ(numbers, expected);
}

// National numbers run to eight digits and the clubs' own beyond 32,767: the file carries them
// whole both ways.
TEST_F(NamesTextFileTest, PlayerNumbersBeyondSixteenBitsComeBackWhole) {
    // The last value is the largest that a signed 32-bit integer holds. Each first name carries
    // its number, so a mix-up between rows would show.
    for (int number : {40000, 123456, 12345678, 2147483647}) {
        addName(QStringLiteral("P%1").arg(number), QStringLiteral("Player"), QString(), number);
    }
    const QString path = gClubFolder + QStringLiteral("/names.txt");
    ExportNamesFile(path);
    EXPECT_TRUE(readFile(path).contains("P12345678,Player,P12345678,,,,12345678,0,"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"));
    ASSERT_TRUE(ImportNames(path, false));
    QStringList numbers;
    // Ordering by the number also shows that it is compared as a number: as text, 123456 would
    // come before 40000.
    for (const NameRecord& name : GetNames(gCurrentClubKey, QStringLiteral("Player_number"))) {
        numbers << name.Firstname + QLatin1Char('=') + QString::number(name.Player_number);
    }
    EXPECT_EQ(numbers, QStringList({"P40000=40000", "P123456=123456", "P12345678=12345678",
                                    "P2147483647=2147483647"}));
}

// A number that the register cannot keep is never read as 0: the line is refused with its
// number, and the register stays as it was.
TEST_F(NamesTextFileTest, NumbersThatCannotBeKeptRefuseTheirLine) {
    addName(QStringLiteral("Keep"), QStringLiteral("Me"), QString(), 7);
    const QStringList before = registerSnapshot();
    // The number is column 7, the rank column 8 and Guest column 11. 2147483648 is one more than a
    // signed 32-bit integer can hold, and -5 shows that negative numbers are refused with the same
    // words.
    const std::pair<const char*, const char*> cases[] = {
        {"Cy,Dee,,,,,abc", "Club Member No \"abc\" is not a whole number"},
        {"Cy,Dee,,,,,2147483648", "Club Member No \"2147483648\" is not a whole number"},
        {"Cy,Dee,,,,,-5", "Club Member No \"-5\" is not a whole number"},
        {"Cy,Dee,,,,,12,x", "Master Point Rank \"x\" is not a whole number"},
        {"Cy,Dee,,,,,12,3,,,99999999999", "Guest \"99999999999\" is not a whole number"},
    };
    for (const auto& [line, message] : cases) {
        ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
            .answerMessage(MsgResult::Ok, QLatin1String(message));
        EXPECT_FALSE(ImportNames(namesFile({QStringLiteral("Ann,Lee,,,,,1"), QLatin1String(line),
                                            QStringLiteral("Bob,Kerr,,,,,2")}),
                                 false))
            << line;
        EXPECT_EQ(registerSnapshot(), before) << line;
        // The reason and the abort notice come in one message, the notice last. The list of
        // messages grows from case to case, hence the look at its last entry.
        EXPECT_TRUE(ui.messages().constLast().endsWith(
            QStringLiteral("\r\n\r\nNames import aborted at line 3. The names database has been "
                           "left as it was.")))
            << ui.messages().constLast().toStdString();
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

// A line the file cannot have meant, or a value larger than the register keeps, is refused by a
// message that names it, and the register stays as it was.
TEST_F(NamesTextFileTest, OddLinesAndHugeValuesAreRefusedByName) {
    addName(QStringLiteral("Keep"), QStringLiteral("Me"), QString(), 7);
    const QStringList before = registerSnapshot();
    const QByteArray head = kNamesFileHeader.toLatin1() + "\r\nAnn,Lee,,,,,1\r\n";
    // Returns a writer for a line with a first name of the given length. The length is captured by
    // value because the parameter is gone when the writer runs; head lives until the test ends.
    const auto huge = [&](qint64 firstNameBytes) {
        return [&, firstNameBytes](QFile& f) {
            f.write(head);
            const QByteArray chunk(64 * 1024, 'x');
            // Writes chunks of 64 KB, the last one cut to what is left: 300 bytes take one short
            // write, a megabyte takes sixteen full ones.
            for (qint64 left = firstNameBytes; left > 0; left -= chunk.size()) {
                f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
            }
            // These ten characters before the line end bring the megabyte line to 1048576 + 10 =
            // 1048586 bytes, the length in the expected message; the line end is not counted.
            f.write(",Lee,,,,,2\r\n");
        };
    };
    // Each case has to reach its own limit: 300 characters exceed the 255 of a name but stay below
    // the 4096 of a line, so the column is named and not the line length. Control character 1 is
    // shown as U+2401, which is 0x2400 plus its code.
    const struct {
        const char* what;
        std::function<void(QFile&)> writer;
        QStringList told;  // each a part of the one message
    } cases[] = {
        {"a quote never closed",
         [&](QFile& f) { f.write(head + "\"Bob,Kerr,,,,,2\r\nCy,Dee,,,,,3\r\n"); },
         {QStringLiteral("A double quote of this line opens a field that is never closed."),
          QStringLiteral("Names import aborted at line 3.")}},
        {"a first name of a megabyte",
         huge(1024 * 1024),
         {QStringLiteral("Line 3 of in.txt is 1048586 bytes long, more than a line of at most "
                         "4096 characters that Velloscribe reads."),
          QStringLiteral("The names database has been left as it was.")}},
        {"a first name longer than a name can be",
         huge(300),
         {QStringLiteral("Line 3 of in.txt, column 1 (First Name), holds 300 characters, more "
                         "than the 255 that Velloscribe keeps."),
          QStringLiteral("Names import aborted at line 3.")}},
        {"a file of 200 MB",
         [&](QFile& f) {
             f.write(head);
             // Gives the file its size of 200 * 1024 * 1024 = 209715200 bytes without writing that
             // much data from the test.
             f.resize(200 * 1024 * 1024);
         },
         {QStringLiteral("in.txt is 209715200 bytes long")}},
        // A control character in a name is shown as a symbol the scorer can see.
        {"a control character",
         [&](QFile& f) { f.write(head + "Bob\x01,Kerr,,,,,2\r\n"); },
         {QString::fromUtf8("This string 'Bob\u2401' is invalid.")}},
    };
    for (const auto& c : cases) {
        const QString path = tempPath(QStringLiteral("in.txt"));
        {
            // The inner block closes the file, and so writes out its buffer, before the import
            // opens it. Truncate clears what the case before has left.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            c.writer(file);
        }
        // A script for each case keeps the messages of earlier cases out of the text searched
        // below.
        UiScript script;
        script.answerMessage(MsgResult::Ok, QStringLiteral("backed up"));
        EXPECT_FALSE(ImportNames(path, false)) << c.what;
        EXPECT_EQ(registerSnapshot(), before) << c.what;
        const QString told = script.messages().join(QLatin1Char('\n'));
        for (const QString& part : c.told) {
            EXPECT_TRUE(told.contains(part)) << c.what << ": " << told.toStdString();
        }
    }
}

TEST_F(NamesTextFileTest, EveryLineEndReadsTheSameNames)
{
    const QStringList lines{QStringLiteral("Ann,Lee,Annie,,,,1"), QStringLiteral("Bob,Kerr,,,,,2"),
                            QStringLiteral("Cy,Dee,Cy,,,,3")};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // Each round starts with one old name, so that there is a backup message to answer and a
        // name that the import has to replace.
        addName(QStringLiteral("Old"), QStringLiteral("Name"), QString(), 9);
        const QString text = kNamesFileHeader + QLatin1String(end) + lines.join(QLatin1String(end)) + QLatin1String(end);
        ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"));
        ASSERT_TRUE(ImportNames(writeFile(QStringLiteral("in.txt"), text.toLatin1()), false)) << end;
        // Bob's line has no nickname, so his first name takes its place.
        EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Ann Lee Annie"), QStringLiteral("Bob Kerr Bob"),
                                              QStringLiteral("Cy Dee Cy")}))
            << QByteArray(end).toHex().toStdString();
        // Empties the register so that the next round again starts with the old name alone.
        ASSERT_TRUE(DeleteClubNames(gCurrentClubKey));
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(NamesTextFileTest, AFileWithoutNamesLeavesTheRegisterAsItWasAndSaysSo)
{
    addName(QStringLiteral("Keep"), QStringLiteral("Me"));
    const QStringList before = registerSnapshot();
    // Three ways to hold no names: no bytes at all, a header without a line end, and data lines of
    // only a space or commas. The text "header only" is not taken for a name, so the first line is
    // passed over whatever it says.
    for (const QByteArray& bytes : {QByteArray(), kNamesFileHeader.toLatin1(), QByteArray("header only\r\n \r\n,,\r\n")}) {
        const QString path = writeFile(QStringLiteral("empty.txt"), bytes);
        ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
            .answerMessage(MsgResult::Ok, QStringLiteral("No names were found in ") + QDir::toNativeSeparators(path) +
                                              QStringLiteral(". The names database has been left as it was."));
        EXPECT_FALSE(ImportNames(path, false)) << bytes.toStdString();
        EXPECT_EQ(registerSnapshot(), before);
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    // Apart from the backup and the notice, no other message may come up.
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}

TEST_F(NamesTextFileTest, FailureAtLine500Of1000LeavesTheRegisterAsItWas)
{
    // These names hold numbers 1 to 3, which the file uses as well. The message expected below
    // names P1 and not Keep1, so numbers of the old register do not clash with those of the file.
    for (int i = 1; i <= 3; ++i) {
        addName(QStringLiteral("Keep%1").arg(i), QStringLiteral("Me"), QString(), i, float(i));
    }
    const QStringList before = registerSnapshot();
    QStringList lines;
    for (int i = 1; i <= 1000; ++i) {
        // Line 500 of the data (line 501 of the file) takes a number already given to line 1.
        lines << QStringLiteral("P%1,Player,,,,,%2").arg(i).arg(i == 500 ? 1 : i);
    }
    // For a number used twice, the reason and the abort notice are two messages, with the backup
    // message ahead of them.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok,
                       QStringLiteral("Player number 1 P500 Player is already used by P1 Player."))
        .answerMessage(MsgResult::Ok, QStringLiteral("Names import aborted at line 501."));
    EXPECT_FALSE(ImportNames(namesFile(lines), false));
    EXPECT_EQ(registerSnapshot(), before);
}

TEST_F(NamesTextFileTest, FailureWithoutBackupStillLeavesTheRegisterWhole)
{
    // An empty register writes no backup; the abort must not leave half a file's names behind.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Player number 2"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Names import aborted"));
    // The first and third lines both claim number 2, so the clash shows only after earlier lines
    // have been accepted.
    EXPECT_FALSE(ImportNames(
        namesFile({QStringLiteral("A,B,,,,,2"), QStringLiteral("C,D"),
                   QStringLiteral("E,F,,,,,2")}),
        false));
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_FALSE(QFile::exists(gClubFolder + QStringLiteral("/namesbackup.txt")));
}

TEST_F(NamesTextFileTest, ANameTheDatabaseRefusesAbortsTheImportAtItsLine)
{
    addName(QStringLiteral("Keep"), QStringLiteral("Me"));
    const QStringList before = registerSnapshot();
    // The trigger makes SQLite itself reject one insert, a failure that nothing in the text of the
    // line gives away beforehand. It is created after the seed name, and other surnames pass.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger refuseName before insert on tblNames "
                                              "when new.Surname = 'Refused' begin select raise(abort, 'no'); end"),
                               ScoreDb));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Names import aborted at line 3."));
    EXPECT_FALSE(ImportNames(namesFile({QStringLiteral("A,B"), QStringLiteral("C,Refused"),
                                        QStringLiteral("E,F")}),
                             false));
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The register's indexes are set aside while an import writes it anew: whether the import ends
// well or aborts, each is there again afterwards, as it was declared.
TEST_F(NamesTextFileTest, TheRegistersIndexesOutliveBothAnImportAndAnAbort)
{
    // Reads the declaration along with the name, so an index that comes back under its old name
    // but with other columns is noticed. The fixed order makes two readings comparable.
    const auto indexes = [] {
        QStringList found;
        DbReadRows(QStringLiteral("select name, sql from sqlite_master where type = 'index' and "
                                  "tbl_name = 'tblNames' order by name"),
                   ScoreDb, {}, [&found](const DbRow& row) {
                       found << row.text(0) + QLatin1Char('=') + row.text(1);
                   });
        return found;
    };
    const QStringList declared = indexes();
    // Without this check, two empty lists would compare equal and the test would prove nothing.
    ASSERT_GE(declared.size(), 3);
    addName(QStringLiteral("Keep"), QStringLiteral("Me"), QString(), 7);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"));
    EXPECT_TRUE(ImportNames(namesFile({QStringLiteral("A,B,,,,,1"), QStringLiteral("C,D,,,,,2")}),
                            false));
    EXPECT_EQ(indexes(), declared);
    EXPECT_EQ(storedNames().size(), 2);
    // From here the register holds the two names just imported, and the abort has to bring back
    // those, not the first seed name.
    const QStringList before = registerSnapshot();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Player number 1"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Names import aborted at line 3."));
    EXPECT_FALSE(ImportNames(namesFile({QStringLiteral("E,F,,,,,1"), QStringLiteral("G,H,,,,,1")}),
                             false));
    EXPECT_EQ(indexes(), declared);
    EXPECT_EQ(registerSnapshot(), before);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(NamesTextFileTest, UnreadableFileChangesNothing)
{
    addName(QStringLiteral("Keep"), QStringLiteral("Me"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("backed up"))
        .answerMessage(
            MsgResult::Ok,
            QStringLiteral("ImportNames - Import names text file - the following Error"));
    EXPECT_FALSE(ImportNames(tempPath(QStringLiteral("missing.txt")), false));
    // The third word is the nickname, which addName took from the first name.
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Keep Me Keep")});
}

TEST_F(NamesTextFileTest, FieldsJoinAndSplitBackWhole)
{
    // Covers the texts that could upset the format: an empty field, a comma, a field quoted as a
    // whole and a quote in the middle. The second row checks that two empty fields do not come
    // back as one.
    const QStringList tables[] = {
        {QStringLiteral("plain"), QString(), QStringLiteral("a,b"), QStringLiteral("\"q\""),
         QStringLiteral("x\"y")},
        {QStringLiteral(""), QStringLiteral("")},
    };
    for (const QStringList& fields : tables) {
        EXPECT_EQ(SplitCsvLine(JoinNamesFileFields(fields)), fields);
    }
    // Text after a closing quote stays with its field; a quote that is never closed makes no
    // fields at all.
    const std::pair<QString, std::optional<QStringList>> lines[] = {
        {QStringLiteral("\"ab\"c,d"), QStringList{QStringLiteral("abc"), QStringLiteral("d")}},
        {QStringLiteral("x,\"\",y"),
         QStringList{QStringLiteral("x"), QString(), QStringLiteral("y")}},
        {QStringLiteral("a\"b,\"c,\"\"d\""),
         QStringList{QStringLiteral("a\"b"), QStringLiteral("c,\"d")}},
        {QStringLiteral("a,"), QStringList{QStringLiteral("a"), QString()}},
        {QStringLiteral("a\"b,\"c,d"), std::nullopt},
        {QStringLiteral("\"Ann,Lee,,,,,1"), std::nullopt},
        {QStringLiteral("\"Ann\"\""), std::nullopt},
        // Files of the old layout (no quotes) read field by field as before.
        {QStringLiteral("a,b,,c"),
         QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}},
    };
    for (const auto& [line, fields] : lines) {
        // A quote opens a field only at its start, so a"b keeps its quote as plain text. In "Ann""
        // the last two quotes stand for one quote character, which leaves the field open and gives
        // no list. That result is nullopt and differs from an empty list, while a null QString
        // equals an empty one.
        EXPECT_EQ(SplitCsvLine(line), fields) << line.toStdString();
    }
}
