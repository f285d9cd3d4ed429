// The special club results site's files from an event held as a value: the JSON file read back
// with jq, its calculation texts, and the GIB hand file's makeable tricks.
#include "../results/ResultsFixture.h"

#include "core/Files.h"
#include "web/NewWebsiteUpload.h"
#include "web/ResultsSiteJson.h"

#include <QFile>
#include <QProcess>

namespace {

// Checks the site's files in two ways. The JSON text is written to a temporary file and queried
// with jq, so that its syntax is judged by a program outside this code; the calculation texts and
// the hand file are compared as strings. Tests begin with pairsInput and change the fields their
// case needs.
class ResultsSiteTest : public ResultsFixture {
protected:
    static ResultsSiteInput pairsInput() {
        ResultsSiteInput in;
        in.version = "Velloscribe 1.0.0";
        in.date = QDate(2024, 3, 5);
        in.title = "Monday \"Pairs\"";
        in.isPairs = true;
        in.winners = "Two";
        in.noOfBoards = 1;
        in.boardTop = 6;  // a top of 10
        in.mpScale = 1;
        in.showContract = true;
        for (const char* direction : {"N/S", "E/W"}) {
            PairRecord p;
            p.Pair_Number = 1;
            p.Pair_direction = direction;
            p.Position = 1;
            p.Boards_played = 24;
            p.Total_MPs = 110.5f;
            p.Total_percent = 46.04f;
            p.Master_points = 150;
            in.pairs.push_back(p);
            in.pairNames.push_back(
                {QString::fromUtf8("Seán O'Brien & Co"), QString::fromUtf8("Zoë Lee")});
            TravellerRecord line;
            line.Pair_NS = 1;
            line.Pair_EW = 1;
            line.FMP_NS = 8.5f;
            line.FMP_EW = 8.5f;
            // Thirteen lines of 8.5 add up to the 110.5 in the pair's record, and both sides of
            // the line carry 8.5, so the sum holds for either direction. With a top of 10 over 24
            // boards, 110.5 / 240 is the 46.04 percent given above.
            in.pairLines.push_back(TravellerRows(13, line));
        }
        TravellerRecord row;
        row.Pair_NS = row.Pair_EW = 1;
        row.NS_score = 0;
        row.EW_score = 0;
        row.Lead_card = "SK";
        in.boards = {{row}};
        return in;
    }
    // jq's answer to the filter over the file's text.
    QString jq(const QString& json, const QString& filter) {
        const QString path = tempPath("wbc.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeWindows1252(json).bytes);
        // Closing flushes the text to disk; jq would otherwise start on an empty or partial file.
        file.close();
        QProcess process;
        // With -r jq prints strings without their quotes, so answers compare directly with plain
        // text.
        process.start("jq", {"-r", filter, path});
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0)
            << process.readAllStandardError().toStdString() << json.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
};

TEST_F(ResultsSiteTest, TheJsonFileReadsBackWithItsNamesAndFigures) {
    const QString json = WriteResultsSiteJson(pairsInput());
    EXPECT_EQ(jq(json, ".header.title"), "Monday \"Pairs\"");
    // jq refuses to add a number to a string, so this filter also shows that the winners and board
    // counts are written as JSON strings.
    EXPECT_EQ(jq(json, ".header.winners + \"/\" + .header.boards + \"/\" + .header.scoring"),
              "2/1/MatchPoints");
    EXPECT_EQ(jq(json, ".NSPairs.first1[0]"), QString::fromUtf8("Seán O'Brien & Co"));
    EXPECT_EQ(jq(json, ".EWPairs.first2[0]"), QString::fromUtf8("Zoë Lee"));
    EXPECT_EQ(jq(json, ".NSPairs.calculation[0]"), "Total=110.5/(24*10)=46.04%");
    EXPECT_EQ(jq(json, ".NSPairs.tops[0]"), "240");
    EXPECT_EQ(jq(json, ".Travellers[0].data.nsscore[0] + \"|\" + .Travellers[0].data.lead[0]"),
              "passed|KS");
    EXPECT_EQ(jq(json, ".Travellers[0].empty"), "0");
    EXPECT_TRUE(json.contains("\"first1\":[\"Se\\u00e1n O'Brien & Co\"],\r\n"));

    ResultsSiteInput in = pairsInput();
    in.bluePoints = true;
    in.resultsOnly = true;
    const QString blue = WriteResultsSiteJson(in);
    EXPECT_EQ(jq(blue, ".header.masterpointcolour + \"/\" + .NSPairs.mpts[0]"), "blue/1.5");
    EXPECT_EQ(jq(blue, "has(\"Travellers\")"), "false");
}

TEST_F(ResultsSiteTest, CalculationTextsOfPairsAndTeams) {
    // The Part's worked figure: 110.5 over 24 boards with a top of 10.
    ResultsSiteInput in = pairsInput();
    EXPECT_EQ(PairCalculation(in, in.pairs[0], in.pairLines[0]), "Total=110.5/(24*10)=46.04%");
    in.scoringMethod = 1;
    // The other pair's 27 boards are the most played, and a pair with fewer is scaled up to them:
    // 24 lines of 0.5 make 12.0, and 12.0 * 27 / 24 = 13.5.
    in.pairs[1].Boards_played = 27;
    PairRecord short24 = in.pairs[0];
    short24.Boards_played = 24;
    TravellerRecord line;
    line.Pair_NS = 1;
    line.FMP_NS = 0.5f;
    EXPECT_EQ(PairCalculation(in, short24, TravellerRows(24, line)), "Total= 12.0*27/24=13.5IMPs");

    ResultsSiteInput teams;
    teams.ovimps = "IMPs";
    TeamRecord team;
    team.Team_no = 2;
    TravellerRecord own;
    own.Pair_NS = 2;
    own.Pair_EW = 5;
    own.FMP_NS = 10;
    // The copy keeps the 10 under FMP_NS but seats team 2 E/W. The expected 20.0 equals the 10s of
    // the two lines where team 2 sits N/S.
    TravellerRecord other = own;
    other.Pair_NS = 5;
    other.Pair_EW = 2;
    // Three lines: the odd last one is counted on its own.
    EXPECT_EQ(TeamCalculation(teams, team, {own, other, own}), "Total= 20.0 IMPs");
}

TEST_F(ResultsSiteTest, TheHandFilesMakeableTricksAreNorthSouthsFromEachSeat) {
    // The input has five figures a seat (NT S H D C) for N, S, E, W; the output has four a strain
    // for E, N, W, S, with East's and West's taken from 13. No trumps here is N 7, S 8, E 6, W 2,
    // giving 7, 7, b, 8. An input of 19 figures gives nothing, and North's 1 becomes a dash.
    EXPECT_EQ(GibMakeableTricks("77667887766554422334"), "77b887b886a796a79796");
    EXPECT_EQ(GibMakeableTricks("1766788776655442233"), "");
    EXPECT_EQ(GibMakeableTricks("17667887766554422334").left(4), "7-b8");
    DealRecord deal;
    deal.boardNo = 3;
    deal.dealer = "S";
    deal.vulnerable = "EW";
    deal.optimumScore = "NS%420";
    deal.deal = "w n e s";
    deal.ddTricks = "77667887766554422334";
    DealRecord outOfRange = deal;
    outOfRange.boardNo = 999;
    DealRecord refused = deal;
    refused.boardNo = 4;
    refused.deal.clear();
    refused.refused = "North holds 14 cards, West holds 12 cards";
    EXPECT_EQ(
        WriteGibFile({deal, outOfRange, refused}),
        "{name=3 Dealer=S Vulnerable=EW OptimumScore=NS%420}\r\nw n e s:77b887b886a796a79796\r\n");
    // A damaged table, short or too long, stays out of the file; its deal goes in without it.
    for (const QString& damaged : {QString("7766788776"), QString("77667887766554422334d"),
                                   QString("776678877665544223x4")}) {
        // The three tables hold 10 figures, 21 figures, and 20 characters of which one is an x, so
        // both length and content are tested.
        DealRecord d = deal;
        d.ddTricks = damaged;
        EXPECT_EQ(WriteGibFile({d}),
                  "{name=3 Dealer=S Vulnerable=EW OptimumScore=NS%420}\r\nw n e s\r\n")
            << damaged.toStdString();
    }
}

}  // namespace
