// The club web-site service's results file from an event held as a value: the worked lines of
// the format, sanitised names, the travellers' nudged match points, and every line's field count
// as Python's csv module reads the file.
#include "../results/ResultsFixture.h"

#include "core/Files.h"
#include "web/ClubSiteResultsFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// Each test fills a ClubSiteInput by hand, turns it into text with WriteClubSiteFile and compares
// whole lines of the result. Nothing is loaded from an event, so a line that changes points at the
// writer itself.
class ClubSiteTest : public ResultsFixture {
protected:
    // The common starting input: a one-winner pairs event of four tables and seven rounds of two
    // boards. It holds no pairs, teams or boards, so each test adds what it needs and overrides
    // single fields.
    static ClubSiteInput pairsInput() {
        ClubSiteInput in;
        in.isPairs = true;
        in.winners = "One";
        in.boardTop = 7;
        in.noOfBoards = 2;
        in.date = QDate(2024, 1, 15);
        in.title = "Monday Pairs";
        in.tables = 4;
        in.rounds = 7;
        in.boardsPerRound = 2;
        in.movementType = "PreDef";
        in.tablesInPlay = 4;
        return in;
    }
    // Adds one pair to three lists that run side by side: pairs, pairNames and pairFines share an
    // index, so a record added without its name and fine would shift the later ones. The reference
    // returned lets a test set one more field at once; don't hold it across another call, which
    // may move the records.
    static PairRecord& pair(ClubSiteInput& in, int position, int number, float total, float percent,
                            int boards, const QString& names = "First1 Last1;First2 Last2",
                            float fine = 0) {
        PairRecord& p = in.pairs.emplace_back();
        p.Position = position;
        p.Pair_Number = number;
        p.Pair_direction = "N/S";
        p.Direction = "N";
        p.Total_MPs = total;
        p.Total_percent = percent;
        p.Boards_played = boards;
        // The file shows -100 as it stands, without decimals, where 0 becomes 0.00 and 2.5 becomes
        // +2.50.
        p.Handicap = -100;
        in.pairNames.push_back(names);
        in.pairFines.push_back(fine);
        return p;
    }
    // The split gives whole lines, so contains() on the result needs an exact line and not just a
    // part of one.
    static QStringList lines(const QString& text) { return text.split("\r\n"); }
    // Writes the text in the site's code page and has the Python script read it back. The script's
    // JSON gives each row's cells in "row", with "fields" and "columns" as its two counts. Output
    // that is no JSON array comes back as an empty array, so check for that before indexing.
    QJsonArray readByCsv(const QString& text) {
        const QString path = tempPath("bweb.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodeWindows1252(text).bytes);
        // Closing flushes the buffered bytes; Python opens the same path next.
        file.close();
        QProcess python;
        python.start(VS_PYTHON3, {VS_WEB_CSV_CHECK, path});
        EXPECT_TRUE(python.waitForFinished(60000));
        return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    }
};

TEST_F(ClubSiteTest, TheFormatsWorkedLines) {
    ClubSiteInput in = pairsInput();
    in.mpScale = 1;
    // 61 points out of the 96 in the Tops column make 63.54 percent. Over 8 boards that is a top
    // of 12 a board.
    pair(in, 3, 7, 61, 63.54f, 8).Master_points = 4;
    in.scoringMethod = 0;
    EXPECT_TRUE(lines(WriteClubSiteFile(in, false))
                    .contains("3;7;First1 Last1;First2 Last2;;0;61.00;96;63.54;4;0.00"));

    // With results only, the Score and Tops columns stay in place but empty, and the percentage is
    // still given. With mpScale at 0 the master points are written as 0, although the record still
    // holds 4.
    in.resultsOnly = true;
    in.mpScale = 0;
    QStringList out = lines(WriteClubSiteFile(in, false));
    EXPECT_TRUE(out.contains("3;7;First1 Last1;First2 Last2;;0;;;63.54;0;0.00"));
    // Taking the lines from the start pins the order of the header as well as its text. The date
    // is written day first.
    EXPECT_EQ(out.mid(0, 6),
              QStringList({"#Version;Velloscribe 1.0.0", "#Email;", "#Date;15/01/2024",
                           "#Title;Monday Pairs", "#Pairs;1", "#Winners;1"}));
    EXPECT_FALSE(out.contains("#Travellers"));

    ClubSiteInput butler = pairsInput();
    // This scoring method has a shorter line: the score of 24.00 is followed at once by the master
    // points, with no Tops or Percent column. The fine of -3 goes into the adjustment column.
    butler.scoringMethod = 1;
    butler.mpScale = 1;
    pair(butler, 1, 4, 24, 0, 8, "First1 Last1;First2 Last2", -3).Master_points = 6;
    EXPECT_TRUE(lines(WriteClubSiteFile(butler, false))
                    .contains("1;4;First1 Last1;First2 Last2;;-3;24.00;6;0.00"));

    // Team 3 of four ranked in VPs, 12, 8 and 14 against teams 1, 2 and 4.
    ClubSiteInput teams = pairsInput();
    teams.isPairs = false;
    teams.ovimps = teams.ivimps = "VPs";
    teams.vpScale = 2;
    teams.matrix = TeamScoresMatrix(4, 4);
    const int scores[] = {12, 8, 0, 14};
    for (int u = 1; u <= 4; ++u) {
        // A team has no match against itself, so cell (3, 3) is left as constructed and must come
        // out as an empty column between 8 and 14. The 0 in scores only keeps the index in step
        // with the team number.
        if (u != 3) {
            teams.matrix.at(3, u) = TeamScoreCell{1, 3, u, scores[u - 1], false, 8};
        }
    }
    TeamRecord& t = teams.teams.emplace_back();
    t.Position = 2;
    t.Team_no = 3;
    // The three matches add up to 34, not 41, so the expected line also shows that the total is
    // taken from the record and not summed from the matrix.
    t.Total_vimps = 41;
    teams.teamNames.push_back("First1 Last1;First2 Last2;First3 Last3;First4 Last4");
    teams.teamFines.push_back(0);
    EXPECT_TRUE(lines(WriteClubSiteFile(teams, false))
                    .contains("2;3;;First1 Last1;First2 Last2;First3 Last3;First4 "
                              "Last4;;;;;;0;;41;12;8;;14;0;0.00"))
        << WriteClubSiteFile(teams, false).toStdString();
}

TEST_F(ClubSiteTest, NamesKeepTheirColumnsAndTheHandicapColumnHasAFormForEveryValue) {
    // Quotes become apostrophes and the separator becomes a comma. CR and LF turn into one space
    // each, which is why two spaces stand before "Team".
    EXPECT_EQ(ClubSiteField("\"Bud\" Smith; Jones\r\nTeam"), "'Bud' Smith, Jones  Team");
    ClubSiteInput in = pairsInput();
    in.handicapped = true;
    in.title = "Club; Monday\r\nPairs";
    pair(in, 1, 1, 60, 55, 8, "Se\u00e1n O'Brien & Co;Zo\u00eb Lee").Handicap = 0;
    pair(in, 2, 2, 50, 45, 8).Handicap = -100;
    pair(in, 3, 3, 40, 40, 8).Handicap = 2.5f;
    const QString text = WriteClubSiteFile(in, false);
    EXPECT_TRUE(text.contains("#Title;Club, Monday  Pairs\r\n"));
    EXPECT_TRUE(
        text.contains("Position;Pair;Name1;Name2;Cat;Adjust;Score;Tops;Percent;hcap;MPTS;Green"));
    // The percentage in front ties each check to its own pair and to the handicap column: 55.00
    // for 0, 45.00 for -100 and 40.00 for 2.5.
    EXPECT_TRUE(text.contains(";55.00;0.00;0;0.00\r\n"));
    EXPECT_TRUE(text.contains(";45.00;-100;0;0.00\r\n"));
    EXPECT_TRUE(text.contains(";40.00;+2.50;0;0.00\r\n"));
    for (const QJsonValue& row : readByCsv(text)) {
        EXPECT_EQ(row["fields"].toInt(), row["columns"].toInt())
            << QJsonDocument(row.toObject()).toJson().toStdString();
    }
    const QJsonArray rows = readByCsv(text);
    // An assertion that stops the test, because first() must not be called on an empty array.
    ASSERT_FALSE(rows.isEmpty());
    // Index 2 is Name1, after Position and Pair. The accented letter shows that the name survives
    // the code page both ways.
    EXPECT_EQ(rows.first().toObject()["row"].toArray().at(2).toString(),
              QString::fromUtf8("Seán O'Brien & Co"));
}

TEST_F(ClubSiteTest, TravellersKeepABoardsTopAndLeaveOutWhatWasNotPlayed) {
    ClubSiteInput in = pairsInput();
    in.winners = "Two";
    // The pair's own total uses the same eighths as the travellers below, over the two boards of
    // the event.
    pair(in, 1, 1, 2.125f, 53.1f, 2);
    TravellerRecord played;
    played.Pair_NS = 1;
    played.Pair_EW = 2;
    played.NS_score = 420;
    played.EW_score = 0;
    played.Contract = "4S";
    played.Result_tricks = 10;
    played.Declarer = "N";
    played.Lead_card = "SK";
    // The two shares add up to 4. Rounding both halves upward would show 2.13 and 1.88, or 4.01;
    // the expected 2.12 and 1.88 still add up to 4.
    played.FMP_NS = 2.125f;
    played.FMP_EW = 1.875f;
    TravellerRecord passed = played;
    // Zero on both sides is what makes a passed board. The contract and tricks copied from the
    // played record stay set, yet the line must show PASS.
    passed.NS_score = passed.EW_score = 0;
    TravellerRecord artificial = passed;
    // The scores are still both zero here, so this checks that an average goes before the pass:
    // 060040 is shown as 60% and 40%, and the contract is 4S again.
    artificial.Average = "060040";
    TravellerRecord missing;
    // Board 1 mixes three results with an unplayed record; board 2 has the unplayed record alone
    // and must vanish with its heading.
    in.boards = {{played, passed, artificial, missing}, {missing}};
    QStringList out = lines(WriteClubSiteFile(in, false));
    const qsizetype start = out.indexOf("#Travellers");
    // indexOf gives -1 when the line is absent, and the next check begins one line before start.
    ASSERT_GT(start, 0);
    EXPECT_EQ(out.mid(start - 1, 6),
              QStringList({"#Boardformat;Board;Session", "#Travellers",
                           "NS;EW;NSScore;EWScore;NSPts;EWPts;Bid;Made;By;Lead", "#Board;1;1",
                           "1;2;420;;2.12;1.88;4S;10;N;KS", "1;2;0;;2.12;1.88;PASS;10;N;KS"}));
    EXPECT_EQ(out[start + 5], "1;2;60%;40%;2.12;1.88;4S;10;N;KS");
    EXPECT_FALSE(out.contains("#Board;2;1"));  // no table played board 2
    // With the flag set, the same points are written in full to three decimals, without nudging.
    EXPECT_TRUE(lines(WriteClubSiteFile(in, true)).contains("1;2;420;;2.125;1.875;4S;10;N;KS"));
    EXPECT_TRUE(out.contains("#Movement;1"));
    EXPECT_TRUE(out.contains("#EWAdd;-4"));
    // Joining with CRLF restores the text that lines() split.
    for (const QJsonValue& row : readByCsv(out.join("\r\n"))) {
        EXPECT_EQ(row["fields"].toInt(), row["columns"].toInt());
    }
}

}  // namespace
