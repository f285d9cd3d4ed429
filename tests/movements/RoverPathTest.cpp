// The rover's path: built-in defaults, the cell rules, and a path kept in the rover window and
// stored by Save.
#include "MovementFixture.h"
#include "core/WindowChain.h"
#include "movements/MissRoverRules.h"
#include "movements/Movement.h"
#include "movements/RoverPath.h"
#include "movements/frmMovement.h"
#include "movements/frmRover.h"
#include "platform/Grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <map>

namespace {

// What the rover meets round by round in the movement as adjusted for him, read from its rows:
// (opponent, board set) for each round from round 2, or (0, 0) where he sits out.
std::vector<std::pair<int, int>> RoverMeetings(const MovementArray& adjusted, int rover)
{
    // Row numbers stand for round numbers here, so the result is right only for an array that
    // still holds round 1. Index 0 of the result is round 2.
    std::vector<std::pair<int, int>> meetings;
    for (int round = 2; round <= adjusted.rows(); ++round) {
        // Starting from (0, 0) lets a round in which no table holds the rover come out as a
        // sit-out, so the result has one entry for each round from 2 on.
        std::pair<int, int> meeting{0, 0};
        for (int table = 1; table < adjusted.cols(); ++table) {  // the last is the sit-out table
            const MovementCell& c = adjusted.at(round, table);
            // He is looked for on both sides because his direction can change with the arrow
            // switch. His number must belong to no other pair, or a later table would overwrite
            // the meeting found.
            if (c.Pair_NS == rover)
                meeting = {c.Pair_EW, c.Set_no};
            else if (c.Pair_EW == rover)
                meeting = {c.Pair_NS, c.Set_no};
        }
        meetings.push_back(meeting);
    }
    return meetings;
}

// How many of the meetings repeat an earlier opponent or board set.
int Repeats(const std::vector<std::pair<int, int>>& meetings)
{
    std::map<int, int> opponents;
    std::map<int, int> sets;
    int repeats = 0;
    for (const auto& [opponent, set] : meetings) {
        // A sit-out has no opponent and no set, so two of them must not count as a repeat.
        if (opponent == 0)
            continue;
        // A new map entry starts at 0 and is raised after the comparison, so the first sight adds
        // nothing and each later one adds 1. Opponents 6, 2, 6 give one repeat; a round that
        // repeats both opponent and set adds two.
        repeats += opponents[opponent]++ > 0 ? 1 : 0;
        repeats += sets[set]++ > 0 ? 1 : 0;
    }
    return repeats;
}

struct RoverSetting {
    int tables;
    bool skip;
    int relay;  // the table before the relay; with a skip the round after which EW skip
    QString winners;
    QString arrowSwitch;
    bool northSouth;
};

// Every Mitchell the rover may join: each number of tables from 6 to 17, each relay table and the
// skip, the rover either way with two winners, and one winner with arrow switches.
std::vector<RoverSetting> AllRoverSettings()
{
    std::vector<RoverSetting> settings;
    for (int tables = 6; tables <= 17; ++tables) {
        // The skip shape is tried for every number of tables, the relay shapes for even numbers
        // alone. Six tables give 1 + 6 = 7 shapes and so 21 settings; seven tables give one shape
        // and 3 settings.
        std::vector<std::pair<bool, int>> shapes{{true, tables / 2}};
        for (int relay = 1; tables % 2 == 0 && relay <= tables; ++relay)
            shapes.push_back({false, relay});
        for (const auto& [skip, relay] : shapes) {
            settings.push_back({tables, skip, relay, kTwoWinners, QString(), true});
            settings.push_back({tables, skip, relay, kTwoWinners, QString(), false});
            settings.push_back({tables, skip, relay, kOneWinner, QStringLiteral("3,5"), true});
        }
    }
    return settings;
}

// Builds each movement, lets RoverPathForMovement work out the path from the listed default, seats
// the rover by it and reads his meetings back from the adjusted rows. The repeats are counted here
// independently, then RoverRepeatMessage has to agree.
TEST(RoverPath, EveryDefaultPathSeatsTheRoverInEveryRoundWithoutARepeat)
{
    for (const RoverSetting& s : AllRoverSettings()) {
        const bool evenSkip = s.skip && s.tables % 2 == 0;
        // An even number of tables with a skip plays one round fewer than it has tables: 6 tables
        // play 5 rounds, while 7 tables play 7.
        const int rounds = evenSkip ? s.tables - 1 : s.tables;
        const bool oneWinner = s.winners == kOneWinner;
        MitchellArgs args;
        args.tables = s.tables;
        args.rounds = rounds;
        args.skipRelay = s.relay;
        // With one winner the E/W pairs are numbered on from the N/S pairs; with two winners both
        // sides start at 1. The rover takes the next free number: at 6 tables that is 13 with one
        // winner and 7 with two.
        args.firstEW = oneWinner ? s.tables + 1 : 1;
        args.skipOrShare = s.skip ? kSkip : kShareAndRelay;
        args.winners = s.winners;
        args.arrowSwitch = s.arrowSwitch;
        const MovementArray movement = GetMitchellMovement(args);
        const int rover = oneWinner ? 2 * s.tables + 1 : s.tables + 1;
        const auto direction = [&s](int round) {
            return GetMissRoverDir(s.northSouth, round, s.arrowSwitch, s.winners);
        };
        const std::vector<int> path =
            RoverPathForMovement(movement, direction, DefaultRoverPath(s.tables, s.skip));
        SCOPED_TRACE(testing::Message()
                     << s.tables << " tables, " << (s.skip ? "skip" : "relay after ")
                     << (s.skip ? 0 : s.relay) << ", " << s.winners.toStdString()
                     << (s.northSouth ? " N/S" : " E/W"));
        // The path has one table for each round from 2 on. This must stop the test on failure,
        // because the seat callback below indexes the path without checking its length.
        ASSERT_EQ(int(path.size()), rounds - 1);
        const MovementArray adjusted = AdjustMovement(
            movement, false, s.winners,
            MissRoverSetting{false, rover, s.northSouth ? kNorthSouth : kEastWest}, [&](int round) {
                // Entry 0 of the path belongs to round 2. Round 1 gets table 0, which means no
                // seat, and so never reaches the index with a negative number.
                return RoverSeat{round >= 2 ? path[size_t(round - 2)] : 0, direction(round)};
            });
        const auto meetings = RoverMeetings(adjusted, rover);
        // round 1 is his bye: every later round seats him
        EXPECT_EQ(std::count(meetings.begin(), meetings.end(), std::pair<int, int>{0, 0}), 0);
        EXPECT_EQ(Repeats(meetings), 0);
        EXPECT_FALSE(RoverRepeatMessage(adjusted, rover, 1).has_value());
    }
}

TEST(RoverPath, ARepeatIsNamedWithItsRounds)
{
    // 6 tables, share and relay: E/W pairs move up a table a round, so tables 1 and 2 in rounds 2
    // and 3 meet E/W pair 6 twice; table 1 in rounds 2 and 4 plays a set twice across the relay
    MitchellArgs args{6, 5, 1, 3, 1, 1, kShareAndRelay, kTwoWinners, QString()};
    const MovementArray movement = GetMitchellMovement(args);
    // Seats rover 7 from a map of round to table, so a test can name just the rounds it needs; a
    // round left out gives table 0. The lambda's copy of the map is const, hence count and at
    // instead of the subscript.
    const auto adjust = [&movement](std::map<int, int> path, bool firstRoundNotPlayed) {
        return AdjustMovement(
            movement, firstRoundNotPlayed, kTwoWinners, MissRoverSetting{false, 7, kNorthSouth},
            [path](int round) {
                return RoverSeat{path.count(round) ? path.at(round) : 0, kNorthSouth};
            });
    };
    EXPECT_EQ(RoverRepeatMessage(adjust({{2, 1}, {3, 2}}, false), 7, 1).value_or(""),
              "The rover path makes the rover meet pair 6 twice, in rounds 2 and 3. Please change "
              "the rover path.");
    // without the first round the rows start at round 2 and the message keeps the path's rounds
    EXPECT_EQ(RoverRepeatMessage(adjust({{2, 1}, {3, 2}}, true), 7, 2).value_or(""),
              "The rover path makes the rover meet pair 6 twice, in rounds 2 and 3. Please change "
              "the rover path.");
    const MovementCell second = movement.at(2, 1);
    int sameSetTable = 0;
    for (int table = 1; table <= 6; ++table) {
        const MovementCell& c = movement.at(4, table);
        // The E/W pair must differ, since the rover sits N/S and meets that pair. Otherwise the
        // opponent would repeat along with the set, and the case would no longer show the board
        // set message by itself.
        if (c.Set_no == second.Set_no && c.Pair_EW != second.Pair_EW)
            sameSetTable = table;
    }
    // Table 0 would leave the rover unseated in round 4, and the check below would then have no
    // repeat to find.
    ASSERT_GT(sameSetTable, 0);
    EXPECT_EQ(RoverRepeatMessage(adjust({{2, 1}, {4, sameSetTable}}, false), 7, 1).value_or(""),
              QStringLiteral("The rover path makes the rover play board set %1 twice, in rounds 2 "
                             "and 4. Please change the rover path.")
                  .arg(second.Set_no));
    // E/W pair 6 is at table 1 in round 2, but table 3 in round 3 has pair 1, so nothing repeats.
    EXPECT_FALSE(RoverRepeatMessage(adjust({{2, 1}, {3, 3}}, false), 7, 1).has_value());
}

// Pins the listed paths before any fitting to a movement. A list may be shorter than the rounds to
// fill: 12 tables list just table 3, and 17 tables list 12 entries for 16 rounds.
// RoverPathForMovement has to supply the rest. Outside 6 to 17 tables the list is empty.
TEST(RoverPath, DefaultPathsAreUsedAsListed)
{
    EXPECT_EQ(DefaultRoverPath(6, false), std::vector<int>({1, 3, 5, 2, 4}));
    EXPECT_EQ(DefaultRoverPath(6, true), std::vector<int>({2, 4, 1, 3, 6}));
    EXPECT_EQ(DefaultRoverPath(7, true), DefaultRoverPath(7, false));
    EXPECT_EQ(DefaultRoverPath(12, true), std::vector<int>({3}));
    EXPECT_EQ(DefaultRoverPath(16, false), std::vector<int>({3}));
    EXPECT_EQ(DefaultRoverPath(15, false).size(), 12u);
    EXPECT_EQ(DefaultRoverPath(17, true).size(), 12u);
    EXPECT_TRUE(DefaultRoverPath(5, true).empty());
    EXPECT_TRUE(DefaultRoverPath(18, false).empty());
}

TEST(RoverPath, CellRules)
{
    // The second argument is the number of tables. A valid entry comes back as typed, blanks
    // included, so whoever reads the cell must cope with them; an invalid one becomes empty.
    EXPECT_EQ(RoverTableText(" 7 ", 8), " 7 ");
    for (const char* bad : {"0", "9", "-1", "ab", ""})
        EXPECT_EQ(RoverTableText(bad, 8), "") << bad;
    // Entries beginning with E, in either case and after leading blanks, become E/W. The others
    // tried, even W and an empty cell, fall back to N/S.
    EXPECT_EQ(RoverDirText("East"), "E/W");
    EXPECT_EQ(RoverDirText(" e/w"), "E/W");
    EXPECT_EQ(RoverDirText("E/W"), "E/W");
    EXPECT_EQ(RoverDirText("W"), "N/S");
    EXPECT_EQ(RoverDirText(""), "N/S");
}

class RoverWindowTest : public MovementFixture {
protected:
    void SetUp() override
    {
        MovementFixture::SetUp();
        // Puts an empty action in place of the program end for the life of the test; TearDown
        // takes it out again.
        SetProgramEndForTesting([] {});
    }
    void TearDown() override
    {
        // The window goes first, while the program end hook and the fixture's own set-up are still
        // in place for whatever its destruction runs.
        form.reset();
        SetProgramEndForTesting({});
        MovementFixture::TearDown();
    }
    // The movement window with a share-and-relay Mitchell and a rover.
    frmMovement& OpenShareAndRelay(const QString& tables, const QString& rounds,
                                   const QString& boardsPerRound, const QString& boards)
    {
        // The reference returned stays valid until the next call or TearDown, as both replace or
        // destroy the window. The number of boards is a label, so it is set directly and must
        // agree with the other figures: 5 rounds of 2 boards are given as 12 for 6 sets.
        form = std::make_unique<frmMovement>(&parent);
        form->txtNoOfTables->setText(tables);
        form->txtNoOfRounds->setText(rounds);
        form->txtBoardsPerRound->setText(boardsPerRound);
        form->lblNoOfBoardsV->setText(boards);
        form->optShare->click();
        form->optRover->click();
        return *form;
    }
    // Declared before the form so that it is destroyed after it. A Qt parent deletes its remaining
    // children, and the form would then be deleted a second time by its unique_ptr.
    QWidget parent;
    std::unique_ptr<frmMovement> form;
};

TEST_F(RoverWindowTest, DefaultPathIsShownEditedAndStoredBySave)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = OpenShareAndRelay("6", "5", "2", "12");
    // Six tables with two winners use numbers 1 to 6 on both sides, so the rover is pair 7.
    ASSERT_EQ(f.udMissRover->value(), 7);

    // The answer is registered before the click that opens the dialog, and its checks run while
    // the dialog is open.
    ui.answerDialog([](QDialog& dialog) {
        auto& rover = dynamic_cast<frmRover&>(dialog);
        rover.show();  // the editor opens only on a shown grid
        Grid& grid = *rover.fgRover;
        // One heading row and five rounds, so the row number is the round number.
        EXPECT_EQ(grid.rows(), 6);
        EXPECT_EQ(grid.textMatrix(1, 1), "bye");
        EXPECT_EQ(grid.colWidth(2), 0);  // two winners: no direction column
        QStringList tables;
        for (int row = 2; row < grid.rows(); ++row)
            tables << grid.textMatrix(row, 1);
        // The listed six-table path is 1, 3, 5, 2, 4; five rounds need its first four entries.
        EXPECT_EQ(tables, QStringList({"1", "3", "5", "2"}));
        grid.setRow(5);
        grid.setCol(1);
        grid.openEditor("9", true);  // beyond the tables: the cell is cleared
        rover.cmdExit->click();
        EXPECT_EQ(grid.textMatrix(5, 1), "");
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
    EXPECT_TRUE(f.cmdRover->styleSheet().contains("255, 0, 0"));
    f.cmdInsertMovement->click();

    // Rounds 2, 3 and 4 are stored. The bye in round 1 and the cleared round 5 leave no row.
    EXPECT_EQ(Count("select count(*) from tblRover where Event_key = ?", event), 3);
    EXPECT_EQ(Count("select count(*) from tblPlayers where Event_Key = ? and Pair_Number = 7", event), 1);
    // the rover plays NS at table 1 in round 2; the displaced pair 1 sits out
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_Key = ? and Round_no = 2 "
                    "and Table_no = 1 and Pair_NS = 7",
                    event),
              2);
    // Column 7 of the adjusted movement is the sit-out table, and it must not reach the
    // travellers.
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_Key = ? and Table_no = 7", event), 0);
}

TEST_F(RoverWindowTest, RoundsWithoutATableArePassedOverSilently)
{
    const qint64 event = NewEvent("Pairs");
    // Replaces the source of the grid rows, each holding round, table and direction, so GetRover
    // can be tested without a window. It is reset before the checks so that later tests do not
    // read these rows.
    SetRoverGridReader([]() -> std::optional<std::vector<QStringList>> {
        return std::vector<QStringList>{{"2", "3", "N/S"}, {"3", "", "N/S"}, {"4", " 5", "E/W"}};
    });
    const int linesBefore = int(logLines().size());
    const RoverSeat third = GetRover(event, 3);
    const RoverSeat fourth = GetRover(event, 4);
    SetRoverGridReader(nullptr);
    // The blank table in round 3 gives seat 0 without a log line, while " 5" in round 4 is read as
    // 5.
    EXPECT_EQ(third.table, 0);
    EXPECT_EQ(fourth.table, 5);
    EXPECT_EQ(fourth.direction, "E/W");
    EXPECT_EQ(logLines().size(), linesBefore);
}

TEST_F(RoverWindowTest, StoredPathIsShownReadOnlyOnceDefined)
{
    const qint64 event = NewEvent("Pairs");
    ExecuteCommand("update tblEvent set Movement_defined = 1, Movement_type = 'Mitchell', "
                   "No_of_tables = 6, No_of_rounds = 5, Boards_per_round = 2, No_of_boards = 12, "
                   "Winners = 'Two', Miss_or_rover = 0, Miss_rover_no = 7, Miss_rover_dir = 'N/S', "
                   "Skip_ShareRelay = 'Skip', First_NS = 1, First_EW = 1, First_set_table = 1, "
                   "Skip_relay_table = 3",
                   ScoreDb);
    // One round alone is stored, so the grid shows whether gaps stay empty or are filled from the
    // default path. The window is created afterwards because it reads the stored movement as it
    // opens.
    ASSERT_TRUE(SaveRoverPath(event, {{event, 3, 4, "N/S"}}));
    form = std::make_unique<frmMovement>(&parent);
    ASSERT_NE(form->roverWindow(), nullptr);
    const Grid& grid = *form->roverWindow()->fgRover;
    EXPECT_FALSE(grid.isEnabled());
    EXPECT_EQ(grid.textMatrix(2, 1), "");
    EXPECT_EQ(grid.textMatrix(3, 1), "4");
    EXPECT_TRUE(form->cmdRover->styleSheet().contains("255, 0, 0"));
}

TEST_F(RoverWindowTest, DefaultPathFollowsTheRelayChosen)
{
    // with the relay after table 6 the listed eight-table path plays two board sets twice
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = OpenShareAndRelay("8", "8", "3", "24");
    f.udSkipRelay->setValue(6);
    ui.answerDialog([](QDialog& dialog) {
        auto& rover = dynamic_cast<frmRover&>(dialog);
        for (int row = 2; row < rover.fgRover->rows(); ++row)
            EXPECT_NE(rover.fgRover->textMatrix(row, 1), "") << "round " << row;
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
    f.cmdInsertMovement->click();
    // The caption changes once the movement is stored; a refused Save leaves it at "Save", and
    // there would be no travellers to check.
    ASSERT_EQ(f.cmdInsertMovement->text(), "Re-define");

    // the stored travellers seat the rover, pair 9, against a new pair on a new set every round
    std::map<int, int> opponents;
    std::map<int, int> sets;
    // With 3 boards a set, integer division numbers the sets from 0: boards 1 to 3 give 0, boards
    // 4 to 6 give 1. Distinct then folds the three boards of a round into one row.
    auto rows = DbSelect(
        "select distinct Round_no, Pair_EW, (Board_no - 1) / 3 from tblTravellers "
        "where Event_Key = ? and Pair_NS = 9",
        ScoreDb, {event});
    int rounds = 0;
    while (rows && rows->next()) {
        ++rounds;
        EXPECT_EQ(opponents[rows->value(1).toInt()]++, 0) << "round " << rows->value(0).toInt();
        EXPECT_EQ(sets[rows->value(2).toInt()]++, 0) << "round " << rows->value(0).toInt();
    }
    // Eight rounds less the bye. This also fails when the query returns nothing, where the loop
    // would check nothing.
    EXPECT_EQ(rounds, 7);
}

TEST_F(RoverWindowTest, SaveRefusesATypedPathThatRepeats)
{
    const qint64 event = NewEvent("Pairs");
    frmMovement& f = OpenShareAndRelay("6", "5", "2", "12");
    ui.answerDialog([](QDialog& dialog) {
        Grid& grid = *dynamic_cast<frmRover&>(dialog).fgRover;
        const QStringList typed{"1", "2", "", ""};  // E/W pair 6 moves up from table 1 to 2
        for (int row = 2; row < grid.rows(); ++row)
            grid.setTextMatrix(row, 1, typed[row - 2]);
        return int(QDialog::Accepted);
    });
    f.cmdRover->click();
    ui.answerMessage(MsgResult::Ok,
                     "The rover path makes the rover meet pair 6 twice, in rounds 2 "
                     "and 3. Please change the rover path.");
    f.cmdInsertMovement->click();
    EXPECT_EQ(f.cmdInsertMovement->text(), "Save");
    // The check comes before anything is written, so a refused Save leaves neither a path nor
    // travellers behind.
    EXPECT_EQ(Count("select count(*) from tblRover where Event_key = ?", event), 0);
    EXPECT_EQ(Count("select count(*) from tblTravellers where Event_key = ?", event), 0);

    // The rover window outlives its dialog and keeps the typed path, so one cell can be corrected
    // and Save tried again. Table 3 in round 3 has E/W pair 1 instead of pair 6.
    f.roverWindow()->fgRover->setTextMatrix(3, 1, "3");
    f.cmdInsertMovement->click();
    EXPECT_EQ(f.cmdInsertMovement->text(), "Re-define");
    // Rounds 4 and 5 were left blank and store no row, which does not stop the Save.
    EXPECT_EQ(Count("select count(*) from tblRover where Event_key = ?", event), 2);
}

}  // namespace
