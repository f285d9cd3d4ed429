// Showing a board in the traveller grid: stored lines, the carry-over of a round's pairs, and
// the number of boards dialog that comes before the first traveller.
#include "ScoringFixture.h"

#include "core/AppContext.h"
#include "events/EventHooks.h"
#include "scoring/ScoreEntryRegistration.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"
#include "scoring/frmTravelEnq.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Loads boards into the traveller grid and checks the cells, the headings and the pair numbers,
// then runs the dialog that sets how many boards an event has. One Grid is deliberately used for
// several loads in a row, because what it still holds from the board before decides whether the
// pairs carry over. The dialog tests put their event in gCurrentEventKey, queue a callback that
// fills in the boxes, run the enquiry and then read the event back from the database.
class TravellerGridTest : public ScoringFixture {
protected:
    Grid grid;
};

TEST_F(TravellerGridTest, StoredLinesShowOneSideOfEachScore)
{
    // Scoring 99 picks no scorer, so the points shown are the stored figures.
    const qint64 e = seedEvent({{QStringLiteral("No_of_boards"), 2}, {QStringLiteral("Scoring"), 99}});
    seedLine(e, 1, 1, 1, 420, 0, {{QStringLiteral("Contract"), QStringLiteral("4S")}, {QStringLiteral("Result_tricks"), 10}});
    // The same 0 and 0 is stored for an average and for a passed board; the Average text makes
    // this line show 60% and 40%, while the next one, without it, shows passed.
    seedLine(e, 1, 2, 2, 0, 0, {{QStringLiteral("Average"), QStringLiteral("060040")}});
    seedLine(e, 1, 3, 3, 0, 0);
    seedLine(e, 1, 4, 4, -1, -1);
    // Not scored, but a fine counts as a result, so this line shows its stored points of 2 where
    // the line before shows none.
    seedLine(e, 1, 5, 5, -1, -1, {{QStringLiteral("Fine_NS"), 1.5}, {QStringLiteral("FMP_NS"), 2.0}});
    EXPECT_EQ(LoadTravellerGrid(grid, e, 1, QStringLiteral("Pair_NS"), true), QStringLiteral("None"));
    // The values follow the order of cols below, not the order of the columns in the grid.
    const std::vector<std::vector<const char*>> expected = {
        {"1", "1", "4S", "10", "420", "", "0"},
        {"2", "2", "", "", "60%", "40%", "0"},
        {"3", "3", "", "", "passed", "", "0"},
        {"4", "4", "", "", "", "", ""},
        {"5", "5", "", "", "", "", "2"},
    };
    const int cols[] = {kTrNS, kTrEW, kTrContract, kTrTricks, kTrNSScore, kTrEWScore, kTrNSPoints};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(grid.textMatrix(r + 1, cols[c]), QLatin1String(expected[r][c])) << r << " " << c;
        }
        EXPECT_EQ(grid.textMatrix(r + 1, kTrStatus), kRowLoaded);
    }
    EXPECT_EQ(grid.textMatrix(5, kTrNSFine), QStringLiteral("1.5"));
    EXPECT_EQ(grid.textMatrix(0, kTrStatus), QStringLiteral("1"));
    // Stored lines already have their pairs, so the cursor waits at the score. A board without
    // lines starts at kTrNS instead, as the next test shows.
    EXPECT_EQ(grid.col(), kTrNSScore);
}

TEST_F(TravellerGridTest, APlayedRoundsPairsCarryOverToItsNextBoardOnly)
{
    // Three boards to a round puts boards 1 to 3 in the first round. Zero has to be survived as
    // well, since finding a board's round means dividing by it.
    for (const int perRound : {3, 0}) {
        const qint64 e = seedEvent({{QStringLiteral("No_of_boards"), 6},
                                    {QStringLiteral("Boards_per_round"), perRound}});
        // Empties the grid, so that pairs left from the first pass cannot carry into the second.
        InitTravellerGrid(grid, true, 0);
        LoadTravellerGrid(grid, e, 1, QStringLiteral("Pair_NS"), true);
        // A board without lines gets the heading and one new row to type in.
        EXPECT_EQ(grid.rows(), 2);
        EXPECT_EQ(grid.textMatrix(1, kTrStatus), kRowNew);
        EXPECT_EQ(grid.col(), kTrNS);
        grid.setTextMatrix(1, kTrNS, QStringLiteral("4"));
        grid.setTextMatrix(1, kTrEW, QStringLiteral("6"));
        // A score beside the pairs, to show that only the pairs carry over to board 2.
        grid.setTextMatrix(1, kTrNSScore, QStringLiteral("420"));
        LoadTravellerGrid(grid, e, 2, QStringLiteral("Pair_NS"), true);
        // A round of no boards must not stop the window: nothing carries over then.
        EXPECT_EQ(grid.textMatrix(1, kTrNS), perRound == 3 ? QStringLiteral("4") : QString()) << perRound;
        EXPECT_EQ(grid.textMatrix(1, kTrNSScore), QString());
        EXPECT_EQ(grid.textMatrix(1, kTrStatus), kRowNew);
        // Board 4 is neither the next board after 2 nor in the same round, so it starts blank.
        LoadTravellerGrid(grid, e, 4, QStringLiteral("Pair_NS"), true);
        EXPECT_EQ(grid.textMatrix(1, kTrNS), QString());
    }
    const qint64 e = seedEvent({{QStringLiteral("No_of_boards"), 6}, {QStringLiteral("Boards_per_round"), 3}});
    LoadTravellerGrid(grid, e, 3, QStringLiteral("Pair_NS"), true);
    grid.setTextMatrix(1, kTrNS, QStringLiteral("4"));
    grid.setTextMatrix(1, kTrEW, QStringLiteral("6"));
    // Here the board does follow directly on the one before, so only the round's end after board 3
    // keeps the pairs from carrying over.
    LoadTravellerGrid(grid, e, 4, QStringLiteral("Pair_NS"), true);  // a new round
    EXPECT_EQ(grid.textMatrix(1, kTrNS), QString());
    LoadTravellerGrid(grid, e, 1, QStringLiteral("Pair_NS"), true);  // back: afresh
    EXPECT_EQ(grid.textMatrix(1, kTrNS), QString());
}

TEST_F(TravellerGridTest, TheHeadingsFollowTheContractsAndTheScoring)
{
    // Without contracts the contract column is kept at width 0 rather than removed, so the column
    // numbers hold for both layouts. The status column is hidden at all times, as it only carries
    // the row states and the board number.
    InitTravellerGrid(grid, false, 1);
    EXPECT_EQ(grid.colWidth(kTrContract), 0);
    EXPECT_EQ(grid.colWidth(kTrStatus), 0);
    EXPECT_EQ(grid.textMatrix(0, kTrNSScore), QStringLiteral(" N/S    Score"));
    EXPECT_EQ(grid.textMatrix(0, kTrNSPoints), QStringLiteral("  N/S    IMPs"));
    // Changes the layout of a grid already set up: the contract column opens and the points
    // headings go from IMPs to match points.
    FormatTravellerGrid(grid, true, 0);
    EXPECT_GE(grid.colWidth(kTrContract), 800);
    EXPECT_EQ(grid.textMatrix(0, kTrNSPoints), QStringLiteral("N/S  Match"));
    EXPECT_EQ(grid.textMatrix(0, kTrEWPoints), QStringLiteral("E/W  Points"));
    EXPECT_EQ(grid.col(), kTrNSScore);
}

TEST_F(TravellerGridTest, PairNumbersAreCheckedByTheEventsWinners)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> rows;
        bool twoWinners;
        bool oneWinner;
    };
    // With two winners N/S 3 and E/W 3 are different pairs, so 3 against 3 is valid; with one
    // winner a number is one pair and may stand only once in the whole grid. A number twice on the
    // same side, one with no player (9) or one that is no number fails under both. A wholly blank
    // row between others is passed over.
    const Case cases[] = {
        {{{"3", "3"}, {"1", "2"}}, true, false},
        {{{"5", "1"}, {"2", "5"}}, true, false},
        {{{"1", "2"}, {"1", "3"}}, false, false},
        {{{"1", "2"}, {"3", "2"}}, false, false},
        {{{"9", "1"}, {"2", "3"}}, false, false},
        {{{"x", "1"}}, false, false},
        {{{"1", "2"}, {"", ""}, {"3", "4"}}, true, true},
    };
    for (const char* winners : {"Two", "One"}) {
        const qint64 e = seedEvent({{QStringLiteral("Winners"), QLatin1String(winners)}});
        // Pairs 1 to 5 exist in both directions for both events, so the Winners setting is all
        // that differs between them.
        for (int pair = 1; pair <= 5; ++pair) {
            for (const char* direction : {"N/S", "E/W"}) {
                DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), e}, {QStringLiteral("Pair_Number"), pair},
                          {QStringLiteral("Pair_Direction"), QLatin1String(direction)}},
                         ScoreDb);
            }
        }
        for (const Case& c : cases) {
            InitTravellerGrid(grid, true, 0);
            grid.setRows(int(c.rows.size()) + 1);
            for (std::size_t i = 0; i < c.rows.size(); ++i) {
                grid.setTextMatrix(int(i) + 1, kTrNS, QLatin1String(c.rows[i].first));
                grid.setTextMatrix(int(i) + 1, kTrEW, QLatin1String(c.rows[i].second));
            }
            // Reset for each case, so that a value above 0 was set by this call. Row 0 is the
            // heading and can never be the one at fault.
            int errorRow = 0;
            const bool expected = QLatin1String(winners) == QLatin1String("Two") ? c.twoWinners : c.oneWinner;
            EXPECT_EQ(TravellerValid(grid, e, errorRow, true), expected)
                << winners << " " << c.rows[0].first << c.rows[0].second;
            if (!expected) {
                EXPECT_GT(errorRow, 0);
            }
        }
    }
}

// Runs the number of boards dialog against a fresh current event. Results are read from the
// database rather than the dialog, so a refused or cancelled entry can be seen to have written
// nothing.
class frmTravelEnqTest : public ScoringFixture {
protected:
    void SetUp() override
    {
        ScoringFixture::SetUp();
        // The enquiry is given only a parent window, so the event it writes to comes from this
        // global.
        gCurrentEventKey = seedEvent({});
    }
    // Answers the dialog with the two boxes and the button pressed.
    void answer(const QString& boards, const QString& perRound, const char* button)
    {
        // The callback runs later, when the enquiry opens its dialog and answer has returned, so
        // the texts are captured by value.
        ui.answerDialog([=, this](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtNoOfBoards"))->setText(boards);
            d.findChild<QLineEdit*>(QStringLiteral("txtBoardsPerRound"))->setText(perRound);
            d.findChild<QPushButton*>(QLatin1String(button))->click();
            // Read after the click, to show what the dialog made of the text: " 24 " comes back as
            // 24.
            boxShown = d.findChild<QLineEdit*>(QStringLiteral("txtNoOfBoards"))->text();
            return d.result();
        });
    }
    int boards() const { return eventValue(gCurrentEventKey, QStringLiteral("No_of_boards")).toInt(); }
    int perRound() const { return eventValue(gCurrentEventKey, QStringLiteral("Boards_per_round")).toInt(); }

    QString boxShown;
};

TEST_F(frmTravelEnqTest, TheNumbersTypedAreWrittenOrRefused)
{
    answer(QStringLiteral(" 24 "), QStringLiteral("4"), "cmdOK");
    EXPECT_TRUE(RunBoardCountEnquiry(nullptr));
    EXPECT_EQ(boards(), 24);
    EXPECT_EQ(perRound(), 4);
    EXPECT_EQ(boxShown, QStringLiteral("24"));

    // Both sides of the range 1 to 50, and text that is no number, get the same message.
    for (const char* bad : {"51", "0", "", "x"}) {
        answer(QLatin1String(bad), QStringLiteral("4"), "cmdOK");
        ui.answerMessage(MsgResult::Ok, QStringLiteral("Number of Boards must be between 1 and 50"));
        EXPECT_FALSE(RunBoardCountEnquiry(nullptr)) << bad;
    }
    answer(QStringLiteral("50"), QStringLiteral("13"), "cmdOK");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Boards per Round must be between 1 and 12"));
    EXPECT_FALSE(RunBoardCountEnquiry(nullptr));
    answer(QStringLiteral("50"), QString(), "cmdOK");  // silently nothing
    EXPECT_FALSE(RunBoardCountEnquiry(nullptr));
    // Still the 24 of the first entry: a valid 50 is not written when the boards per round are
    // refused.
    EXPECT_EQ(boards(), 24);

    answer(QStringLiteral("30"), QStringLiteral("3"), "cmdCancel");
    EXPECT_FALSE(RunBoardCountEnquiry(nullptr));
    EXPECT_EQ(boards(), 24);
    // Four refused board counts and one refused round length; the empty round length and Cancel
    // say nothing.
    EXPECT_EQ(ui.messages().size(), 5);
}

TEST_F(frmTravelEnqTest, ASwissEventIsAskedForMatchesAndGetsItsBlankMatchRows)
{
    // Fills in the hook that is called through GetEventHooks below, so it has to come before the
    // enquiry.
    RegisterScoreEntryWindows();
    gCurrentEventKey = seedEvent({{QStringLiteral("Event_qual"), QStringLiteral("SwissT")},
                                  {QStringLiteral("No_of_tables"), 6}});
    // Reads gCurrentEventKey when called, not when made, so the same lambda counts for the second
    // event too.
    const auto rows = [] {
        return DbScalar(QStringLiteral("select count(*) from tblSwissTeams where Event_key = ?"), ScoreDb,
                        {gCurrentEventKey})
            ->toInt();
    };
    QStringList labels;
    ui.answerDialog([&](QDialog& d) {
        labels << d.findChild<QLabel*>(QStringLiteral("lblNoOfBoards"))->text()
               << d.findChild<QLabel*>(QStringLiteral("lblBdsPerRound"))->text();
        // One dialog takes three presses of OK. Each refusal leaves it open for correction: 51
        // matches, then 7 matches of 13 boards, then 7 of 8, which is accepted. The two messages
        // are queued below in that order.
        d.findChild<QLineEdit*>(QStringLiteral("txtNoOfBoards"))->setText(QStringLiteral("51"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        d.findChild<QLineEdit*>(QStringLiteral("txtNoOfBoards"))->setText(QStringLiteral("7"));
        d.findChild<QLineEdit*>(QStringLiteral("txtBoardsPerRound"))->setText(QStringLiteral("13"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        d.findChild<QLineEdit*>(QStringLiteral("txtBoardsPerRound"))->setText(QStringLiteral("8"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return d.result();
    });
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Number of Matches must be between 1 and 50"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Boards per Match must be between 1 and 12"));
    EXPECT_TRUE(GetEventHooks().boardCountEnquiry(nullptr));
    EXPECT_EQ(labels, QStringList({QStringLiteral("Number of Matches"), QStringLiteral("Boards pe Match")}));
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    // For a Swiss event the first box is stored as the number of rounds, and No_of_boards stays 0.
    EXPECT_EQ(eventValue(gCurrentEventKey, QStringLiteral("No_of_rounds")).toInt(), 7);
    EXPECT_EQ(perRound(), 8);
    EXPECT_EQ(boards(), 0);
    EXPECT_EQ(rows(), 42);  // six teams in each of seven matches
    // A blank row has no opponent (0) and -1 for scores and wins. Counting 42 again shows that
    // each row made is blank.
    const auto blank = DbScalar(QStringLiteral("select count(*) from tblSwissTeams where Event_key = ? and "
                                               "Team2_no = 0 and Team1_score = -1 and Team2_score = -1 and "
                                               "Wins_draws1 = -1 and Wins_draws2 = -1"),
                                ScoreDb, {gCurrentEventKey});
    EXPECT_EQ(blank->toInt(), 42);

    // A second Swiss event whose rows cannot all be written keeps neither rows nor matches.
    gCurrentEventKey = seedEvent({{QStringLiteral("Event_qual"), QStringLiteral("SwissT")},
                                  {QStringLiteral("No_of_tables"), 6}});
    // Refuses a single row, match 3 of team 4, out of the 5 x 6 = 30 to be made. Whatever was
    // inserted besides it has to be undone.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger failRow before insert on tblSwissTeams when "
                                              "new.Round_no = 3 and new.Team1_no = 4 begin select raise(abort, 'refused'); end"),
                               ScoreDb));
    answer(QStringLiteral("5"), QStringLiteral("6"), "cmdOK");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("the matches were not made"));
    EXPECT_FALSE(GetEventHooks().boardCountEnquiry(nullptr));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(eventValue(gCurrentEventKey, QStringLiteral("No_of_rounds")).toInt(), 0);
}

TEST_F(frmTravelEnqTest, EscapePressesOk)
{
    // Shown directly rather than through the enquiry, so that a real key press reaches it.
    frmTravelEnq dialog(nullptr);
    dialog.txtNoOfBoards->setText(QStringLiteral("50"));
    dialog.txtBoardsPerRound->setText(QStringLiteral("2"));
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // A QDialog normally rejects on Escape; here the key has to take the path of OK, which also
    // stores the 50 boards checked below.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.dbCancel);
    EXPECT_EQ(boards(), 50);
    // Pictures are saved only when VS_SHOTS names a folder. The accepted dialog has closed by now,
    // so it is shown again first.
    if (!qEnvironmentVariable("VS_SHOTS").isEmpty()) {
        dialog.show();
        dialog.grab().save(qEnvironmentVariable("VS_SHOTS") + QStringLiteral("/travelenq.png"));
    }
}

}  // namespace
