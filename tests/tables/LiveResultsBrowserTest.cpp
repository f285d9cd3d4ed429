// The results in the room and on the players' phones, in a real browser through the program's
// own start-up registration: a three-table Mitchell is played round by round from the table
// pages, the control panel polls, and after each round the room's page and the page of every
// pair (tests/tables/live_pages.py) are read and checked against the program's own results, a
// pair never seeing a board it has not played.
#include "BrowserScript.h"
#include "PhonesPanelFixture.h"

#include "../results/GameRules.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "printing/RankingPdf.h"
#include "results/EventRecalculation.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "tables/TableStore.h"
#include "web/ResultsWebPage.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlRankings.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <map>
#include <set>
#include <tuple>

namespace {
// Also the number of rounds, since in a Mitchell of three tables each N/S pair meets each E/W pair
// once. With two boards a round it gives six boards, each played three times.
constexpr int kTables = 3;
// The limit for one run of the script, not for the whole test, which runs it twice a round.
constexpr int kMostBrowserMs = 5 * 60 * 1000;

// What a table makes of a board: results that differ between tables, and some that tie.
struct Played {
    // The strain and declarer are spelled as the script's plan and the scoring helpers take them.
    // A negative overtricks means the contract went down by that many.
    int level;
    const char* strain;
    const char* declarer;
    int overtricks;
};

// The same board and table give the same result whenever asked, so the plan for the phones and the
// scores put in directly agree. The first and fourth variants are equal on purpose of a tie: on
// board 2, tables 1, 2 and 3 pick variants 3, 4 and 0, so tables 1 and 3 both make four spades.
Played playedAt(int board, int table) {
    static const Played variants[] = {{4, "S", "N", 0},
                                      {3, "NT", "E", -1},
                                      {2, "H", "S", 1},
                                      {4, "S", "N", 0},
                                      {5, "D", "W", -2}};
    return variants[(board + table) % 5];
}

// The score of the board seen from N/S, positive when they gain. The tricks are the level plus six
// plus the overtricks: 5D by West, two down, is 5 + 6 - 2 = 9. The score is the declarer's, so its
// sign is turned when East or West declares.
int lawsNet(const Played& p, int board) {
    const int score = LawsScore(p.level, QLatin1String(p.strain), 0, p.level + 6 + p.overtricks,
                                LawsVulnerable(board, QLatin1String(p.declarer)));
    return QByteArray("NS").contains(p.declarer) ? score : -score;
}

// A pair as the pages name it: its number and side.
using PairKey = std::pair<int, QString>;

// The members stand in the order of the columns that lines() selects, because it fills them by
// position.
struct TravellerLine {
    int table, round, board, ns, ew;
};

// Drives the browser script with a plan in JSON and brings both the pages and the program's own
// results into the same rows of text, so that a test can compare them cell by cell.
class LiveResultsBrowserTest : public PhonesPanelFixture {
protected:
    // Runs the script on the plan; the pages read, when it reads them.
    QJsonObject browse(QJsonObject plan) {
        plan.insert(QStringLiteral("axe"), QStringLiteral(VS_AXE_SCRIPT));
        const QString out = tempPath(QStringLiteral("shown.json"));
        // The script is run several times in one test with the same output path. Without the
        // removal, a run that wrote nothing would leave the pages of the run before to be read as
        // its own.
        QFile::remove(out);
        plan.insert(QStringLiteral("out"), out);
        const QString path = tempPath(QStringLiteral("plan.json"));
        writeText(path, QString::fromUtf8(QJsonDocument(plan).toJson()));
        const BrowserScriptRun run =
            RunBrowserScript(QStringLiteral("live_pages.py"), path, kMostBrowserMs);
        // A function that returns a value cannot use the fatal assertions, so failures are only
        // recorded here and an empty object goes back. The caller has to check HasFailure() before
        // it relies on the pages.
        if (!run.finished) {
            ADD_FAILURE() << "the browser did not finish";
            return {};
        }
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QFile shown(out);
        return shown.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(shown.readAll()).object()
                                               : QJsonObject();
    }
    // Who meets whom at each table, round and board, read afresh from the score database. The rows
    // of rounds not yet played are included, and the test uses them to know who sits down next. A
    // failed query gives an empty list.
    std::vector<TravellerLine> lines(qint64 event) const {
        std::vector<TravellerLine> found;
        auto query = DbSelect(QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, "
                                             "Pair_EW from tblTravellers where Event_Key=? "
                                             "order by Table_no, Round_no, Board_no"),
                              ScoreDb, {event});
        while (query && query->next()) {
            found.push_back({query->value(0).toInt(), query->value(1).toInt(),
                             query->value(2).toInt(), query->value(3).toInt(),
                             query->value(4).toInt()});
        }
        return found;
    }
    // What each table enters in the round: the boards come from the event's own travellers and the
    // results from playedAt, so the plan follows the movement rather than repeating it. A table
    // without a code makes codes.at throw.
    QJsonArray roundPlan(qint64 event, int round,
                         const std::map<std::pair<int, int>, QString>& codes, int section) const {
        QJsonArray tables;
        for (int table = 1; table <= kTables; ++table) {
            QJsonArray boards;
            for (const TravellerLine& line : lines(event)) {
                if (line.table != table || line.round != round) {
                    continue;
                }
                // The plan carries both the contract and the score it should come to. At most one
                // of ns and ew is above zero: a net of -420 gives ns 0 and ew 420.
                const Played p = playedAt(line.board, table);
                const int net = lawsNet(p, line.board);
                boards.append(QJsonObject{{"round", round},
                                          {"board", line.board},
                                          {"level", p.level},
                                          {"strain", p.strain},
                                          {"dbl", ""},
                                          {"declarer", p.declarer},
                                          {"tricks", p.level + 6 + p.overtricks},
                                          {"rank", "K"},
                                          {"suit", "H"},
                                          {"ns", std::max(net, 0)},
                                          {"ew", std::max(-net, 0)}});
            }
            tables.append(QJsonObject{{"section", section},
                                      {"table", table},
                                      {"code", codes.at({section, table})},
                                      {"boards", boards}});
        }
        return tables;
    }
    // The ranking as the program's calculation leaves it, in the rows the pages show.
    static std::vector<QStringList> programRanking(qint64 event) {
        // Scores still missing make the calculation say so; it ranks what is in all the same.
        RecalculateWlEvent(event);
        std::vector<QStringList> rows;
        // Read after the recalculation above. With two winners the N/S and E/W pairs are ranked
        // apart and the same number can occur in both, so the direction is added to tell them
        // apart, as in "3 N/S".
        const bool byDirection = gEventWinners == QLatin1String("Two");
        for (PairRecord pair : RankedPairsCopy(gPairResults, false, gEventWinners)) {
            // A pair that has not played has no percentage to rank and is left out of the expected
            // rows.
            if (pair.Boards_played <= 0) {
                continue;
            }
            rows.push_back({QString::number(pair.Position) + (pair.Tie ? "=" : ""),
                            QString::number(pair.Pair_Number) +
                                (byDirection ? QLatin1Char(' ') + pair.Pair_direction : QString()),
                            GetPairNames(pair.Names), FormatNumberDot(pair.Total_percent, 2)});
        }
        return rows;
    }
    // Turns an array of arrays into rows of text. Cells that are not JSON strings come out empty,
    // so a page value must be sent as text to compare equal.
    static std::vector<QStringList> rows(const QJsonValue& value) {
        std::vector<QStringList> found;
        for (const QJsonValue& row : value.toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray()) {
                cells << cell.toString();
            }
            found.push_back(cells);
        }
        return found;
    }
    // The bytes the server answers at the address, as any client reads them.
    static QByteArray fetch(const QString& address) {
        // urllib raises an error on an HTTP failure status and then nothing is written to the
        // output, so a refused or missing page comes back as empty bytes.
        QProcess client;
        client.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, urllib.request; sys.stdout.buffer.write("
                                     "urllib.request.urlopen(sys.argv[1], timeout=60).read())"),
                      address});
        client.waitForFinished(120000);
        return client.readAllStandardOutput();
    }
    // The output lines of a command, without the empty ones. A program that cannot start gives an
    // empty list, which the caller sees as nothing found.
    static QStringList run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// Each round goes through the same steps in a fixed order: the script enters the scores on the
// table pages, the panel polls, and a second run of the script reads the pages. Only then are the
// expected values worked out from the database and the program's calculation, and compared.
TEST_F(LiveResultsBrowserTest, TheRoomAndEveryPairsPageFollowTheProgramsResultsRoundByRound) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    enableFamilies({SmartphoneDb});
    const qint64 event =
        namedMitchell(QStringLiteral("Live"), kTables, {{QStringLiteral("Bridgepad_file_no"), 0}});
    const QString base = startPhones(event);
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(base.isEmpty());
    // The scorer shows the running ranking on the devices.
    panel->sections[0].optRankON->click();
    ASSERT_TRUE(panel->sections[0].optRankON->isChecked());
    const int section = GetWlSectionId(event);
    const auto codes = ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix));

    for (int round = 1; round <= kTables; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // This run only plays, so its result is dropped. The scores must be entered before the
        // poll below.
        browse(
            {{"base", base}, {"play", true}, {"tables", roundPlan(event, round, codes, section)}});
        // Stops the round when the script failed, since browse() itself cannot end the test.
        ASSERT_FALSE(HasFailure());
        // Called directly instead of waiting for the timer, so that the poll falls between the
        // entry of the scores and the reading of the pages.
        panel->timRetrieveTimer();
        const QJsonObject shown =
            browse({{"base", base}, {"tables", roundPlan(event, round, codes, section)}});
        ASSERT_FALSE(HasFailure());

        // Recalculates the event as well, so it stands before the board rows are read below.
        const std::vector<QStringList> ranking = programRanking(event);
        const QJsonObject room = shown.value(QStringLiteral("room")).toObject();
        EXPECT_EQ(rows(room.value(QStringLiteral("ranking"))), ranking);
        EXPECT_EQ(room.value(QStringLiteral("status"))
                      .toString()
                      .endsWith(round == kTables ? QStringLiteral("Finished")
                                                 : QStringLiteral("score(s) missing")),
                  true)
            << room.value(QStringLiteral("status")).toString().toStdString();

        // Each pair's boards so far, and the program's points of its line on each.
        std::map<PairKey, std::map<int, TravellerRecord>> played;
        // Keyed by board, N/S pair and E/W pair, which names one result and lets a line of the
        // travellers table find its calculated record.
        std::map<std::tuple<int, int, int>, TravellerRecord> calculated;
        for (int rank = 1; rank <= gNoOfBoards; ++rank) {
            for (const TravellerRecord& line : GetBoardRows(rank)) {
                calculated[{line.Board_no, line.Pair_NS, line.Pair_EW}] = line;
            }
        }
        // Who may sit at each table now: the pairs of this round and of the next, which may
        // already be seated.
        std::map<int, std::set<PairKey>> seated;
        for (const TravellerLine& line : lines(event)) {
            if (line.round <= round) {
                // The one record is stored under both pairs; which side's score and points count
                // is decided when the page is checked.
                const TravellerRecord& values = calculated[{line.board, line.ns, line.ew}];
                played[{line.ns, QStringLiteral("N/S")}][line.board] = values;
                played[{line.ew, QStringLiteral("E/W")}][line.board] = values;
            }
            if (line.round == round || (line.round == round + 1 && round < kTables)) {
                seated[line.table].insert({line.ns, QStringLiteral("N/S")});
                seated[line.table].insert({line.ew, QStringLiteral("E/W")});
            }
        }
        // A table's phone shows only the boards every one of them has played.
        const auto allHavePlayed = [&](int table, int board) {
            return std::all_of(seated[table].begin(), seated[table].end(),
                               [&](const PairKey& p) { return played[p].count(board) > 0; });
        };
        int pagesRead = 0;
        for (const QString& table : shown.value(QStringLiteral("tables")).toObject().keys()) {
            const QJsonObject pairs = shown[QStringLiteral("tables")][table].toObject();
            for (const QString& side : {QStringLiteral("NS"), QStringLiteral("EW")}) {
                const QJsonObject page = pairs.value(side).toObject();
                const QString heading = page.value(QStringLiteral("heading")).toString();
                SCOPED_TRACE("table " + table.toStdString() + ": " + heading.toStdString());
                // "Pair 3 E/W: the names"
                const QStringList words =
                    heading.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(' '));
                // Only the text before the first colon is split, so names with spaces do not
                // change the count: "Pair 3 E/W" gives the number 3 and the side "E/W", spelled as
                // in PairKey.
                ASSERT_EQ(words.size(), 3);
                const PairKey pair{words[1].toInt(), words[2]};
                const bool northSouth = pair.second == QLatin1String("N/S");
                // The reference stays valid although allHavePlayed may add entries to played,
                // because inserting into a std::map does not move its elements.
                const std::map<int, TravellerRecord>& own = played[pair];
                std::set<int> expected;
                for (const auto& [board, line] : own) {
                    // After the last round nobody has a board left to play, so the pair's whole
                    // card is expected.
                    if (round == kTables || allHavePlayed(table.toInt(), board)) {
                        expected.insert(board);
                    }
                }
                std::set<int> onCard;
                for (const QStringList& row : rows(page.value(QStringLiteral("card")))) {
                    ASSERT_EQ(row.size(), 5);
                    const int board = row[0].toInt();
                    onCard.insert(board);
                    // Must be fatal, because own.at(board) below would throw for a board the pair
                    // has not played.
                    ASSERT_TRUE(own.count(board)) << "board " << board << " not played";
                    const TravellerRecord& line = own.at(board);
                    // The card is written from the pair's own side: the opponents' number, the
                    // score with the pair's gain positive, and its own match points. A net of -420
                    // therefore has to read 420 on the E/W card.
                    EXPECT_EQ(row[1].toInt(), northSouth ? line.Pair_EW : line.Pair_NS);
                    const int net = line.NS_score - line.EW_score;
                    EXPECT_EQ(row[3].toInt(), northSouth ? net : -net) << row[3].toStdString();
                    EXPECT_EQ(row[4], FormatNumberDot(northSouth ? line.FMP_NS : line.FMP_EW, 2));
                }
                EXPECT_EQ(onCard, expected)
                    << "the score card holds every board all at the table played, no other";
                std::set<int> travellers;
                for (const QJsonValue& traveller :
                     page.value(QStringLiteral("travellers")).toArray()) {
                    const int board = traveller[0].toString().toInt();
                    travellers.insert(board);
                    // Before the last round a board may still lack results, so until then only the
                    // list of boards is checked and not the points.
                    if (round != kTables) {
                        continue;
                    }
                    // Every board is in three times: its match points from their definition.
                    std::vector<int> nets;
                    const auto lines = rows(traveller[1]);
                    for (const QStringList& row : lines) {
                        // Columns 3 and 4 hold the N/S and E/W scores, and columns 5 and 6 their
                        // match points.
                        nets.push_back(row[3].toInt() - row[4].toInt());
                    }
                    ASSERT_EQ(lines.size(), size_t(kTables));
                    // The points are in the order of the nets, hence of the lines. On board 2 the
                    // two equal N/S scores beat the third and tie with each other: at two points a
                    // win and one a tie they get 3 each, the third 0.
                    const std::vector<double> mps = GameMatchpoints(nets);
                    for (size_t i = 0; i < lines.size(); ++i) {
                        EXPECT_DOUBLE_EQ(lines[i][5].toDouble(), mps[i]) << "board " << board;
                        // The two sides of a line share the top of 2 * (3 - 1) = 4, so 3 for N/S
                        // leaves 1 for E/W.
                        EXPECT_DOUBLE_EQ(lines[i][6].toDouble(), 2 * (kTables - 1) - mps[i]);
                    }
                }
                EXPECT_EQ(travellers, expected) << "a traveller only of a board played";
                EXPECT_EQ(rows(page.value(QStringLiteral("ranking"))), ranking);
                ++pagesRead;
            }
        }
        // Guards against an empty answer: without pages the loops above would check nothing and
        // still pass.
        EXPECT_EQ(pagesRead, 2 * kTables);
    }
    // The final percentages from their definition: every pair played six boards of top 4.
    std::map<QString, double> percents;
    for (const QStringList& row : programRanking(event)) {
        // Keyed by the pair as the ranking shows it, "3 N/S", which is the form the keys of points
        // are built in below.
        percents[row[1]] = row[3].toDouble();
    }
    std::map<QString, double> points;
    for (int rank = 1; rank <= gNoOfBoards; ++rank) {
        const TravellerRows board = GetBoardRows(rank);
        std::vector<int> nets;
        for (const TravellerRecord& line : board) {
            nets.push_back(line.NS_score - line.EW_score);
        }
        const std::vector<double> mps = GameMatchpoints(nets);
        for (size_t i = 0; i < board.size(); ++i) {
            points[QString::number(board[i].Pair_NS) + QStringLiteral(" N/S")] += mps[i];
            points[QString::number(board[i].Pair_EW) + QStringLiteral(" E/W")] +=
                2 * (kTables - 1) - mps[i];
        }
    }
    // Equal sizes rule out a ranked pair without points; a pair missing from the ranking would
    // read as 0 percent below and fail.
    ASSERT_EQ(percents.size(), points.size());
    for (const auto& [pair, total] : points) {
        // The divisor is 6 boards times 4, so 15 points make 100 * 15 / 24 = 62.5. The ranking is
        // rounded to two decimals, an error of up to 0.005, and the tolerance lies just above
        // that.
        EXPECT_NEAR(percents[pair], 100.0 * total / (2 * kTables * 2 * (kTables - 1)), 0.006)
            << pair.toStdString();
    }
}

// The scores go straight into the event here, without a browser. The page is made as a file,
// fetched from the server and compared, and the address is then read back from the picture of the
// printed ranking.
TEST_F(LiveResultsBrowserTest,
       AfterTheSessionThePlayersReadTheResultsPageThePrintedRankingPointsTo) {
    enableFamilies({SmartphoneDb});
    const qint64 event =
        namedMitchell(QStringLiteral("Live"), kTables, {{QStringLiteral("Bridgepad_file_no"), 0}});
    const QString base = startPhones(event);
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(base.isEmpty());
    // Six boards by three N/S pairs, 18 scores in all. The N/S pair's number stands in for the
    // table in playedAt.
    for (int board = 1; board <= kTables * 2; ++board) {
        for (int ns = 1; ns <= kTables; ++ns) {
            setScore(event, board, ns, lawsNet(playedAt(board, ns), board));
        }
    }
    EXPECT_TRUE(fetch(base + QStringLiteral("results")).isEmpty())
        << "no page before the session's results are in";
    // The scores did not arrive through a poll, so the ranking is marked as changed by hand before
    // the panel's timer runs.
    gWlRankingDirty = true;
    panel->timRetrieveTimer();
    // As Finish Session makes it: the results web page of the event.
    gCurrentEventKey = event;
    // Every score is in, so unlike during play the calculation has to succeed here, and it comes
    // before the page is made from it.
    ASSERT_TRUE(RecalculateWlEvent(event));
    MakeResultsWebPage(true);
    QFile made(ResultsWebPagePath());
    ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << made.fileName().toStdString();
    const QByteArray page = made.readAll();
    // An empty file would equal the empty answer of a failed fetch, so it is ruled out before the
    // comparison.
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(fetch(base + QStringLiteral("results")), page);

    SaveRankingPdf();
    ASSERT_TRUE(QFile::exists(RankingPdfPath()));
    // Draws each page of the PDF as an image whose name starts with "ranking"; the tool adds the
    // page number itself, hence the wildcard below.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), RankingPdfPath(),
         tempPath(QStringLiteral("ranking"))});
    QStringList read;
    for (const QString& image :
         QDir(tempPath(QString())).entryList({QStringLiteral("ranking*.png")})) {
        // With --raw only the content of a code is printed, without its type, so a line can be
        // compared with the address as it is.
        read += run(QStringLiteral("zbarimg"),
                    {QStringLiteral("--raw"), QStringLiteral("-q"), tempPath(image)});
    }
    // Exactly one code is expected over all the pages, and it must hold the very address fetched
    // above.
    EXPECT_EQ(read, QStringList{base + QStringLiteral("results")});
}
}  // namespace
