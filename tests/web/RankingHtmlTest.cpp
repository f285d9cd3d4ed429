// The ranking tables of the results page, written from a ranking held as a value: anchors to the
// score cards, captions by direction, handicapped percentages and the teams' match columns.
#include "../results/ResultsFixture.h"

#include "results/RankingHtml.h"

#include <QRegularExpression>

namespace {

// Builds the ranking as a plain value and checks the text that WriteRankingHtml makes of it. A
// test starts from pairsInput, adds rows with pair, sets the fields its case turns on and calls
// the writer. The teams tests derive from this class and fill the same input with teams and a
// match matrix instead.
class RankingHtmlTest : public ResultsFixture {
protected:
    RankingHtmlInput pairsInput(const QString& winners = "Two") {
        RankingHtmlInput in;
        in.isPairs = true;
        in.winners = winners;
        // A board's top is twice one less than boardTop: 2 * (7 - 1) = 12. Over 14 boards that
        // makes the 168 that pair uses and the Tops column shows.
        in.boardTop = 7;  // a top of 12
        in.noOfBoards = 14;
        return in;
    }
    // Adds a record and its name together, since the two lists go by position. The returned
    // reference is for changing the new record at once: adding another pair can move the records
    // and leave it dangling.
    PairRecord& pair(RankingHtmlInput& in, qint64 event, int number, const char* direction,
                     float percent, int position, const QString& names = "Ann Lee & Bob Kay") {
        PairRecord& p = in.pairs.emplace_back();
        p.Event_key = event;
        p.Pair_Number = number;
        p.Pair_direction = direction;
        p.Boards_played = 14;
        // Derived from the percentage so that a row's figures agree: 60.5 percent of 168 is
        // 101.64, shown as 101.6.
        p.Total_MPs = percent * 168 / 100;
        p.Total_percent = percent;
        p.Position = position;
        // -100 marks a pair without a handicap, which HandicapText writes as DNQ. Tests that need
        // a handicap overwrite it.
        p.Handicap = -100;
        in.pairNames.push_back(names);
        return p;
    }
    static QStringList lines(const QString& html) { return html.split("\r\n"); }
};

// An anchor is the event key's last two digits, zero-filled, then the direction letter if there is
// one, then the number without filling. Event 7, E and 12 give 07E12; event 123, no letter and 3
// give 233.
TEST_F(RankingHtmlTest, ScoreCardAnchorsCarryTheEventsLastTwoDigitsAndTheDirection) {
    struct Case {
        qint64 event;
        const char* letter;
        int number;
        const char* anchor;
    } cases[] = {
        {7, "E", 12, "07E12"}, {12, "N", 3, "12N3"}, {5, "", 4, "054"}, {123, "", 3, "233"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreCardAnchor(c.event, c.letter, c.number), c.anchor);
    }
    // The ranking links each name to its card: "N" or "E" only in a two-winner pairs event.
    RankingHtmlInput in = pairsInput();
    pair(in, 7, 3, "N/S", 60, 1);
    pair(in, 7, 12, "E/W", 55, 1);
    const QString html = WriteRankingHtml(in, true, 0, "600");
    EXPECT_TRUE(html.contains("<a href=\"#07N3\">Ann Lee & Bob Kay</a>"));
    EXPECT_TRUE(html.contains("<a href=\"#07E12\">Ann Lee & Bob Kay</a>"));
    in.winners = "One";
    in.pairs[1].Pair_direction = "N/E";
    EXPECT_TRUE(WriteRankingHtml(in, true, 0, "600").contains("<a href=\"#0712\">"));
    EXPECT_FALSE(WriteRankingHtml(in, false, 0, "600").contains("<a href"));
}

TEST_F(RankingHtmlTest, TwoWinnersGiveACaptionAndTableForEachDirectionLineByLine) {
    RankingHtmlInput in = pairsInput();
    pair(in, 7, 1, "N/S", 60.5f, 1);
    // 51.19 percent of 168 is 85.9992, written as 86.0 behind a hard space where a third figure
    // would stand. The tie puts the equals sign before the position.
    pair(in, 7, 2, "E/W", 51.19f, 1).Tie = true;
    const QStringList out = lines(WriteRankingHtml(in, false, 0, "600"));
    const QString headRow =
        "<TH WIDTH=\"5%\">Pos</TH><TH WIDTH=\"6%\" >Pair</TH><TH WIDTH=\"*\">Player Names</TH>";
    const QString scoreHeads =
        "<TH WIDTH=\"12%\">Total MP<TH WIDTH=\"8%\">Tops<TH WIDTH=\"8%\">%<TH WIDTH=\"9%\">MPt";
    // The whole output is compared, so order, spaces and line breaks count too. The hint about
    // clicking on names follows the first caption alone. The empty last entry comes from splitting
    // text that ends with a line break.
    const QStringList expected = {
        "<TABLE  CELLPADDING=2  STYLE=\"Width:600px;border:0;font-weight:bold;\">",
        "<THEAD Align=Center>",
        "<tr><td STYLE=\"border:0;background-color:#FFFFCC\"><i>North / South</i></td></tr>",
        "<tr><td STYLE=\"border:0;background-color:#FFFFCC;font-size: "
        "8pt;font-weight:normal;text-align:left\">"
        "Click on Player Names to see their Scorecard</td></tr></thead>",
        "</table>",
        "<TABLE  CELLPADDING=2  STYLE=\"font-weight:normal; Width:600px\">",
        "<THEAD Align=Center><TR>",
        headRow,
        scoreHeads,
        "</TR></THEAD><TBODY Align=Center>",
        "<TR><TD>1<TD>1<TD ALIGN=LEFT>Ann Lee & Bob Kay<TD>101.6<TD>168<TD>60.50<TD>",
        "</TBODY></TABLE>",
        "<TABLE  CELLPADDING=2  STYLE=\"Width:600px;border:0;font-weight:bold;\">",
        "<THEAD Align=Center>",
        "<tr><td STYLE=\"border:0;background-color:#FFFFCC\"><i><BR>East / West</i></td></tr>",
        "</table>",
        "<TABLE  CELLPADDING=2  STYLE=\"font-weight:normal; Width:600px\">",
        "<THEAD Align=Center><TR>",
        headRow,
        scoreHeads,
        "</TR></THEAD><TBODY Align=Center>",
        "<TR><TD>=1<TD>2<TD ALIGN=LEFT>Ann Lee & Bob Kay<TD>&nbsp;86.0<TD>168<TD>51.19<TD>",
        "</TBODY></TABLE>",
        ""};
    EXPECT_EQ(out, expected) << out.join("\n").toStdString();
}

// Percentage plus handicap is held within bounds: 98.2 + 5 makes 103.2 and is written 99.99, 1 - 3
// makes -2 and is written 0. A handicap of 0 carries no sign, and one of -100 leaves 47.25 as it
// is.
TEST_F(RankingHtmlTest, HandicappedPercentagesAreCappedAndAPairWithoutHandicapDoesNotQualify) {
    struct Case {
        float percent;
        float handicap;
        const char* hcap;
        const char* hcapPercent;
    } cases[] = {{98.2f, 5.0f, "+5.00", "99.99"},
                 {1.0f, -3.0f, "-3.00", "0"},
                 {55.5f, 0.0f, "0.00", "55.50"},
                 {47.25f, -100.0f, "DNQ", "47.25"},
                 {50.0f, 2.5f, "+2.50", "52.50"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HandicapText(c.handicap), c.hcap);
        EXPECT_EQ(HandicappedPercent(c.percent, c.handicap), c.hcapPercent);
    }
    // The handicapped table follows the plain one under its anchor, in handicapped order.
    RankingHtmlInput in = pairsInput("One");
    in.handicapped = true;
    // The two orders are made to disagree: First Pair falls from 60 to 55 while Second Pair rises
    // from 58 to 61. The plain table, which has them the other way round, is therefore cut off
    // before their places are compared.
    pair(in, 7, 1, "N/E", 60, 1, "First Pair").Handicap = -5;
    pair(in, 7, 2, "N/E", 58, 2, "Second Pair").Handicap = 3;
    const QString html = WriteRankingHtml(in, false, 0, "700");
    const qsizetype anchor = html.indexOf("<a name=\"Handicap\">Handicapped Results");
    ASSERT_GT(anchor, 0);
    const QString handicapped = html.mid(anchor);
    EXPECT_LT(handicapped.indexOf("Second Pair"), handicapped.indexOf("First Pair"));
    EXPECT_TRUE(handicapped.contains("<TD>58.00<TD>+3.00<TD>61.00<TD>"));
    EXPECT_TRUE(handicapped.contains("<TH WIDTH=\"8%\">Hcap<TH WIDTH=\"8%\">Hcap%"));
    EXPECT_TRUE(html.contains("STYLE=\"Width:700px;"));
}

TEST_F(RankingHtmlTest, ResultsOnlyAndButlerRowsHaveTheirOwnColumns) {
    RankingHtmlInput in = pairsInput("One");
    in.mpScale = 1;
    PairRecord& p = pair(in, 9, 4, "N/E", 62.5f, 1);
    p.Master_points = 6;
    in.resultsOnly = true;
    // The set holds the pair's own event key, 9. A results-only row drops the pair number, match
    // points and tops and keeps position, names, percentage and master points.
    in.resultsOnlyEvents.insert(9);
    QString html = WriteRankingHtml(in, false, 0, "600");
    EXPECT_TRUE(
        html.contains("<TH WIDTH=\"10%\">Pos</TH><TH WIDTH=\"*\">Player Names</TH>\r\n"
                      "<TH WIDTH=\"12%\">%<TH WIDTH=\"10%\">MPt\r\n"));
    EXPECT_TRUE(html.contains("<TR><TD>1<TD ALIGN=LEFT>Ann Lee & Bob Kay<TD>62.50<TD>6\r\n"));

    in.resultsOnly = false;
    in.resultsOnlyEvents.clear();
    // Scoring method 1 puts a single Total IMPs column in place of match points, tops and
    // percentage.
    in.scoringMethod = 1;
    in.pairs[0].Total_MPs = 12.5f;
    html = WriteRankingHtml(in, false, 0, "600");
    EXPECT_TRUE(html.contains("<TH WIDTH=\"15%\">Total IMPs<TH colspan=2>MPt"));
    EXPECT_TRUE(
        html.contains("<TR><TD>1<TD>4<TD ALIGN=LEFT>Ann Lee & Bob Kay<TD>&nbsp;12.5<TD>6\r\n"));
    // A pair that played no board is left out.
    in.pairs[0].Boards_played = 0;
    EXPECT_FALSE(WriteRankingHtml(in, false, 0, "600").contains("<TR><TD>1"));
}

// Fills the ranking input with teams. The matrix is addressed by team number from 1, while teams
// and the two name lists hold team t at index t - 1, so the three lists must grow in the same
// order.
class TeamsRankingHtmlTest : public RankingHtmlTest {
protected:
    RankingHtmlInput teamsInput(int teams) {
        RankingHtmlInput in;
        in.ovimps = "IMPs";
        in.ivimps = "IMPs";
        in.matrix = TeamScoresMatrix(teams, teams);
        for (int t = 1; t <= teams; ++t) {
            TeamRecord& r = in.teams.emplace_back();
            r.Event_key = 5;
            r.Team_no = t;
            r.Position = t;
            r.Total_vimps = float(10 * (teams - t));
            in.teamNsNames.push_back(QString("N%1 & S%1").arg(t));
            in.teamEwNames.push_back(QString("E%1 & W%1").arg(t));
        }
        return in;
    }
    // A match fills two cells, one from either side, with the IMPs negated for the opponent: 12
    // for team 1 against team 2 is also -12 for team 2 against team 1.
    static void match(RankingHtmlInput& in, int t, int u, int imps, int boards = 8) {
        in.matrix.at(t, u) = TeamScoreCell{5, t, u, imps, false, boards};
        in.matrix.at(u, t) = TeamScoreCell{5, u, t, -imps, false, boards};
    }
};

TEST_F(TeamsRankingHtmlTest, SixTeamsHaveSixMatchColumnsAndTheirOwnShowsAStar) {
    RankingHtmlInput in = teamsInput(6);
    match(in, 1, 2, 12);
    const QString html = WriteRankingHtml(in, true, 6, "670");
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(html.contains(
            QString("<TH  width=20 style=\"background-color:#FFFFCC;color:black\">%1</TH>")
                .arg(k)));
    }
    // Cuts the page at team 1's row. Its first star is the team against itself; the star after +12
    // is the column of team 3, against which no match was entered.
    const QString team1 = html.mid(html.indexOf("<TD>1</TD>\r\n<TD>1</TD>"));
    EXPECT_TRUE(team1.startsWith(
        "<TD>1</TD>\r\n<TD>1</TD>\r\n<TD ALIGN=LEFT><a href=\"#051\">N1 & S1<BR>\r\n"
        "E1 & W1</a></TD>\r\n<TD>50</TD>\r\n<TD></TD>\r\n<TD>*</TD>\r\n<TD>+12</TD>\r\n"
        "<TD>*</TD>"))
        << team1.left(300).toStdString();
    EXPECT_TRUE(html.contains("<TD>-12</TD>"));
    EXPECT_TRUE(html.endsWith("</TR>\r\n</TBODY></TABLE>\r\n"));
}

TEST_F(TeamsRankingHtmlTest, SwissRoundsAreColumnsWithTheTotalAfterThem) {
    RankingHtmlInput in = teamsInput(2);
    in.isSwiss = true;
    in.scoringMethod = 4;
    // For a Swiss event this holds the number of rounds, and so of Match columns.
    in.noOfBoards = 5;
    in.ovimps = "VPs";
    for (int round = 1; round <= 5; ++round) {
        in.swissRows.push_back({5, 1, 2, 10 + round, 10 - round, 0, 0, round});
        in.swissRows.push_back({5, 2, 1, 10 - round, 10 + round, 0, 0, round});
    }
    const QString html = WriteRankingHtml(in, false, 2, "740");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(html.contains(QString(">Match %1</TH>").arg(k)));
    }
    // Team 1's points by round, then its total. The 10 comes from the team's record, set by
    // teamsInput as 10 * (2 - 1), and is not the sum of the rounds, which is 65.
    EXPECT_TRUE(html.contains(
        "<TD>11</TD>\r\n<TD>12</TD>\r\n<TD>13</TD>\r\n<TD>14</TD>\r\n<TD>15</TD>\r\n<TD>10</TD>"));
    EXPECT_TRUE(html.contains(">Match 5</TH>\r\n<TH width=35>VPs</TH><TH width=35>Mpt</TH>\r\n"));
}

TEST_F(TeamsRankingHtmlTest, ALeagueShowsEachMatchFromBothSidesAndAnOddLastTeamGetsEmptyCells) {
    RankingHtmlInput in = teamsInput(5);
    in.league = true;
    in.vpScale = 0;
    match(in, 1, 2, 12);
    const QString html = WriteRankingHtml(in, false, 5, "550");
    // The text before the first row lands in rows[0], so five teams give six pieces and rows[t] is
    // team t's row.
    const QStringList rows = html.split("<TR bgcolor");
    ASSERT_EQ(rows.size(), 6);
    // Backgrounds change after two rows: teams 1 and 2 share one, team 3 has the other and team 5
    // is back to the first.
    EXPECT_TRUE(rows[1].startsWith(" = '#99FFFF'>\r\n<TD>1</TD>"));
    EXPECT_TRUE(rows[1].contains("<TD>+12</TD>\r\n<TD>"));
    EXPECT_TRUE(rows[2].startsWith(" = '#99FFFF'>\r\n<TD>2</TD>"));
    EXPECT_TRUE(rows[2].contains("<TD>&nbsp;</TD>\r\n<TD>"));
    EXPECT_TRUE(rows[3].startsWith(" = '#FFFFCC'>") &&
                rows[3].contains("<TD></TD>\r\n<TD></TD>\r\n<TD></TD>"));
    EXPECT_TRUE(rows[5].startsWith(" = '#99FFFF'>\r\n<TD>5</TD>"));
    EXPECT_TRUE(rows[5].contains("<TD></TD>\r\n<TD></TD>\r\n<TD></TD>\r\n</TR>"));
    EXPECT_TRUE(html.endsWith("</TR>\r\n</TBODY></TABLE>\r\n"));
}

}  // namespace
