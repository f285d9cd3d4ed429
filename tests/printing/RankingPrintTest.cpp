// The printed ranking list on a recording surface: sections, page breaks, columns and rows.
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "platform/PrintSurface.h"
#include "printing/RankingPrint.h"
#include "printing/RankingRows.h"
#include "results/ResultsContext.h"

#include <gtest/gtest.h>

namespace {

// The tests fill the result globals by hand and let RankingPrint draw on a RecordingSurface, then
// look up the recorded texts by wording, page and position. SetUp gives the common start of a
// two-winner pairs event with full names and no divisions; a test that needs something else
// changes the globals before it prints.
class RankingPrintTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
        gEventDescription = QStringLiteral("Club Pairs");
        gEventDate = QStringLiteral("2025-03-07");
        gCurEventIsPairs = true;
        gScoringMethod = 0;
        gMpScale = 0;
        gTwoDivisions = 0;
        gEventWinners = QStringLiteral("Two");
    }

    // count pairs of each direction, N/S then E/W, places in order.
    static void TwoWinnerField(int count) {
        // Old records go first, so a test gets exactly 2 x count pairs. Pair numbers and places
        // start again at 1 for E/W, and the names repeat too, which is why a name is found twice
        // in a full list.
        gPairResults.clear();
        for (const char* direction : {"N/S", "E/W"}) {
            for (int i = 1; i <= count; ++i) {
                PairRecord p;
                p.Pair_Number = i;
                p.Pair_direction = QString::fromLatin1(direction);
                p.Names = {QStringLiteral("Ann%1").arg(i), QStringLiteral("Lee"),
                           QStringLiteral("A%1").arg(i),   QStringLiteral("Bob%1").arg(i),
                           QStringLiteral("Ray"),          QStringLiteral("B%1").arg(i)};
                p.Boards_played = 24;
                // Both figures fall as the place number rises, so they agree with Position: pair 1
                // has 199 and 59.5, pair 2 has 198 and 59.
                p.Total_MPs = float(200 - i);
                p.Total_percent = float(60 - i * 0.5);
                p.Position = i;
                gPairResults.push_back(p);
            }
        }
    }
};

TEST_F(RankingPrintTest, APrintedTwoWinnerListOfFortyPairsStartsEastWestOnANewPageWithItsTitles) {
    TwoWinnerField(20);
    RecordingSurface printer(true, 1.2);
    RankingPrint(1000, 1000, printer, true);
    const auto* eastWest = printer.Find(QStringLiteral("East/West"));
    ASSERT_NE(eastWest, nullptr);
    EXPECT_EQ(printer.Find(QStringLiteral("North/South"))->page, 1);
    EXPECT_GE(eastWest->page, 2);
    // at the top margin: the heading 400 below the origin, then the column titles
    EXPECT_NEAR(eastWest->y, 1400, 0.01);
    const auto titles = printer.FindAll(QStringLiteral("Player Names"));
    // Two title rows mean one for each section; a section running on to a further page would add a
    // third.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1]->page, eastWest->page);
    EXPECT_GT(titles[1]->y, eastWest->y);
    // every pair line is there once, and none lies below the page-full line
    EXPECT_EQ(printer.FindAll(QStringLiteral("Ann1 Lee & Bob1 Ray")).size(), 2u);
    for (const auto& item : printer.items) {
        if (item.isText) {
            // The limit works out at ScaleHeight() less 600, and it holds for headings and titles
            // as well as for pair lines.
            EXPECT_LT(item.y, printer.ScaleHeight() + 1000 - 2000 + 400) << item.text.toStdString();
        }
    }
    // the same list in the preview is one long page, East/West under North/South
    RecordingSurface preview;
    RankingPrint(1000, 1000, preview, false);
    EXPECT_EQ(preview.pages, 1);
    EXPECT_GT(preview.Find(QStringLiteral("East/West"))->y,
              preview.Find(QStringLiteral("North/South"))->y);
}

// The counterpart of the forty-pair list: with ten pairs a side both sections fit, so the change
// of direction alone must not force a new page.
TEST_F(RankingPrintTest, AShortListKeepsEastWestOnItsFirstPage) {
    TwoWinnerField(10);
    RecordingSurface printer(true, 1.2);
    RankingPrint(1000, 1000, printer, true);
    EXPECT_EQ(printer.pages, 1);
    EXPECT_EQ(printer.Find(QStringLiteral("East/West"))->page, 1);
}

TEST_F(RankingPrintTest, ALongListRepeatsOnlyTheColumnTitlesOnEachNewPage) {
    gEventWinners = QStringLiteral("One");
    TwoWinnerField(45);
    // All 90 records become N/S, leaving a single section, so that any page break comes from the
    // length of the list and not from a change of direction.
    for (PairRecord& p : gPairResults) p.Pair_direction = QStringLiteral("N/S");
    RecordingSurface printer(true, 1.2);
    RankingPrint(1000, 1000, printer, true);
    ASSERT_GE(printer.pages, 2);
    for (int page = 2; page <= printer.pages; ++page) {
        const auto texts = printer.TextsOnPage(page);
        ASSERT_FALSE(texts.empty());
        // The column title must be the first text on the page, so a repeated event title or
        // section heading above it would fail here.
        EXPECT_EQ(texts.front()->text, QStringLiteral("Posn"));
        EXPECT_NEAR(texts.front()->y, 1400, 0.01);
    }
    EXPECT_EQ(printer.FindAll(QStringLiteral("Club Pairs, 7 Mar 2025")).size(), 1u);
}

TEST_F(RankingPrintTest, ColumnsRowsAndTiesSitWhereTheListSaysAndTheTotalIsTheTextListsFigure) {
    gEventWinners = QStringLiteral("One");
    TwoWinnerField(3);
    // Places run 1, 2, 2, and only the later of the two equal pairs carries Tie. The check below
    // that "=2" and 157 share a height shows that the mark is on that third pair's row.
    gPairResults[1].Position = 2;
    gPairResults[2].Position = 2;
    gPairResults[2].Tie = true;
    gPairResults[2].Boards_played = 20;  // scored 157 on 20 boards: stored factored to 24
    // 157 x 24 / 20 stores 188.4, and the list has to turn it back: 188.4 x 20 / 24 = 157.
    gPairResults[2].Total_MPs = float(157.0 * 24 / 20);
    RecordingSurface target;
    RankingPrint(1000, 1000, target, false);
    // c and d repeat the column positions for an origin of 1000: c lies 4000 left of the origin
    // plus the surface width, and d another 1000 left of c. The total's title ends at d - 600 and
    // its figures at d - 730.
    const double c = 1000 + target.ScaleWidth() - 4000;
    const double d = c - 1000;
    const auto* tied = target.Find(QStringLiteral("=2"));
    ASSERT_NE(tied, nullptr);
    // The place is right-aligned, so its right edge is checked: the recorded x plus the text's
    // width.
    EXPECT_NEAR(tied->x + target.TextWidth(QStringLiteral("=2")), 1300, 0.5);
    // the figure the results window's list shows: the matchpoints scored, not the factored total
    const auto* total = target.Find(QStringLiteral("157"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->y, tied->y);
    const auto* title = target.Find(QStringLiteral("Total MP"));
    // TextWidth measures in the font now set on the surface, so the title's size and weight are
    // set before its right edge is worked out, and the plain font again for the figure.
    target.SetFontSize(10);
    target.SetBold(true);
    EXPECT_NEAR(title->x + target.TextWidth(QStringLiteral("Total MP")), d - 600, 0.5);
    target.SetFontSize(10);
    target.SetBold(false);
    EXPECT_NEAR(total->x + target.TextWidth(QStringLiteral("157")), d - 730, 0.5);

    // with nicknames the right-hand columns move 900 to the left
    setClub({{"Fullname_pref", 0}});
    RecordingSurface nick;
    RankingPrint(1000, 1000, nick, false);
    const auto* nickTitle = nick.Find(QStringLiteral("Total MP"));
    EXPECT_NEAR(title->x - nickTitle->x, 900, 0.5);
    // The nicknames are the third and sixth entries of Names, "A1" and "B1" for the first pair.
    EXPECT_NE(nick.Find(QStringLiteral("A1 & B1")), nullptr);
}

// Calls PrintRankingRow directly, without headings or page breaks, so that CurrentY before and
// after shows exactly how much height one row takes.
TEST_F(RankingPrintTest, LongNamesAreCutToTheWidestNamesAndAPairLineAddsFifty) {
    RecordingSurface target;
    target.SetFontSize(10);
    RankingColumns columns;
    columns.x = 1000;
    PairRecord pair;
    pair.Pair_Number = 7;
    pair.Position = 1;
    pair.Boards_played = 24;
    pair.Names = {
        QStringLiteral("Wilhelmina-Wolfgang"), QStringLiteral("Wainwright-Wadsworth"),   {},
        QStringLiteral("Maximilian"),          QStringLiteral("Woolworthington-Smythe"), {}};
    target.CurrentY = 2000;
    PrintRankingRow(target, columns, PairEntry(pair, columns));
    // The row may leave another font set, so the plain size 10 is restored before TextHeight is
    // used for the expected end of the line.
    target.SetBold(false);
    target.SetFontSize(10);
    const double lineEnd = 2000 + target.TextHeight() + 50;
    EXPECT_NEAR(target.CurrentY, lineEnd, 0.01);
    // The names are expected as the third item the row records; drawing anything more before them
    // would shift this index.
    const auto& names = target.items[2];
    ASSERT_TRUE(names.isText);
    // Three checks bound the cut: the text is an unaltered beginning of the full line, is no wider
    // than the row of w's, and still keeps more than 20 characters.
    EXPECT_TRUE(QStringLiteral(
                    "Wilhelmina-Wolfgang Wainwright-Wadsworth & Maximilian Woolworthington-Smythe")
                    .startsWith(names.text));
    EXPECT_LE(target.TextWidth(names.text),
              target.TextWidth(QStringLiteral("wwwwwwwwwwwwwww & wwwwwwwwwwwwww")));
    EXPECT_GT(names.text.size(), 20);

    // a team takes two name lines and adds 350
    gCurEventIsTeams = true;
    TeamRecord team;
    team.Team_no = 3;
    team.Position = 1;
    // With vpScale 1 the total is held in hundredths: 1523 prints as "15.23".
    team.Total_vimps = 1523;
    team.NS_pair = {QStringLiteral("Ann"), QStringLiteral("Lee"), {},
                    QStringLiteral("Bob"), QStringLiteral("Ray"), {}};
    team.EW_pair = {QStringLiteral("Cat"), QStringLiteral("Day"), {},
                    QStringLiteral("Dan"), QStringLiteral("Fox"), {}};
    columns.unit = QStringLiteral("VPs");
    columns.vpScale = 1;
    RecordingSurface teams;
    teams.CurrentY = 2000;
    PrintRankingRow(teams, columns, TeamEntry(team, columns));
    gCurEventIsTeams = false;
    const auto* second = teams.Find(QStringLiteral("Cat Day & Dan Fox"));
    ASSERT_NE(second, nullptr);
    teams.SetFontSize(10);
    EXPECT_NEAR(second->y, 2000 + teams.TextHeight() + 20, 0.01);
    // From 2000 the row takes two text heights, the 20 between its name lines and the closing 350.
    EXPECT_NEAR(teams.CurrentY, 2000 + 2 * teams.TextHeight() + 20 + 350, 0.01);
    EXPECT_NE(teams.Find(QStringLiteral("15.23")), nullptr);
}

TEST_F(RankingPrintTest, AResultsOnlyEventHasNoNumberOrTotalColumnAndItsPercentMovesLeft) {
    gEventWinners = QStringLiteral("One");
    TwoWinnerField(2);
    RecordingSurface normal;
    RankingPrint(1000, 1000, normal, false);
    // The same records are printed twice; between the two prints only the current event changes,
    // to one with Results_only set, so the differences in columns come from the event.
    const qint64 event = pairsEvent({{"Results_only", 1}});
    gCurrentEventKey = event;
    RecordingSurface resultsOnly;
    RankingPrint(1000, 1000, resultsOnly, false);
    EXPECT_NE(normal.Find(QStringLiteral("Pair")), nullptr);
    EXPECT_EQ(resultsOnly.Find(QStringLiteral("Pair")), nullptr);
    EXPECT_EQ(resultsOnly.Find(QStringLiteral("Total MP")), nullptr);
    const auto* before = normal.Find(QStringLiteral("%"));
    const auto* after = resultsOnly.Find(QStringLiteral("%"));
    EXPECT_NEAR(before->x - after->x, 600, 0.5);
}

}  // namespace

namespace {

TEST_F(RankingPrintTest, ATeamsRankingHasNoSectionHeadingAndTwoNameLinesATeam) {
    gCurrentEventKey =
        pairsEvent({{"Event_qual", "Teams"}, {"Event_ovimps", "VPs"}, {"Event_vpscale", 1}});
    gCurEventIsPairs = false;
    gCurEventIsTeams = true;
    gMpScale = 1;
    gTeamResults.clear();
    const int totals[] = {1523, 1210, 1210, 975};
    for (int i = 0; i < 4; ++i) {
        TeamRecord team;
        team.Team_no = i + 1;
        team.Total_vimps = float(totals[i]);
        // Teams 2 and 3 share 1210 and place 2, and team 4 keeps place 4, so no team is third. As
        // with pairs, Tie is set on the later of the two.
        team.Position = i == 2 ? 2 : i + 1;
        team.Tie = i == 2;
        // One team with master points is enough for the "MPt" title to be expected.
        team.Master_points = i == 0 ? 100 : 0;
        team.NS_pair = {QStringLiteral("Ann%1").arg(i), QStringLiteral("Lee"), {},
                        QStringLiteral("Bob"),          QStringLiteral("Ray"), {}};
        team.EW_pair = {QStringLiteral("Cat%1").arg(i), QStringLiteral("Day"), {},
                        QStringLiteral("Dan"),          QStringLiteral("Fox"), {}};
        gTeamResults.push_back(team);
    }
    RecordingSurface target(true, 1.2);
    RankingPrint(1000, 1000, target, true);
    // Cleared right after printing, so that a failed ASSERT below cannot leave the flag set for a
    // later test.
    gCurEventIsTeams = false;
    EXPECT_EQ(target.Find(QStringLiteral("North/South")), nullptr);
    EXPECT_EQ(target.Find(QStringLiteral("Division 1")), nullptr);
    EXPECT_NE(target.Find(QStringLiteral("Team Names")), nullptr);
    EXPECT_NE(target.Find(QStringLiteral("Team")), nullptr);
    const auto* unit = target.Find(QStringLiteral("VPs"));
    ASSERT_NE(unit, nullptr);
    // Find accepts "VPs" for this item although its text starts with a space, so the exact text is
    // compared separately.
    EXPECT_EQ(unit->text, QStringLiteral(" VPs"));
    EXPECT_NE(target.Find(QStringLiteral("15.23")), nullptr);
    EXPECT_EQ(target.FindAll(QStringLiteral("12.10")).size(), 2u);
    EXPECT_NE(target.Find(QStringLiteral("=2")), nullptr);
    EXPECT_NE(target.Find(QStringLiteral("MPt")), nullptr);
    // each team's second line under its first, the next team 350 further down
    const auto* first = target.Find(QStringLiteral("Ann0 Lee & Bob Ray"));
    const auto* second = target.Find(QStringLiteral("Cat0 Day & Dan Fox"));
    const auto* next = target.Find(QStringLiteral("Ann1 Lee & Bob Ray"));
    ASSERT_TRUE(first && second && next);
    EXPECT_GT(second->y, first->y);
    // The first step is a text height plus 20, the second a text height plus 350. With a height of
    // 200 that is 220 and 550, and 220 - 20 + 350 = 550.
    EXPECT_NEAR(next->y - second->y, second->y - first->y - 20 + 350, 0.01);
}

TEST_F(RankingPrintTest, DivisionTwoStartsAtItsFirstPairNumberWhateverTheTies) {
    gEventWinners = QStringLiteral("One");
    gTwoDivisions = 1;
    TwoWinnerField(4);
    // The four N/S and four E/W records become one field numbered 1 to 8. The last two keep places
    // 3 and 4 from TwoWinnerField, so both divisions run 1, 1, 3, 4.
    for (std::size_t i = 0; i < gPairResults.size(); ++i) {
        gPairResults[i].Pair_direction = QStringLiteral("N/S");
        gPairResults[i].Pair_Number = int(i) + 1;  // pairs 5 to 8 make division 2
    }
    // Two pairs at place 1 in each division mean that a place of 1 does not by itself mark where a
    // division begins; the heading must still appear once only.
    gPairResults[1].Position = 1;
    gPairResults[1].Tie = true;  // tied first in division 1
    gPairResults[2].Position = 3;
    gPairResults[3].Position = 4;
    gPairResults[4].Position = 1;  // division 2 starts here, its leaders tied
    gPairResults[4].Tie = true;
    gPairResults[5].Position = 1;
    gPairResults[5].Tie = true;
    RecordingSurface target;
    RankingPrint(1000, 1000, target, false);
    ASSERT_EQ(target.FindAll(QStringLiteral("Division 2")).size(), 1u);
    const auto* division2 = target.Find(QStringLiteral("Division 2"));
    EXPECT_NE(target.Find(QStringLiteral("Division 1")), nullptr);
    // Names repeat across the divisions: the first "Ann4" line is pair 4 and the second "Ann1"
    // line is pair 5, so the heading must lie between these two.
    EXPECT_GT(division2->y, target.FindAll(QStringLiteral("Ann4 Lee & Bob4 Ray"))[0]->y);
    EXPECT_LT(division2->y, target.FindAll(QStringLiteral("Ann1 Lee & Bob1 Ray"))[1]->y);
}

}  // namespace
