/*
 * Checks the readers of club names, member numbers and club records against rows that each test
 * adds itself. Nearly all look-ups take a club key, and rows with the same names in a second club
 * show that the key really limits the result. The tests also fix what comes back when nothing
 * matches: a default value, key 0, an empty record or an empty list. Names compare without regard
 * to the case of A to Z, and member numbers by their value, not their spelling.
 */
#include "ReaderFixtures.h"
#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/MemberNumbers.h"
#include "core/NameReaders.h"
#include "support/TestEnvironment.h"

class NameReadersTest : public TestEnvironment {
protected:
    // Returns the key of the new row. Without the last two arguments the name has an empty member
    // number and is not a guest; columns not listed here, such as the handicap, are left to their
    // defaults.
    static qint64 addName(qint64 club, const QString& first, const QString& sur, const QString& nick, int number,
                          const QString& ebu = QString(), int guest = 0)
    {
        return AddRow(QStringLiteral("tblNames"),
                      {{QStringLiteral("Club_key"), club}, {QStringLiteral("Firstname"), first},
                       {QStringLiteral("Surname"), sur}, {QStringLiteral("Nickname"), nick},
                       {QStringLiteral("Player_number"), number}, {QStringLiteral("EBU_no"), ebu},
                       {QStringLiteral("Guest"), guest}, {QStringLiteral("Rank"), QStringLiteral("Master")}});
    }
};

TEST_F(NameReadersTest, FreePlayerNumberIsTheFirstGapAboveTheSmallest)
{
    // The expected numbers count one step per row from the smallest number, so a duplicate uses up
    // a step as well: {2, 2, 3} gives 2 + 3 = 5, and {1, 1, 5} stops at 1 + 2 = 3 because 5 lies
    // beyond it. Numbers below the smallest are not offered, so {3, 4} gives 5 and not 1. A club
    // without names starts at 1.
    const std::vector<std::pair<std::vector<int>, int>> cases = {
        {{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{}, 1}, {{3, 4}, 5}, {{2, 2, 3}, 5}, {{1, 1, 5}, 3}};
    qint64 club = 100;
    for (const auto& [numbers, expected] : cases) {
        // A new club for each case keeps the numbers of the earlier cases out of the search.
        ++club;
        for (int n : numbers) {
            addName(club, QStringLiteral("a"), QStringLiteral("b"), QString(), n);
        }
        EXPECT_EQ(GetFreePlayerNumber(club), expected) << club;
    }
}

TEST_F(NameReadersTest, LookUpsIgnoreCaseAndTakeApostrophes)
{
    const qint64 key = addName(1, QStringLiteral("Sean"), QStringLiteral("O'Brien"), QStringLiteral("Shaun"), 7,
                               QStringLiteral("123"));
    // The same person in another club, with player number 9: a look-up that ignored the club could
    // return this row instead of number 7.
    addName(2, QStringLiteral("Sean"), QStringLiteral("O'Brien"), QStringLiteral("Shaun"), 9, QStringLiteral("123"));
    EXPECT_EQ(FindNameValue(1, QStringLiteral("Player_number"), QStringLiteral("sean"), QStringLiteral("o'brien"),
                            QStringLiteral("SHAUN"), -1),
              QStringLiteral("7"));
    // All of the surname must match, so "Brien" finds nothing and the default -1 comes back as
    // text.
    EXPECT_EQ(FindNameValue(1, QStringLiteral("Player_number"), QStringLiteral("Sean"), QStringLiteral("Brien"),
                            QStringLiteral("Shaun"), -1),
              QStringLiteral("-1"));
    // Text that is not a column name gives the default, even though the person exists.
    EXPECT_EQ(FindNameValue(1, QStringLiteral("1;drop table tblNames"), QStringLiteral("Sean"),
                            QStringLiteral("O'Brien"), QStringLiteral("Shaun"), 0),
              QStringLiteral("0"));
    EXPECT_EQ(FindNameKey(1, QStringLiteral("o'BRIEN"), QStringLiteral("00123")), key);
    // An empty surname matches by number alone. Blanks in front and letters after the digits are
    // ignored here, so this reads as 123, while "x123" below does not start with a digit and finds
    // nothing.
    EXPECT_EQ(FindNameKey(1, QString(), QStringLiteral(" 123abc")), key);
    EXPECT_EQ(FindNameKey(1, QStringLiteral("Smith"), QStringLiteral("123")), 0);
    EXPECT_EQ(FindNameKey(1, QString(), QStringLiteral("x123")), 0);
}

// A member number is stored as it was typed or listed; it is compared as the number it is.
TEST_F(NameReadersTest, AMemberNumberWithLeadingZerosIsFoundByItsNumber)
{
    const qint64 zeros = addName(1, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1,
                                 QStringLiteral("00555"));
    const qint64 lettered = addName(1, QStringLiteral("Bo"), QStringLiteral("Kerr"), QString(), 2,
                                    QStringLiteral("12s345"));
    // Has the same surname and a number that starts with 555, so a comparison by leading digits
    // could pick the wrong member.
    addName(1, QStringLiteral("Cy"), QStringLiteral("Lee"), QString(), 3, QStringLiteral("5550"));
    // ClubNameKeys must give the same answers as the single look-ups in the loop below.
    const ClubNameKeys club(1);
    for (const char* number : {"555", "00555", "0555", " 555 "}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(FindNameKey(1, QStringLiteral("LEE"), QLatin1String(number)), zeros);
        EXPECT_EQ(FindNameKey(1, QString(), QLatin1String(number)), zeros);
        EXPECT_EQ(club.find(QStringLiteral("Lee"), QLatin1String(number)), zeros);
        EXPECT_EQ(FindMemberNumberKey(1, QLatin1String(number)), zeros);
    }
    // A number with a letter inside matches as a whole and ignores case; its leading digits alone,
    // "12", do not find it.
    EXPECT_EQ(FindMemberNumberKey(1, QStringLiteral("12S345")), lettered);
    EXPECT_EQ(FindMemberNumberKey(1, QStringLiteral("12")), 0);
    EXPECT_EQ(FindMemberNumberKey(1, QStringLiteral("55")), 0);
    EXPECT_EQ(FindMemberNumberKey(1, QString()), 0);
    EXPECT_EQ(GetName(1, zeros).EBU_no, QStringLiteral("00555")) << "the stored form is kept";
}

TEST_F(NameReadersTest, ListsAndSingleNames)
{
    addName(1, QStringLiteral("ann"), QStringLiteral("smith"), QString(), 2, QString(), 1);
    const qint64 bob = addName(1, QStringLiteral("Bob"), QStringLiteral("Smith"), QStringLiteral("B"), 1);
    addName(1, QStringLiteral("Cy"), QStringLiteral("Adams"), QString(), 3);
    addName(2, QStringLiteral("Di"), QStringLiteral("Other"), QString(), 1);
    // Collects first names, which tell the two Smiths apart where surnames could not.
    const auto surnames = [](const NameList& list) {
        QStringList out;
        for (const NameRecord& n : list) {
            out << n.Firstname;
        }
        return out;
    };
    // Sorted by surname, then first name, both without regard to case. By character code "Smith"
    // would come before "smith", and Bob before ann.
    EXPECT_EQ(surnames(GetNamesWhere(1)), QStringList({"Cy", "ann", "Bob"}));
    EXPECT_EQ(surnames(GetNamesWhere(1, QStringLiteral("Guest = ?"), {1})), QStringList({"ann"}));
    EXPECT_EQ(surnames(GetNames(1, QStringLiteral("Player_number asc"))), QStringList({"Bob", "ann", "Cy"}));
    // The extra condition brings its own "and", because it is added to the club condition, and its
    // question mark is filled from the value list.
    EXPECT_EQ(surnames(GetNames(1, QStringLiteral("Surname desc, Firstname"), QStringLiteral("and Guest = ?"), {0})),
              QStringList({"Bob", "Cy"}));
    // An order that is not a list of columns gives an empty list. The three names read next show
    // that no row was deleted.
    EXPECT_TRUE(GetNames(1, QStringLiteral("1; delete from tblNames")).empty());
    const NameList list = GetNameList(1, QStringLiteral("Firstname asc"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].Nickname, QStringLiteral("B"));
    EXPECT_EQ(list[1].Club_key, 1);

    const NameRecord name = GetName(1, bob);
    // GetName leaves Club_key at 0, unlike the lists, which fill it in.
    EXPECT_EQ(name.Club_key, 0);
    EXPECT_EQ(name.Surname, QStringLiteral("Smith"));
    EXPECT_EQ(name.Rank, QStringLiteral("Master"));
    EXPECT_FLOAT_EQ(name.Handicap, -100);
    EXPECT_EQ(GetName(2, bob).Names_key, 0);  // another club's name
    // The three texts start with a value so that the check can see them emptied when the name
    // belongs to another club.
    QString nick = QStringLiteral("x");
    QString first = QStringLiteral("x");
    QString sur = QStringLiteral("x");
    GetNameParts(2, bob, nick, first, sur);
    EXPECT_TRUE(nick.isEmpty() && first.isEmpty() && sur.isEmpty());
    GetNameParts(1, bob, nick, first, sur);
    EXPECT_EQ(nick + first + sur, QStringLiteral("BBobSmith"));
}

TEST_F(NameReadersTest, NamesOfPlayersAreTheRowsTheDatabaseMatchesInNameOrder)
{
    const qint64 ann = addName(1, QStringLiteral("ann"), QStringLiteral("smith"), QString(), 1);
    // Equals the first row once case is ignored, so a request for Ann Smith has to return both
    // rows.
    const qint64 annAgain = addName(1, QStringLiteral("Ann"), QStringLiteral("SMITH"), QString(), 2,
                                    QStringLiteral("77"));
    const qint64 zoe = addName(1, QStringLiteral("Zoë"), QStringLiteral("Ray"), QString(), 3);
    const qint64 quoted = addName(1, QStringLiteral("Jo \"J\""), QStringLiteral("Back\\slash"), QString(), 4);
    addName(1, QStringLiteral("Bob"), QStringLiteral("Jones"), QString(), 5);
    addName(2, QStringLiteral("Ann"), QStringLiteral("Smith"), QString(), 1);
    const auto keys = [](const NameList& list) {
        std::vector<qint64> out;
        for (const NameRecord& n : list) {
            out.push_back(n.Names_key);
        }
        return out;
    };
    // Only the letters A to Z fold, as in the database: ZOË is not Zoë.
    const NameList found = GetNamesOfPlayers(
        1, {{QStringLiteral("ANN"), QStringLiteral("Smith")},
            {QStringLiteral("zoë"), QStringLiteral("RAY")},
            {QStringLiteral("ZOË"), QStringLiteral("Ray")},
            {QStringLiteral("jo \"j\""), QStringLiteral("back\\SLASH")},
            {QStringLiteral("Nobody"), QStringLiteral("Here")},
            {QStringLiteral("ann"), QStringLiteral("smith")}});
    // Order is by surname without regard to case: Back\slash, Ray, then the two Smiths. Those tie
    // on both names and come in the order they were added.
    EXPECT_EQ(keys(found), (std::vector<qint64>{quoted, zoe, ann, annAgain}));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[3].EBU_no, QStringLiteral("77"));
    EXPECT_EQ(found[3].Club_key, 1);
    EXPECT_EQ(found[3].Player_number, 2);
    EXPECT_TRUE(GetNamesOfPlayers(1, {}).empty());
    EXPECT_TRUE(GetNamesOfPlayers(3, {{QStringLiteral("Ann"), QStringLiteral("Smith")}}).empty());
}

TEST_F(NameReadersTest, ClubsAndClubOptions)
{
    const qint64 b = AddRow(QStringLiteral("tblClub"),
                            {{QStringLiteral("Club_name"), QStringLiteral("Bridge B")},
                             {QStringLiteral("Club_union_id"), QStringLiteral("   ")},
                             {QStringLiteral("Club_folder"), QStringLiteral("bfolder")},
                             {QStringLiteral("Fullname_pref"), 1},
                             {QStringLiteral("Unit_cost"), 45.5},
                             {QStringLiteral("CBAI_club_factor"), 3}});
    const qint64 a = AddRow(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("Alpha")},
                                                        {QStringLiteral("Club_union_id"), QStringLiteral(" 77 ")}});
    const ClubRecord club = GetClub(b);
    EXPECT_EQ(club.Club_name, QStringLiteral("Bridge B"));
    EXPECT_EQ(club.Club_folder, QStringLiteral("bfolder"));
    EXPECT_TRUE(club.Fullname_pref);
    EXPECT_FLOAT_EQ(club.Unit_cost, 45.5f);
    EXPECT_EQ(club.CBAI_club_factor, 3);
    EXPECT_EQ(club.Colour_scheme, 2);
    EXPECT_EQ(GetClub(999).Club_key, 0);
    const auto clubs = GetClubsInfo();
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(clubs[0].Club_key, a);
    // An id made of blanks counts as none, while blanks around 77 do no harm.
    EXPECT_FALSE(HasClubUnionId(b));
    EXPECT_TRUE(HasClubUnionId(a));

    // The option readers below take no club argument; they look at the club whose key is set here.
    gCurrentClubKey = b;
    // Three settings, two questions: 0 means yes only for new events, 1 means yes only for
    // IsClubScoring, and 2 means no for both.
    for (int scoring : {0, 1, 2}) {
        ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_scoring"), scoring}}, b));
        EXPECT_EQ(IsClubScoring(), scoring == 1);
        EXPECT_EQ(IsClubScoringForNewEvent(), scoring == 0);
    }
    // Yes/No options: any value but 0 is Yes (an old file's True is -1).
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Enable_bridgemates"), 1}, {QStringLiteral("Enable_smartphones"), -1}}, b));
    EXPECT_TRUE(IsBridgematesEnabled());
    EXPECT_TRUE(IsSmartphonesEnabled());
    EXPECT_FALSE(IsBridgePadsEnabled());
    // The column name may be written in any case, but text that is more than a column name gives
    // an empty value.
    EXPECT_EQ(GetClubValue(b, QStringLiteral("club_NAME")), QStringLiteral("Bridge B"));
    EXPECT_EQ(GetClubValue(b, QStringLiteral("Club_name from tblNames")), QString());
}
