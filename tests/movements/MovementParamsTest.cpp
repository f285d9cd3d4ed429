// The checks of typed movement numbers: what passes, and the exact message of what does not.
#include "MovementFixture.h"
#include "movements/Movement.h"
#include "movements/MovementParams.h"

#include <QLineEdit>

namespace {

class MovementParamsTest : public MovementFixture {};

// A text can fail without a message: an empty or non-numeric entry is refused silently, so valid
// and message are checked separately.
struct Check {
    const char* text;
    bool valid;
    const char* message;  // nullptr: no message
};

TEST_F(MovementParamsTest, TablesAndTeams)
{
    // The check depends on the current event: 8 teams are refused here but pass with the same
    // arguments in the league test below.
    NewEvent("TeamsT");
    struct Case {
        Check check;
        const char* noun;
        bool rangeOnly;
        // With 0 the number of teams must be odd, so 8 fails; with 1 the same 8 passes.
        int parity;
    };
    const Case cases[] = {
        {{"1", false, "Number of Tables must be between 2 and 50"}, "Tables", true, 0},
        {{"51", false, "Number of Tables must be between 2 and 50"}, "Tables", true, 0},
        {{"", false, nullptr}, "Tables", true, 0},
        {{"ab", false, nullptr}, "Tables", true, 0},
        {{" 8 ", true, nullptr}, "Tables", true, 0},
        {{"7", true, nullptr}, "Teams", false, 0},
        {{"8", false, "Number of teams must be an odd number"}, "Teams", false, 0},
        {{"8", true, nullptr}, "Teams", false, 1},
    };
    for (const Case& c : cases) {
        // An answer is queued just for the rows that expect a message; the count after the loop
        // shows whether another row raised one.
        if (c.check.message)
            ui.answerMessage(MsgResult::Ok, QString::fromLatin1(c.check.message));
        QString text = QString::fromLatin1(c.check.text);
        int count = 0;
        EXPECT_EQ(IsNoOfTablesValid(nullptr, text, count, c.noun, false, c.rangeOnly, c.parity),
                  c.check.valid)
            << c.check.text;
        // The text is passed by reference and comes back trimmed, also when it is refused: " 8 "
        // becomes "8".
        EXPECT_EQ(text, QString::fromLatin1(c.check.text).trimmed());
    }
    // The three messages come from "1", "51" and the refused 8 teams.
    EXPECT_EQ(ui.messages().size(), 3);
}

TEST_F(MovementParamsTest, EightTeamsPassInALeague)
{
    // The league flag is the one difference from the refused row with 8 teams above.
    NewEvent("TeamsT", true);
    QString text = "8";
    int count = 0;
    EXPECT_TRUE(IsNoOfTablesValid(nullptr, text, count, "Teams", false, false, 0));
    EXPECT_EQ(count, 8);
}

TEST_F(MovementParamsTest, RoundsBoardsAndInitialMove)
{
    QLineEdit box;
    int value = 0;
    QString text = "5";
    ui.answerMessage(MsgResult::Ok, "Number of rounds must be an even number");
    EXPECT_FALSE(IsNoOfRoundsValid(&box, text, 6, value, false, false, 0));
    EXPECT_EQ(value, 5);  // set as soon as the text converts

    text = "3";
    // With a maximum of 0 the message names no upper limit; with 8, below, it gives the full
    // range.
    ui.answerMessage(MsgResult::Ok, "Number of rounds must be greater than 2.");
    EXPECT_FALSE(IsNoOfRoundsValid(&box, text, 0, value, false, true, 0));
    text = "9";
    ui.answerMessage(MsgResult::Ok, "Number of rounds must be between 2 and 8.");
    EXPECT_FALSE(IsNoOfRoundsValid(&box, text, 8, value, false, true, 0));
    text = "9";
    EXPECT_FALSE(IsNoOfRoundsValid(&box, text, 8, value, true, true, 0));  // silent

    for (const char* bad : {"0", "13"}) {
        text = bad;
        // 99 is a marker: if a refused text were stored, the value would become 0 or 13.
        value = 99;
        ui.answerMessage(MsgResult::Ok, "Boards per Round must be between 1 and 12");
        EXPECT_FALSE(IsBoardsPerRoundValid(&box, text, value, "Round", false));
        EXPECT_EQ(value, 99);  // set only when accepted
    }

    // The limit is half the rounds: 6 rounds allow moves 2 and 3. With 7 rounds the half is not
    // rounded, so the message says 3.5 and a move of 4 is too large.
    text = "1";
    ui.answerMessage(MsgResult::Ok, "Initial EW move must be between 2 and 3.");
    EXPECT_FALSE(IsInitEWMoveValid(&box, text, value, 6, false));
    text = "3";
    EXPECT_TRUE(IsInitEWMoveValid(&box, text, value, 6, false));
    text = "4";
    ui.answerMessage(MsgResult::Ok, "Initial EW move must be between 2 and 3.5.");
    EXPECT_FALSE(IsInitEWMoveValid(&box, text, value, 7, false));
    EXPECT_TRUE(ui.messages().contains("Initial EW move must be between 2 and 3.5."));
}

// The box named in the call has the focus after the message; a silent check leaves it alone.
TEST_F(MovementParamsTest, MessageGivesTheFocusBackToTheBox)
{
    // Both boxes are children of one window, because focusWidget() on the window tells which child
    // has the focus, even if the window itself is not active.
    QWidget window;
    QLineEdit other(&window);
    QLineEdit box(&window);
    window.show();
    other.setFocus();
    int value = 0;
    QString text = "9";
    // The silent check comes first, while the focus is still on the other box; after the message
    // below it could not show that the focus was left alone.
    EXPECT_FALSE(IsNoOfRoundsValid(&box, text, 8, value, true, true, 0));
    EXPECT_EQ(window.focusWidget(), &other);
    text = "9";
    ui.answerMessage(MsgResult::Ok, "Number of rounds must be between 2 and 8.");
    EXPECT_FALSE(IsNoOfRoundsValid(&box, text, 8, value, false, true, 0));
    EXPECT_EQ(window.focusWidget(), &box);
}

TEST_F(MovementParamsTest, ScoreBreakMovesThatSeatAMatchTwiceAreRefused)
{
    QLineEdit box;
    // 10 teams, 8 rounds, move 2: round 8 seats the N/S of team 1 against the E/W of team 6
    // again, as in round 3
    ui.answerMessage(MsgResult::Ok, "With 10 teams and 8 rounds an initial EW move of 2 makes "
                                    "teams meet twice. The initial EW move must be at least 3.");
    // The message names the smallest move that works, and the next lines confirm it: 2 is refused
    // and 3 passes for the same 10 teams and 8 rounds.
    EXPECT_FALSE(IsScoreBreakMoveValid(&box, 10, 8, 2, false, true, false));
    EXPECT_FALSE(IsScoreBreakMoveValid(&box, 10, 8, 2, true, false, true));  // silent
    EXPECT_TRUE(IsScoreBreakMoveValid(&box, 10, 8, 3, false, true, false));
    EXPECT_TRUE(IsScoreBreakMoveValid(&box, 10, 8, 4, false, true, false));  // the default
    EXPECT_TRUE(IsScoreBreakMoveValid(&box, 9, 8, 2, false, true, false));   // odd teams never
    // Of the two refusals only the first may speak; the second passes true as its last argument,
    // which silences it.
    EXPECT_EQ(ui.messages().size(), 1);
}

// Normalising removes the space after a comma. An empty list is valid and means no switched
// rounds, but an empty entry between two commas is not. With 4 rounds, 0 and 5 lie just outside
// the range.
TEST(MovementParams, ArrowSwitchLists)
{
    EXPECT_EQ(NormaliseArrowSwitch("2, 4"), "2,4");
    EXPECT_TRUE(IsArrowSwitchListValid("2,4", 4));
    EXPECT_TRUE(IsArrowSwitchListValid("", 4));
    EXPECT_FALSE(IsArrowSwitchListValid("2,,4", 4));
    EXPECT_FALSE(IsArrowSwitchListValid("0", 4));
    EXPECT_FALSE(IsArrowSwitchListValid("5", 4));
    EXPECT_EQ(ArrowSwitchMessage(4), "Invalid arrow switched rounds. Arrow switched rounds must "
                                     "be greater than 0 and less than or equal to 4");
}

TEST(MovementParams, KindsAndTheirLargestRounds)
{
    EXPECT_EQ(MaxRoundsForKind(kMitchell, 7), 7);
    // The rounds of a teams movement are even and fewer than the teams: 7 and 8 teams both give 6,
    // since 7 rounds would be odd.
    EXPECT_EQ(MaxRoundsForKind(kAwOdd, 7), 6);
    EXPECT_EQ(MaxRoundsForKind(kAwScoreBr, 7), 6);
    EXPECT_EQ(MaxRoundsForKind(kAwScoreBr, 8), 6);
    EXPECT_EQ(MaxRoundsForKind(kPreDef, 8), 0);
    // an even skip Mitchell's round T would seat round 1 again; a relay keeps all T rounds
    EXPECT_EQ(MaxRoundsForKind(kMitchell, 8, true), 7);
    EXPECT_EQ(MaxRoundsForKind(kMitchell, 8, false), 8);
    EXPECT_EQ(MaxRoundsForKind(kMitchell, 7, true), 7);

    // The first argument is the chosen position. The second decides which list it refers to:
    // position 0 is a Mitchell in one and kAwOdd in the other. A position outside the list, such
    // as -1 or 3, gives kPreDef, and so does position 0 when the third argument is true.
    EXPECT_EQ(GetSelectedMovementType(0, true, false), kMitchell);
    EXPECT_EQ(GetSelectedMovementType(-1, true, false), kPreDef);
    EXPECT_EQ(GetSelectedMovementType(3, true, false), kPreDef);
    EXPECT_EQ(GetSelectedMovementType(0, false, false), kAwOdd);
    EXPECT_EQ(GetSelectedMovementType(1, false, false), kAwScoreBr);
    EXPECT_EQ(GetSelectedMovementType(2, false, false), kPreDef);
    EXPECT_EQ(GetSelectedMovementType(0, false, true), kPreDef);
}

TEST(MovementParams, NamesOfMovements)
{
    // The match ignores case and leading spaces and accepts the short form "dbl".
    EXPECT_TRUE(IsDoubleHowell(" dbl howell 6 tables"));
    EXPECT_TRUE(IsDoubleHowell("Double Howell"));
    EXPECT_FALSE(IsDoubleHowell("Howell"));

    // A known name decides before the numbers are looked at: "Mitchell 7" passes with 0 and 99,
    // while "Howell 3.5" fails with 99 and 0. The word Mitchell is not enough, as the hesitation
    // form is refused.
    EXPECT_FALSE(IsMitchellByName("Hesitation Mitchell", 0, 0));
    EXPECT_TRUE(IsMitchellByName("Mitchell 7", 0, 99));
    EXPECT_FALSE(IsMitchellByName("Howell 3.5", 99, 0));
    EXPECT_TRUE(IsMitchellByName("Worger", 0, 99));
    // With a name that says nothing, the third number may be at most half the second: 7 of 14
    // passes, 8 of 14 does not.
    EXPECT_TRUE(IsMitchellByName("Club special", 14, 7));
    EXPECT_FALSE(IsMitchellByName("Club special", 14, 8));
}

TEST_F(MovementParamsTest, LibraryMovementMitchellTest)
{
    // Key 0, which stands for no stored movement, counts as the Mitchell type.
    EXPECT_TRUE(IsMovementMitType(0));
    // Two winners settle the question before the name does, so this one passes although it is
    // called Howell and has no rows.
    const qint64 twoWinners = *DbMovInsert("tblMovement", {{"Description", "Howell"}, {"Winners", "Two"}});
    EXPECT_TRUE(IsMovementMitType(twoWinners));
    // One winner and a neutral name leave the stored rows to decide, so the matrix below has to be
    // complete.
    const qint64 howell = *DbMovInsert("tblMovement", {{"Description", "Club plan"}, {"Winners", "One"},
                                                       {"No_of_tables", 2}, {"No_of_rounds", 3}});
    // pairs 1..4 all meet each other: pair 1 plays all 3 rounds, more than half of 4
    const int cells[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{1, 4}, {2, 3}}};
    // The array counts from 0 and the stored rounds and tables from 1. The round number also
    // serves as the set number, so both tables play the same set in a round.
    for (int round = 0; round < 3; ++round)
        for (int table = 0; table < 2; ++table)
            ASSERT_TRUE(DbMovInsert("tblMoveMatrix", {{"Movement_Key", howell}, {"Round_no", round + 1},
                                                      {"Table_no", table + 1}, {"Set_no", round + 1},
                                                      {"Pair_NS", cells[round][table][0]},
                                                      {"Pair_EW", cells[round][table][1]}}));
    EXPECT_FALSE(IsMovementMitType(howell));
}

}  // namespace
