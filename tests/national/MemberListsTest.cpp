/*
 * Checks the readers that turn the national bodies' member lists into member records, along with
 * the sorting and line-splitting helpers. A test writes a list, queues an answer if an error
 * message is due, and compares the records as joined rows. Records come back sorted by surname, so
 * the expected order can differ from the file's. Club and rank globals supply counties and rank
 * texts and must be set before a read. Bad lines are reported by number in a single message while
 * the rest of the list is still read.
 */
#include "MemberDataFixture.h"

#include "national/MemberListCheck.h"
#include "national/MemberLists.h"
#include "national/UnionLists.h"
#include "platform/BorderText.h"

namespace {
class MemberListsTest : public MemberDataFixture {
protected:
    // "number|first|surname|county|club|town|rankCode|rankText" per member.
    static QStringList rows(const std::vector<MemberRecord>& members) {
        QStringList list;
        for (const MemberRecord& m : members) {
            list << QStringList{m.number,
                                m.firstname,
                                m.surname,
                                m.countyCode,
                                m.clubCode,
                                m.town,
                                QString::number(m.rankCode),
                                m.rankText}
                        .join(QLatin1Char('|'));
        }
        return list;
    }
    // One file name serves for each call, so a path from an earlier call leads to the newest text.
    QString file(const QByteArray& text) const {
        return writeReference(QStringLiteral("list.csv"), text);
    }
};

TEST_F(MemberListsTest, EnglishPlainLinesKeepQuotedCommasAndTakeOnlyWholeRanks) {
    ui.answerMessage(MsgResult::Ok);
    const auto members = GetClubNumbers(file("00123A, Ann , Smith ,KEN,Dover,5\r\n"
                                             "456,Bob,\"Jones, Jr\",SUR,Epsom,-3\r\n"
                                             "\r\n"
                                             "789,Cy,Adams,KEN,Deal,x\r\n"
                                             "abc,Dee,brown,KEN,Hythe,12\r\n"),
                                        false);
    EXPECT_EQ(rows(members),
              QStringList({"789|Cy|Adams|KEN||Deal|0|", "|Dee|brown|KEN||Hythe|12|",
                           "456|Bob|Jones, Jr|SUR||Epsom|0|", "123|Ann|Smith|KEN||Dover|5|"}));
    EXPECT_EQ(ui.messages(), QStringList({"Error reading EBU numbers file!, line number=4"}))
        << "a number without digits is no member 0";
}

TEST_F(MemberListsTest, EnglishFileEndingInQuotesIsReadAsValuesThroughout) {
    // The quote that ends the file selects reading by values, for the plain first line too. The
    // comma in Lee, Jr stays in the surname, and 0002 becomes 2.
    const auto members =
        GetClubNumbers(file("1,Ann,Smith,KEN,Dover,5\r\n"
                            "\"0002\",\"Bob\",\"Lee, Jr\",\"SUR\",\"Epsom\",\"7\"\r\n"),
                       false);
    EXPECT_EQ(rows(members),
              QStringList({"2|Bob|Lee, Jr|SUR||Epsom|7|", "1|Ann|Smith|KEN||Dover|5|"}));
}

TEST_F(MemberListsTest, ReadErrorsAreShownOnceWithTheirCount) {
    ui.answerMessage(MsgResult::Ok);
    // Three kinds of bad line: too few fields, an unpaired quote and one field too many. They
    // share one message, which names the first bad line and then gives the count and the numbers.
    const auto members = GetClubNumbers(file("1,Ann,Smith,KEN,Dover,5\r\n"
                                             "2,Bob,Short\r\n"
                                             "3,\"Unpaired,Cy,Day,KEN,Deal,1\r\n"
                                             "4,Dee,Extra,KEN,Hythe,1,more\r\n"),
                                        false);
    EXPECT_EQ(members.size(), 4u) << "a bad line keeps what could be read";
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0],
              QStringLiteral(
                  "Error reading EBU numbers file!, line number=2\r\n3 lines could not be read: "
                  "2, 3, 4."));
    // Quiet: no message at all.
    GetClubNumbers(file("2,Bob,Short\r\n"), true);
    EXPECT_EQ(ui.messages().size(), 1);
}

// Member numbers that do not begin with a digit (or hold none, where the list keeps the number as
// text) are read errors with their lines, and the record keeps no number.
TEST_F(MemberListsTest, MemberNumbersWithoutDigitsAreReadErrors) {
    gUnionClubs = {{"Cardiff", "5901", "CF", "South", "S"}};
    struct Case {
        std::vector<MemberRecord> (*read)(const QString&, bool);
        QByteArray text;
        const char* message;
    };
    for (const Case& c :
         {Case{&GetClubNumbers,
               "1,Ann,Smith,KEN,Dover,5\r\nABC,Bob,Jones,KEN,Deal,1\r\n"
               "X100004,Cy,Day,KEN,Deal,1\r\n",
               "Error reading EBU numbers file!, line number=2\r\n"
               "2 lines could not be read: 2, 3."},
          Case{&GetClubNumbers,
               "\"1\",\"Ann\",\"Smith\",\"KEN\",\"Dover\",\"5\"\r\n"
               "\"X100004\",\"Bob\",\"Jones\",\"KEN\",\"Deal\",\"1\"\r\n",
               "Error reading EBU numbers file!, line number=2"},
          Case{&GetClubNumbersWBU,
               "No,First,Sur,Club,x,Town\r\n101,Ann,Smith,CF,x,Cardiff\r\n"
               "ABC,Bob,Jones,CF,x,Bala\r\n",
               "Error reading WBU numbers file!, line number=2"},
          Case{&GetClubNumbersSBU,
               "No,First,Sur,Club,TownRank\r\n1,Ann,Smith,Perth (N12),Perth - Master\r\n"
               ",Bob,Jones,Perth (N12),Perth - Master\r\n",
               "Error reading SBU numbers file!, line number=2"},
          Case{&GetClubNumbersNZB, "7,Ann,Smith,3,9,2,301\r\nABC,Bob,Jones,3,9,2,301\r\n",
               "Error reading NZB numbers file!, line number=2"},
          Case{&GetClubNumbersABF,
               "header\r\n00123452201 12Smith,Ann,\r\nABCDEFG2201 12Jones,Bob,\r\n",
               "Error reading ABF numbers file!, line number=2"}}) {
        ui.answerMessage(MsgResult::Ok);
        const auto members = c.read(file(c.text), false);
        EXPECT_EQ(ui.messages().constLast(), QLatin1String(c.message));
        for (const MemberRecord& m : members) {
            // Ann is the well-formed member of each list, so an empty number is expected exactly
            // for the others.
            EXPECT_EQ(m.number.isEmpty(), m.firstname != QLatin1String("Ann"))
                << c.message << " " << m.number.toStdString();
        }
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(MemberListsTest, MissingFilesGiveTheSampleMember) {
    struct Case {
        std::vector<MemberRecord> (*read)(const QString&, bool);
        const char* message;
        const char* row;
    };
    for (const Case& c : {Case{&GetClubNumbers, "EBU numbers file not found!",
                               "900003|Sample|Member|KEN||Sampleton|7996|"},
                          Case{&GetClubNumbersWBU, "WBU numbers file not found!",
                               "900001|Sample|Member|T|TC|ZZ1 1ZZ|0|"},
                          Case{&GetClubNumbersNZB, "NZB numbers file not found!",
                               "900001|Sample|Member|AUC|699|Sampleton|0|"},
                          Case{&GetClubNumbersABF, "ABF numbers file not found!",
                               "900002|Sample|Member|NSW|2200||0|"}}) {
        ui.answerMessage(MsgResult::Ok, QLatin1String(c.message));
        EXPECT_EQ(rows(c.read(tempPath(QStringLiteral("none.csv")), false)), QStringList({c.row}));
    }
    EXPECT_EQ(ui.messages().size(), 4);
    // The Scottish reader stands apart: a missing file gives it no members, where the four above
    // give their sample.
    EXPECT_TRUE(GetClubNumbersSBU(tempPath(QStringLiteral("none.csv")), false).empty());
}

TEST_F(MemberListsTest, WelshMembersTakeTheirCountyFromTheClubList) {
    // The club field CF is matched with the short code of Cardiff, whose area code S becomes the
    // member's county. ZZ matches no club, so the county stays blank but the member and the code
    // are kept. The line of spaces is passed over without an error.
    gUnionClubs = {{"Cardiff", "5901", "CF", "South", "S"}};
    const auto members = GetClubNumbersWBU(file("No,First,Sur,Club,Unused,Town\r\n"
                                                "00099,Ann,Smith,CF,x,Cardiff\r\n"
                                                "   \r\n"
                                                "100,Bob,Jones,ZZ,x,Bala\r\n"),
                                           false);
    EXPECT_EQ(rows(members),
              QStringList({"100|Bob|Jones||ZZ|Bala|0|", "99|Ann|Smith|S|CF|Cardiff|0|"}));
}

TEST_F(MemberListsTest, ScottishListGoesOnAfterABlankLine) {
    ui.answerMessage(MsgResult::Ok);
    // The bracketed text gives club and county: in (N123) the letter is skipped, 123 is the club
    // and its first digit the county. Plain) has no opening bracket; its first character is
    // skipped, which gives lain and l. Town and rank part at the first dash, so Life Master - Gold
    // stays whole, while XYNoDash yields a blank town and the rank text NoDash.
    const auto members =
        GetClubNumbersSBU(file("No,First,Sur,Club,TownRank\r\n"
                               "001,Ann,Smith,Aberdeen BC (N123),Aberdeen - Master\r\n"
                               "\r\n"
                               "2,Bob,Jones,Plain),Perth - Life Master - Gold\r\n"
                               "3,Cy,Day,,XYNoDash\r\n"),
                          false);
    EXPECT_EQ(rows(members),
              QStringList({"3|Cy|Day||||0|NoDash", "2|Bob|Jones|l|lain|Perth|0|Life Master - Gold",
                           "1|Ann|Smith|1|123|Aberdeen|0|Master"}));
    EXPECT_EQ(ui.messages(), QStringList({"Error reading SBU numbers file!, line number=3"}));
}

TEST_F(MemberListsTest, NewZealandRankTextOfCountRankAndGrade) {
    gRankCodes = {{"Gold Star", 9}, {"Bronze", 4}};
    ui.answerMessage(MsgResult::Ok);
    // After the names come grade, rank, count and club. In the first line grade 3 gives Open, rank
    // 9 is Gold Star, shortened to Gold *, and count 2 gives 2*. A blank count gives a bare star,
    // and an unknown rank such as 77 adds no name. The county is the club's first digit with two
    // zeros, 301 to 300. In the last line the quoted comma shifts the fields by one, so the club
    // is read as 1 and the line is reported.
    const auto members = GetClubNumbersNZB(file("007,Ann , Smith,3,9,2,301\r\n"
                                                "8,Bob,Jones,5,77,0,402\r\n"
                                                "9,Cy,Day,1,4,,503\r\n"
                                                "10,Dee,\"Lee, Jr\",1,4,1,604\r\n"),
                                           false);
    EXPECT_EQ(rows(members), QStringList({"007|Ann | Smith|300|301||0|2*Gold */Open",
                                          "9|Cy|Day|500|503||0|*Bronze/Junior",
                                          "8|Bob|Jones|400|402||0| ", "10|Dee|Lee|100|1||0|4* "}));
    EXPECT_EQ(ui.messages(), QStringList({"Error reading NZB numbers file!, line number=4"}));
}

TEST_F(MemberListsTest, AustralianFixedColumns) {
    gUnionClubs = {{"Wattle", "2201", "2201", "NSW", "NSW"}};
    gRankCodes = {{"Grand Master", 12}};
    ui.answerMessage(MsgResult::Ok);
    // The columns are seven characters of number, four of club and three of rank, followed by
    // surname and first name with a comma after each. The line with Jones has no commas, so its
    // record keeps number, club and rank but no name. The 16-character line is reported and gives
    // no record.
    const auto members = GetClubNumbersABF(file("header line that is skipped\r\n"
                                                "00123452201 12Smith,Ann,rest   \r\n"
                                                "0123456789012345\r\n"
                                                "\r\n"
                                                "00999992201 12Jones only\r\n"),
                                           false);
    EXPECT_EQ(rows(members), QStringList({"0099999|||NSW|2201||12|Grand Master",
                                          "0012345|Ann|Smith|NSW|2201||12|Grand Master"}));
    EXPECT_EQ(ui.messages(), QStringList({"Error reading ABF numbers file!, line number=2"}));
}

TEST_F(MemberListsTest, SortByPaddedNamesIsStableAndIgnoresCase) {
    const QString longName = QString(25, QLatin1Char('A'));
    // The blank name sorts first. The two long surnames differ in their 26th character, which is
    // not compared, so the first names put Amy before Zed. Members 2, 3 and 5 are equal without
    // regard to case and keep their given order.
    std::vector<MemberRecord> members = {
        Member("1", "Zed", longName + "X"), Member("2", "Ann", "smith"),
        Member("3", "ann", "Smith"),        Member("4", "Amy", longName + "B"),
        Member("5", "Ann", "SMITH"),        Member("6", "", "")};
    SortMembersByName(members);
    QStringList numbers;
    for (const MemberRecord& m : members) {
        numbers << m.number;
    }
    // Surnames that agree in 25 characters are ordered by first name.
    EXPECT_EQ(numbers, QStringList({"6", "4", "1", "2", "3", "5"}));
}

TEST_F(MemberListsTest, LineElementsUnquoteAndRestoreCommas) {
    struct Case {
        QString line;
        QStringList values;
        bool wellFormed;
    };
    // The first line has six fields and comes back as seven values, the last one empty. Commas
    // inside quotes travel as semicolons and are turned back at the end, which is why d;e comes
    // out as d,e. Too few fields or an unpaired quote clear the flag.
    for (const Case& c :
         {Case{" a,\"b, c\",d;e,f,g,h ", {"a", "b, c", "d,e", "f", "g", "h", ""}, true},
          Case{"a,b", {"a", "b", ""}, false}, Case{"a,\"b,c,d,e,f", {"", ""}, false}}) {
        QString line = c.line;
        bool wellFormed = true;
        EXPECT_EQ(GetLineElements(line, wellFormed), c.values) << c.line.toStdString();
        EXPECT_EQ(wellFormed, c.wellFormed) << c.line.toStdString();
    }
    EXPECT_EQ(ConvertSubstr(QStringLiteral("\"x,y\",\"x,y\",\"z\"")), QStringLiteral("x;y,x;y,z"));
    EXPECT_TRUE(ConvertSubstr(QStringLiteral("a\"b")).isEmpty());
}
}  // namespace

TEST_F(MemberListsTest, EveryBodysListReadsTheSameWhateverItsLineEndsAndForm) {
    gUnionClubs = {{"Wattle", "2201", "2201", "NSW", "NSW"},
                   {"Cardiff", "5901", "CF", "South", "S"}};
    gRankCodes = {{"Gold Star", 9}, {"Bronze", 4}};
    const struct {
        const char* body;
        std::vector<MemberRecord> (*read)(const QString&, bool);
        const char* list;  // in lines ending with LF
        int members;
    } lists[] = {
        {"EBU", &GetClubNumbers,
         "1,Ann,Smith,KEN,Dover,5\n2,Zoë,Brontë,SUR,Epsom,7\n3,Bob,\"Jones, Jr\",KEN,Deal,4\n", 3},
        {"EBU", &GetClubNumbers,
         "\"1\",\"Ann\",\"Smith\",\"KEN\",\"Dover\",\"5\"\n\"2\",\"Zoë\",\"Lee, Jr\",\"SUR\","
         "\"Epsom\",\"7\"\n",
         2},
        {"WBU", &GetClubNumbersWBU,
         "No,First,Sur,Club,Unused,Town\n00099,Ann,Smith,CF,x,Cardiff\n100,Zoë,Jones,ZZ,x,Bala\n",
         2},
        {"SBU", &GetClubNumbersSBU,
         "No,First,Sur,Club,TownRank\n001,Ann,Smith,Aberdeen BC (N123),Aberdeen - Master\n"
         "2,Zoë,Day,Perth BC (E45),Perth - Life Master\n",
         2},
        {"NZB", &GetClubNumbersNZB, "007,Ann,Smith,3,9,2,301\n8,Zoë,Jones,1,4,0,402\n", 2},
        {"ABF", &GetClubNumbersABF,
         "header line\n00123452201 12Smith,Ann,rest\n00999992201 12Brontë,Zoë,x\n", 2},
    };
    const std::pair<const char*, QByteArray (*)(const QString&)> forms[] = {
        {"Windows-1252", [](const QString& t) { return EncodeWindows1252(t).bytes; }},
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-16 LE",
         [](const QString& t) {
             // FF FE marks little-endian UTF-16. The 16-bit units are copied as they lie in
             // memory, so the bytes agree with the mark on a little-endian machine; size() counts
             // units, hence twice as many bytes.
             return QByteArray("\xFF\xFE", 2) +
                    QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
         }},
        {"UTF-16 BE",
         [](const QString& t) {
             QByteArray bytes("\xFE\xFF", 2);
             for (const QChar c : t) {
                 bytes += char(c.unicode() >> 8);
                 bytes += char(c.unicode() & 0xFF);
             }
             return bytes;
         }},
    };
    for (const auto& list : lists) {
        const QString text = QString::fromUtf8(list.list);
        // The Windows-1252 form with CRLF is the yardstick for the other forms. The text is copied
        // before replace, which changes a string in place.
        const QStringList expected = rows(list.read(
            file(EncodeWindows1252(QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")))
                     .bytes),
            false));
        // Proves the yardstick first: if it lost members or the accent in Zoë, the comparisons
        // below could agree on a wrong reading.
        ASSERT_EQ(expected.size(), list.members) << list.body;
        EXPECT_TRUE(expected.join(QLatin1Char('|')).contains(QString::fromUtf8("Zoë")));
        for (const auto& [form, encode] : forms) {
            for (const char* end : {"\r\n", "\r", "\n"}) {
                const QString path =
                    file(encode(QString(text).replace(QLatin1Char('\n'), QLatin1String(end))));
                const std::string what = std::string(list.body) + " " + form + " " +
                                         QByteArray(end).toHex().toStdString();
                EXPECT_EQ(rows(list.read(path, false)), expected) << what;
                // The download check takes it as the member list it is.
                EXPECT_EQ(MemberListFault(QLatin1String(list.body), path,
                                          tempPath(QStringLiteral("none.csv"))),
                          std::nullopt)
                    << what;
            }
        }
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
}
