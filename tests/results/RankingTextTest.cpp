// The ranking names and the fixed-width ranking list of the results window.
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "results/RankingList.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"

namespace {

// Sets up a two-winner matchpoint event for the fixed-width list. Tests add records in ranking
// order with pair(), change a global or two, and compare the text that list() returns.
class RankingTextTest : public ResultsFixture {
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
        // The event is stored and made current, since the list and the name functions work from
        // the globals and not from an argument.
        gCurrentEventKey = pairsEvent();
        gCurrentSectionKey = 0;
        gCurEventIsPairs = true;
        gCurEventIsTeams = gCurEventIsTeamsT = gCurEventIsSwiss = false;
        gScoringMethod = 0;
        gMpScale = 0;
        // This top gives the Max column: 10 boards × 26 = 260, and 24 boards × 26 = 624.
        gBoardTop = 14;  // a top of 26 a board
        gNoOfBoards = 24;
        gEventWinners = "Two";
        gTwoDivisions = 0;
        gPairResults.clear();
    }
    // The names are one string of exactly four words, first name and surname of each player,
    // parted by single spaces. Fewer words would make parts[3] read past the end of the list.
    PairRecord& pair(int number, const char* direction, const char* names, float total, int boards,
                     float percent, int position, bool tie = false)
    {
        PairRecord& p = gPairResults.emplace_back();
        p.Pair_Number = number;
        p.Pair_direction = direction;
        p.Direction = QString(direction).left(1);
        const QStringList parts = QString(names).split(' ');
        p.Names.First1 = parts[0];
        p.Names.Sur1 = parts[1];
        p.Names.First2 = parts[2];
        p.Names.Sur2 = parts[3];
        p.Total_MPs = total;
        p.Boards_played = boards;
        p.Total_percent = percent;
        p.Position = position;
        p.Tie = tie;
        return p;
    }
    // Each call starts from an empty string, so the result holds one list only and can be compared
    // whole.
    QString list(bool warning = false, bool handicapped = false)
    {
        QString text;
        ShowRankingList(text, warning, handicapped);
        return text;
    }
};

TEST_F(RankingTextTest, TwoWinnerMatchpointListLineByLine)
{
    pair(1, "N/S", "Ann Lee Bob Kay", 156, 10, 60, 1);
    pair(2, "N/S", "Cy Orr Di Ng", 104, 10, 40, 2);
    pair(1, "E/W", "Ed Fry Flo Ray", 130, 10, 50, 1);
    const QString heading = "Posn Pair   Player Names         MPs  Max    %    ";
    // The rule is as long as the heading with its trailing spaces, so it must be built from the
    // heading's size and not from the visible words.
    const QString rule = QString(heading.size(), '-');
    // With two winners each direction has its own title, heading and places from 1, which is why
    // pair 1 and place 1 occur twice. Each line end is followed by a space that indents the next
    // line.
    const QString expected =
        "\r\n\r\n             North/South\r\n\r\n " + heading + "\r\n " + rule + "\r\n " +
        "  1    1    Ann Lee & Bob Kay    156  260  60.00\r\n " +
        "  2    2    Cy Orr & Di Ng       104  260  40.00\r\n " +
        "\r\n             East/West\r\n\r\n " + heading + "\r\n " + rule + "\r\n " +
        "  1    1    Ed Fry & Flo Ray     130  260  50.00\r\n ";
    EXPECT_EQ(list(), expected);
}

TEST_F(RankingTextTest, ScoredMatchpointsOfAShortPairAndDecimalsForAll)
{
    // Factored to 26 boards: 130 stands for the 120 scored in 24.
    gEventWinners = "One";
    // The half point in this total switches the whole column to two decimals, so the other pair's
    // whole 120 is shown as 120.00.
    pair(1, "N/S", "Ann Lee Bob Kay", 156.5f, 26, 60.19f, 1);
    // The factored total is turned back by the boards played: 130 × 24 / 26 = 120. The Max column
    // uses the 24 boards as well.
    pair(7, "E/W", "Cy Orr Di Ng", 130, 24, 20.83f, 2);
    const QStringList lines = list().split("\r\n ");
    EXPECT_TRUE(lines.contains("  1    1    Ann Lee & Bob Kay   156.50 676 60.19")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("  2    7    Cy Orr & Di Ng      120.00 624 20.83")) << lines.join('|').toStdString();
}

TEST_F(RankingTextTest, TiedPlacesAndLongPairNumbersStayWhole)
{
    gEventWinners = "One";
    pair(5, "N/S", "A B C D", 50, 10, 50, 3, true);
    // Place and number are both at their widest here. "=10" fills the three characters of its
    // column and 123 spreads to both sides, yet the names start at the same column as in the row
    // above.
    pair(123, "N/S", "E F G H", 50, 10, 50, 10, true);
    // Names shorter than "Player Names" take the title's width.
    const QStringList lines = list().split("\r\n ");
    EXPECT_TRUE(lines.contains(" =3    5    A B & C D        50  260  50.00"))
        << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("=10   123   E F & G H        50  260  50.00"))
        << lines.join('|').toStdString();
}

TEST_F(RankingTextTest, SecondDivisionStartsAtItsFirstUntiedPlaceOne)
{
    gEventWinners = "One";
    gTwoDivisions = 1;
    pair(1, "N/S", "A B C D", 150, 10, 57.69f, 1);
    pair(2, "N/S", "E F G H", 110, 10, 42.31f, 2);
    // Places run 1, 2, 1: the second place one, at pair 3, is where the new division begins.
    pair(3, "N/S", "I J K L", 120, 10, 46.15f, 1);
    const QString text = list();
    EXPECT_TRUE(text.contains("            Division 1\r\n"));
    const qsizetype second = text.indexOf("             Division 2\r\n");
    // indexOf gives -1 for a missing title, and the last comparison would then hold for the wrong
    // reason, so the test stops here.
    ASSERT_GT(second, 0);
    EXPECT_LT(text.indexOf("E F & G H"), second);
    EXPECT_GT(text.indexOf("I J & K L"), second);
}

TEST_F(RankingTextTest, SecondDivisionStartsAtItsFirstPairNumberWhenItsLeadersTie)
{
    gEventWinners = "One";
    gTwoDivisions = 1;
    pair(1, "N/S", "A B C D", 150, 10, 57.69f, 1);
    pair(2, "N/S", "E F G H", 110, 10, 42.31f, 2);
    // Both leaders of the second division are tied, so no untied place one follows pair 1's. The
    // title must still come before pair 3 and after pair 2.
    pair(3, "N/S", "I J K L", 120, 10, 46.15f, 1, true);
    pair(4, "N/S", "M N O P", 120, 10, 46.15f, 1, true);
    const QString text = list();
    const qsizetype second = text.indexOf("             Division 2\r\n");
    ASSERT_GT(second, 0) << text.toStdString();
    EXPECT_LT(text.indexOf("E F & G H"), second);
    EXPECT_GT(text.indexOf("I J & K L"), second);
}

TEST_F(RankingTextTest, HandicappedListSortsByHandicappedPercentage)
{
    gEventWinners = "One";
    // The order comes from percentage plus handicap: 57.69 - 2.5 = 55.19 here, behind pair 4 with
    // 46.15 + 10 = 56.15. The places are numbered afresh, so the stored place 4 is printed as 1.
    pair(1, "N/S", "A B C D", 150, 10, 57.69f, 1).Handicap = -2.5f;
    pair(2, "N/S", "E F G H", 110, 10, 42.31f, 2).Handicap = 0;
    // -100 means that the pair does not qualify. It goes last with DNQ and its plain 53.85,
    // although that beats pair 2's 42.31.
    pair(3, "N/S", "I J K L", 140, 10, 53.85f, 3).Handicap = -100;
    pair(4, "N/S", "M N O P", 120, 10, 46.15f, 4).Handicap = 10;
    const QStringList lines = list(false, true).split("\r\n ");
    // Only the rows with names hold " & ", so this drops the heading, the rule and the blank
    // lines.
    const QStringList rows = lines.filter(" & ");
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith("  1    4    M N & O P")) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith("+10.00  56.15"));
    EXPECT_TRUE(rows[1].endsWith("-2.50  55.19"));
    EXPECT_TRUE(rows[2].endsWith("+0.00  42.31"));
    EXPECT_TRUE(rows[3].startsWith("  4    3")) << rows[3].toStdString();
    EXPECT_TRUE(rows[3].endsWith("  DNQ  53.85"));
    EXPECT_TRUE(lines.filter("Hcap   Hcap%").size() == 1);
}

TEST_F(RankingTextTest, SeventyPercentRuleWarnsOnlyWhenAsked)
{
    struct Case {
        // Boards played by the only pair, measured against the event's 24: 17 / 24 is above 70%,
        // 16 / 24 below.
        int mostPlayed;
        bool warning;
        bool unionId;
        int mpScale;
        bool message;
    };
    const Case cases[] = {
        {17, true, true, 1, false},  // 0.708
        {16, true, true, 1, true},   // 0.667
        {16, false, true, 1, false},
        {16, true, false, 1, false},
        {16, true, true, 0, false},
    };
    for (const Case& c : cases) {
        // Without this the pair of an earlier case would stay in the list and could still count as
        // the one with the most boards.
        gPairResults.clear();
        pair(1, "N/S", "A B C D", 150, c.mostPlayed, 57.69f, 1);
        setUnion("EBU", c.unionId);
        gMpScale = c.mpScale;
        // Messages pile up over the cases, so each case compares the count before and after its
        // own list.
        const qsizetype before = ui.messages().size();
        // An answer is queued only where a message is due; the check after the loop then finds out
        // whether it was used.
        if (c.message) {
            ui.answerMessage(MsgResult::Ok, "This event breaks 70% master point rule. Please set Master Point Scale to None");
        }
        list(c.warning);
        EXPECT_EQ(ui.messages().size() - before, c.message ? 1 : 0) << c.mostPlayed << c.warning << c.unionId;
    }
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(RankingTextTest, AnEmptyRankingAddsOnlyTwoLineBreaks)
{
    // No heading or rule is written without records, just the opening line breaks and the indent.
    EXPECT_EQ(list(), "\r\n\r\n ");
}

TEST_F(RankingTextTest, PairNamesByThePreferences)
{
    // Fields run first name, surname and nickname for each player, then a flag. With the flag set
    // and equal surnames, the surname is written once.
    PairNames smiths{"John", "Smith", "JS", "Mary", "Smith", "MS", true};
    EXPECT_EQ(GetPairNames(smiths), "John & Mary Smith");
    // The surnames are compared with their case, so Smith and SMITH are both written.
    PairNames shouting{"John", "Smith", "", "Mary", "SMITH", "", true};
    EXPECT_EQ(GetPairNames(shouting), "John Smith & Mary SMITH");
    // Without a first name the shared form would leave nothing before the "&", so both names are
    // kept in full.
    PairNames noFirst{"", "Smith", "", "Mary", "Smith", "", true};
    EXPECT_EQ(GetPairNames(noFirst), "Smith & Mary Smith");
    PairNames bob{"", " ", "Bob", "Jane", "Doe", "JD"};
    EXPECT_EQ(GetPairNames(bob), "Bob & Jane Doe");
    // The call changes its argument: the nickname is copied into the blank surname, and later
    // readers of the record see it there.
    EXPECT_EQ(bob.Sur1, "Bob");
    EXPECT_EQ(GetScorecardNames(smiths, false), "John & Mary Smith");
    setClub({{"ScCard_name_pref", 1}});
    // This preference together with the true argument leaves out the shared surname altogether.
    EXPECT_EQ(GetScorecardNames(smiths, true), "John & Mary");
    setClub({{"Fullname_pref", 0}});
    PairNames nicks{"A", "B", " Bob", "C", "D", "Jane "};
    // With full names turned off the nicknames are used as typed, outer spaces included.
    EXPECT_EQ(GetPairNames(nicks), " Bob & Jane ");
    // The full names follow neither the preference nor the shared surname: each player is written
    // out.
    EXPECT_EQ(GetPairFullNames(smiths), "John Smith & Mary Smith");

    gPairResults.clear();
    // No pairs gives -1 and not 0, so a caller must not use the result as a width unchecked.
    EXPECT_EQ(GetMaxNameLength(), -1);
    // Scale 1 holds VPs in hundredths, so 1523 is 15.23. The same number in IMPs, or a total on
    // scale 2, is printed as it stands.
    EXPECT_EQ(FormatMatchScore(1523, 1, "VPs"), "15.23");
    EXPECT_EQ(FormatMatchScore(1523, 1, "IMPs"), "1523");
    EXPECT_EQ(FormatMatchScore(17, 2, "VPs"), "17");
    EXPECT_EQ(FormatMasterPoints(8), "8");
    setUnion("ABF", true);
    // For this union master points are hundredths and a value below one has no leading zero: 8
    // gives .08, 125 gives 1.25.
    EXPECT_EQ(FormatMasterPoints(8), ".08");
    EXPECT_EQ(FormatMasterPoints(125), "1.25");
    EXPECT_EQ(FormatMasterPoints(1200), "12.00");
}

}  // namespace

namespace {

// Reuses the pairs set-up and list() for team events; only the event kind and the records differ.
class TeamRankingTextTest : public RankingTextTest {
protected:
    void SetUp() override
    {
        // The parent's set-up marks the event as pairs, so it has to run before the flags are
        // switched.
        RankingTextTest::SetUp();
        gCurEventIsPairs = false;
        gCurEventIsTeams = true;
        gTeamResults.clear();
    }
    // Each names string needs four words, as in pair(): ns is printed on the team's first line and
    // ew on its second.
    void team(int number, const char* ns, const char* ew, float total, int position, bool tie, int masterPoints)
    {
        TeamRecord& t = gTeamResults.emplace_back();
        t.Team_no = number;
        const QStringList a = QString(ns).split(' ');
        const QStringList b = QString(ew).split(' ');
        t.NS_pair = PairNames{a[0], a[1], "", a[2], a[3], ""};
        t.EW_pair = PairNames{b[0], b[1], "", b[2], b[3], ""};
        t.Total_vimps = total;
        t.Position = position;
        t.Tie = tie;
        t.Master_points = masterPoints;
    }
};

TEST_F(TeamRankingTextTest, TwoLinesPerTeamWithTheTotalInTheRankingUnit)
{
    // Continuous VPs are held in hundredths and shown as VPs; the East-West names sit under the
    // North-South ones.
    gCurrentEventKey = teamsEvent("Teams", 0, {{"Event_vpscale", 1}});
    // A scale other than 0 brings in the MPt column. Team 1 has no master points, so its line ends
    // after the total.
    gMpScale = 1;
    team(3, "Ann Lee Bob Kay", "Cy Orr Di Ng", 3150, 1, false, 6);
    team(12, "Ed Fry Flo Ray", "Gus Hay Ivy Lo", 2890, 2, true, 3);
    team(1, "Jo Ma Ken Ng", "Liz Oh Max Po", 2890, 2, true, 0);
    const QString heading = "Posn Team   Team Names           VPs  MPt";
    // The longest names, "Ann Lee & Bob Kay", set a width of 17, and the East-West lines are
    // padded to it too.
    const QString expected = "\r\n\r\n " + heading + "\r\n " + QString(heading.size(), '-') + "\r\n " +
                             "  1    3    Ann Lee & Bob Kay  31.50   6\r\n             Cy Orr & Di Ng   \r\n " +
                             " =2   12    Ed Fry & Flo Ray   28.90   3\r\n             Gus Hay & Ivy Lo \r\n " +
                             " =2    1    Jo Ma & Ken Ng     28.90\r\n             Liz Oh & Max Po  \r\n ";
    EXPECT_EQ(list(), expected);

    // Ranked by IMPs the totals are whole and may be negative.
    gCurrentEventKey = teamsEvent("Teams", 0, {{"Event_vpscale", 1}, {"Event_ovimps", "IMPs"}});
    gMpScale = 0;
    // Keeps only team 3, the first added, so that a single row is left to look for.
    gTeamResults.resize(1);
    // The event still has scale 1, but with IMPs as the ranking unit the total is not divided: -17
    // stays -17 and not -0.17.
    gTeamResults[0].Total_vimps = -17;
    EXPECT_TRUE(list().contains("  1    3    Ann Lee & Bob Kay    -17\r\n")) << list().toStdString();
}

TEST_F(TeamRankingTextTest, TeamsWithoutNamesKeepTheWholeNamesTitleAndTheirColumns) {
    // Teams typed by number only: each names line is just " & ", shorter than the title.
    gCurrentEventKey = teamsEvent("Teams", 0);
    for (int n : {1, 2}) {
        TeamRecord& t = gTeamResults.emplace_back();
        t.Team_no = n;
        // Scale 0 holds whole VPs, so 27 and 13 are printed without decimals.
        t.Total_vimps = n == 1 ? 27 : 13;
        t.Position = n;
    }
    const QString heading = "Posn Team   Team Names    VPs  ";
    // The names column keeps at least the ten characters of "Team Names"; otherwise the three of "
    // & " would pull the totals to the left of their title.
    const QString expected = "\r\n\r\n " + heading + "\r\n " + QString(heading.size(), '-') +
                             "\r\n " +
                             "  1    1     &             27\r\n              &        \r\n " +
                             "  2    2     &             13\r\n              &        \r\n ";
    EXPECT_EQ(list(), expected);
}

}  // namespace
