// What typing into a traveller cell does to the row, without the window around it.
#include "ScoringFixture.h"

#include "core/AppContext.h"
#include "scoring/TravellerEntry.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"

namespace {

// Drives ProcessTrText on row 1 of a bare grid and reads back the cells, the repeat value kept in
// the entry state, the messages raised and the event's stored Data_changed. SetUp stores the event
// first, then lays out the grid, then points the state at the event and the attainable scores. An
// expected message has to be queued with ui.answerMessage before the text that raises it is typed.
// The last test goes the other way and turns score cells into the values that are stored.
class TravellerEntryTest : public ScoringFixture {
protected:
    void SetUp() override
    {
        ScoringFixture::SetUp();
        eventKey = seedEvent({{QStringLiteral("No_of_boards"), 4}});
        // Starts from 0, so that a later 1 can only come from the typing under test and a refusal
        // can be seen to leave it alone.
        UpdateEvent({{QStringLiteral("Data_changed"), 0}}, eventKey);
        gCurrentEventKey = eventKey;
        InitTravellerGrid(grid, true, 0);
        // Board 1 has nobody vulnerable, and the scores expected below rest on that: 4S making is
        // 420 here, not 620.
        board(1);
        grid.setTextMatrix(1, kTrNS, QStringLiteral("1"));
        grid.setTextMatrix(1, kTrEW, QStringLiteral("2"));
        // Marks the row as unchanged since loading, so that a move to kRowChanged shows.
        grid.setTextMatrix(1, kTrStatus, kRowLoaded);
        state.eventKey = eventKey;
        // The state holds only a pointer. The tables member is declared before the state and so
        // outlives it.
        state.tables = &tables;
    }
    // The board number is kept in the status cell of the heading row. The vulnerability follows
    // from it, so changing this cell alone changes which scores are possible.
    void board(int b) { grid.setTextMatrix(0, kTrStatus, QString::number(b)); }
    // Drops the outcome. Tests that must see EntryOutcome::Refused call ProcessTrText themselves.
    void type(int col, const QString& text) { ProcessTrText(grid, 1, col, text, state); }
    QString at(int col) const { return grid.textMatrix(1, col); }
    // Writes the cells directly, past ProcessTrText, so nothing is checked or scored and the score
    // cells keep what they had.
    void row(const QString& contract, const QString& by, const QString& tricks)
    {
        grid.setTextMatrix(1, kTrContract, contract);
        grid.setTextMatrix(1, kTrBy, by);
        grid.setTextMatrix(1, kTrTricks, tricks);
    }

    qint64 eventKey = 0;
    Grid grid;
    AttainableScores tables = BuildAttainableScores();
    TravellerEntryState state;
};

TEST_F(TravellerEntryTest, ContractsAreStoredInTheirOwnFormOrRefused)
{
    // Blanks go, the denomination becomes capital and N grows to NT, while the doubling stays a
    // small x: "4 h x" gives 4Hx. Empty text is accepted too and clears the cell.
    const std::pair<const char*, const char*> accepted[] = {
        {"3n", "3NT"}, {"4 h x", "4Hx"}, {"7ntxx", "7NTxx"}, {"1c", "1C"}, {"", ""}};
    for (const auto& [typed, stored] : accepted) {
        // Something to overwrite, without which the empty case would pass even if nothing were
        // stored.
        grid.setTextMatrix(1, kTrContract, QStringLiteral("old"));
        type(kTrContract, QLatin1String(typed));
        EXPECT_EQ(at(kTrContract), QLatin1String(stored)) << typed;
    }
    // A refused contract says why, naming what was typed.
    for (const char* refused : {"4SN", "4S=", "PASS", "Passed", "NP", "LP", "8S", "0H"}) {
        // A valid contract is put back each time, so that the check after the refusal shows the
        // old value surviving.
        grid.setTextMatrix(1, kTrContract, QStringLiteral("2D"));
        ui.answerMessage(MsgResult::Ok, QStringLiteral("The contract ") + QLatin1String(refused) +
                                            QStringLiteral(" was not accepted."));
        EXPECT_EQ(ProcessTrText(grid, 1, kTrContract, QLatin1String(refused), state),
                  EntryOutcome::Refused);
        EXPECT_EQ(at(kTrContract), QStringLiteral("2D")) << refused;
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    // Without its blanks this is exactly "passed", the one spelling taken; "Passed" and "PASS"
    // were refused above. It also fills the rest of the row: passed on the N/S side, E/W score and
    // declarer cleared, tricks 0.
    type(kTrContract, QStringLiteral(" pass ed "));
    EXPECT_EQ(at(kTrContract), QStringLiteral("passed"));
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("passed"));
    EXPECT_EQ(at(kTrEWScore), QString());
    EXPECT_EQ(at(kTrBy), QString());
    EXPECT_EQ(at(kTrTricks), QStringLiteral("0"));
    EXPECT_EQ(eventValue(eventKey, QStringLiteral("Data_changed")).toInt(), 1);
    EXPECT_EQ(at(kTrStatus), kRowChanged);
}

TEST_F(TravellerEntryTest, ACompleteContractIsScoredAsItChanges)
{
    type(kTrContract, QStringLiteral("4s"));
    // A contract and a declarer are not yet enough: the score cells stay empty until the tricks
    // are known as well.
    type(kTrBy, QStringLiteral("north"));
    EXPECT_EQ(at(kTrNSScore), QString());
    type(kTrTricks, QStringLiteral("10"));
    // Four spades at 30 make 120, and the game bonus of 300 when not vulnerable brings it to 420.
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("420"));
    EXPECT_EQ(at(kTrEWScore), QString());
    // One trick short turns the score round: N/S is cleared and E/W gets 50, so a row never shows
    // both the old and the new score.
    type(kTrTricks, QStringLiteral("9"));
    EXPECT_EQ(at(kTrNSScore), QString());
    EXPECT_EQ(at(kTrEWScore), QStringLiteral("50"));
    // Changing only the contract rescores with the 9 tricks already in the row; doubled, one down
    // costs 100 instead of 50.
    type(kTrContract, QStringLiteral("4Sx"));
    EXPECT_EQ(at(kTrEWScore), QStringLiteral("100"));
    type(kTrTricks, QStringLiteral("13"));
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("890"));  // 4Sx + 3 overtricks, not vulnerable
    // With the tricks gone the row is incomplete, and the last score is left standing rather than
    // cleared.
    type(kTrTricks, QString());
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("890"));
    type(kTrBy, QStringLiteral("west"));
    EXPECT_EQ(at(kTrBy), QStringLiteral("W"));
    // Suit and card may come in either order and are stored in the order typed, so "10 h" stays
    // 10H. Blanks go and letters become capital, except the x for a small card.
    const std::pair<const char*, const char*> leads[] = {
        {"d 2", "D2"}, {"hx", "Hx"}, {"10 h", "10H"}, {"sT", "ST"}, {"", ""}};
    for (const auto& [typed, stored] : leads) {
        type(kTrLead, QLatin1String(typed));
        EXPECT_EQ(at(kTrLead), QLatin1String(stored));
    }
}

TEST_F(TravellerEntryTest, TypedScoresGoToTheSideThatGainsThem)
{
    struct Case {
        int col;
        const char* typed;
        bool omitLastZero;
        const char* ns;
        const char* ew;
        // What state.preRepeatValue must hold afterwards: the typed text without leading zeros,
        // taken before the sign, the omitted zero or the average is worked out. "42" is kept as 42
        // although the cell shows 420.
        const char* repeat;
    };
    // A minus sign gives the score to the other side, so -420 typed under N/S becomes 420 under
    // E/W. An average gives 60% to the side it is typed for and 40% to the other, and a plain
    // percentage leaves the rest of 100, as 55% leaves 45%. A zero means passed and is shown under
    // N/S whichever side it was typed in.
    const Case cases[] = {
        {kTrNSScore, "0", false, "passed", "", "0"},
        {kTrEWScore, "0", false, "passed", "", "0"},
        {kTrNSScore, "-420", false, "", "420", "-420"},
        {kTrEWScore, "-420", false, "420", "", "-420"},
        {kTrNSScore, "0420", false, "420", "", "420"},
        {kTrNSScore, "42", true, "420", "", "42"},
        {kTrNSScore, "A+", false, "60%", "40%", "A+"},
        {kTrEWScore, "A+-", false, "40%", "60%", "A+-"},
        {kTrEWScore, "55%", false, "45%", "55%", "55%"},
    };
    for (const Case& c : cases) {
        // The N/S cell starts filled, so that an expected blank there proves the cell was cleared.
        grid.setTextMatrix(1, kTrNSScore, QStringLiteral("1"));
        grid.setTextMatrix(1, kTrEWScore, QString());
        state.omitLastZero = c.omitLastZero;
        state.preRepeatValue.clear();
        type(c.col, QLatin1String(c.typed));
        EXPECT_EQ(at(kTrNSScore), QLatin1String(c.ns)) << c.typed;
        EXPECT_EQ(at(kTrEWScore), QLatin1String(c.ew)) << c.typed;
        EXPECT_EQ(state.preRepeatValue, QLatin1String(c.repeat)) << c.typed;
    }
    // An existing percentage on the other side stays.
    grid.setTextMatrix(1, kTrEWScore, QStringLiteral("50%"));
    // With the other side empty this would have put 40% there. Here the two sides end at 60% and
    // 50%, so they need not add up to 100.
    type(kTrNSScore, QStringLiteral("A+"));
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("60%"));
    EXPECT_EQ(at(kTrEWScore), QStringLiteral("50%"));
}

// Text a column does not take is said, naming what was typed, and changes nothing: not the
// row's cells, not its status, not the event's Data_changed.
TEST_F(TravellerEntryTest, TextAColumnDoesNotTakeIsSaidAndChangesNothing) {
    // One value for each column from kTrNS to kTrEWFine in grid order, since the loops index it by
    // col - kTrNS. A column added between those two needs a value here.
    const QStringList line = {
        QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("4S"),  QStringLiteral("N"),
        QStringLiteral("10"), QStringLiteral("SK"), QStringLiteral("420"), QString(),
        QStringLiteral("3"),  QStringLiteral("2")};
    struct Refusal {
        int col;
        const char* typed;
        const char* message;
    };
    // The messages name the text in capitals, so "queen" is reported as QUEEN. Tricks are tried
    // just outside 0 to 13, a lead needs both suit and card, and a fine must be a finite number:
    // "nan" and the overflowing "1e999" are refused like letters.
    const Refusal refusals[] = {
        {kTrNS, "a", "The pair number A was not accepted."},
        {kTrEW, "-3", "The pair number -3 was not accepted."},
        {kTrContract, "4SN", "The contract 4SN was not accepted."},
        {kTrBy, "x", "The declarer X was not accepted."},
        {kTrTricks, "14", "The number of tricks 14 was not accepted."},
        {kTrTricks, "-1", "The number of tricks -1 was not accepted."},
        {kTrLead, "10", "The lead 10 was not accepted."},
        {kTrLead, "queen", "The lead QUEEN was not accepted."},
        {kTrLead, "SKx", "The lead SKX was not accepted."},
        {kTrNSScore, "4S", "The score 4S was not accepted."},
        {kTrEWScore, "passed", "The score PASSED was not accepted."},
        {kTrNSFine, "x", "The fine X was not accepted."},
        {kTrEWFine, "nan", "The fine NAN was not accepted."},
        {kTrEWFine, "1e999", "The fine 1E999 was not accepted."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        // The whole row is written afresh for each case, so a cell spoilt by one refusal cannot
        // hide or cause a failure in the next.
        for (int col = kTrNS; col <= kTrEWFine; ++col) {
            grid.setTextMatrix(1, col, line[col - kTrNS]);
        }
        grid.setTextMatrix(1, kTrStatus, kRowLoaded);
        ui.answerMessage(MsgResult::Ok, QLatin1String(r.message));
        EXPECT_EQ(ProcessTrText(grid, 1, r.col, QLatin1String(r.typed), state),
                  EntryOutcome::Refused);
        for (int col = kTrNS; col <= kTrEWFine; ++col) {
            EXPECT_EQ(at(col), line[col - kTrNS]) << col;
        }
        EXPECT_EQ(at(kTrStatus), kRowLoaded);
    }
    EXPECT_TRUE(ui.allAnswersUsed());
    // One message for each refusal and no more; a second box for the same text would fail here.
    EXPECT_EQ(ui.messages().size(), std::size(refusals));
    EXPECT_EQ(eventValue(eventKey, QStringLiteral("Data_changed")).toInt(), 0);
}

TEST_F(TravellerEntryTest, FinesAreStoredToTwoDecimalsAndZeroOrPast99Clears) {
    // The limit of 99 is itself kept, as -99 shows, while 100 clears the cell. Other fines are
    // rounded, 1.256 to 1.26, and lose trailing zeros, 2.50 to 2.5.
    const std::pair<const char*, const char*> fines[] = {
        {"0", ""}, {"100", ""}, {"-99", "-99"}, {"1.256", "1.26"}, {"2.50", "2.5"}, {"-3", "-3"}};
    for (const auto& [typed, stored] : fines) {
        type(kTrNSFine, QLatin1String(typed));
        EXPECT_EQ(at(kTrNSFine), QLatin1String(stored)) << typed;
    }
}

TEST_F(TravellerEntryTest, ATypedScoreIsCheckedAgainstTheContractAndTheVulnerability)
{
    row(QStringLiteral("4S"), QStringLiteral("N"), QStringLiteral("10"));
    // Yes takes the score worked out from the contract, 420, in place of the typed 450; No, below,
    // keeps 450.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("The score 450 doesn't match the contract."));
    type(kTrNSScore, QStringLiteral("450"));
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("420"));
    ui.answerMessage(MsgResult::No, QStringLiteral("The score 450 doesn't match the contract."));
    type(kTrNSScore, QStringLiteral("450"));
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("450"));
    type(kTrNSScore, QStringLiteral("420"));  // agrees: no question
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("420"));

    // With no contract there is nothing to compare the score with, so only the check against the
    // vulnerability is left.
    row(QString(), QString(), QString());
    // A warning only: 620 needs the vulnerable game bonus of 500, which board 1 does not give, yet
    // the score is stored as typed.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This Score is not possible at this Vulnerability. Please check."));
    type(kTrNSScore, QStringLiteral("620"));
    EXPECT_EQ(at(kTrNSScore), QStringLiteral("620"));
    board(2);  // N/S vulnerable: 620 is a game
    type(kTrNSScore, QStringLiteral("620"));
    EXPECT_TRUE(ui.allAnswersUsed());
    // Two mismatches and one vulnerability warning; the 420 that agreed and the 620 on board 2
    // asked nothing.
    EXPECT_EQ(ui.messages().size(), 3);
}

TEST_F(TravellerEntryTest, ScoreCellsAreStoredInTheirStoredForm)
{
    struct Case {
        const char* ns;
        const char* ew;
        const char* nsScore;
        const char* ewScore;
        const char* average;
    };
    // An average packs both percentages in three digits each, N/S first: 60% and 40% give 060040.
    // Its scores are then 0 and 0, the same as for a passed board, so only the average tells the
    // two apart. Empty cells give -1 on both sides, meaning no score yet.
    const Case cases[] = {
        {"60%", "40%", "0", "0", "060040"}, {"100%", "0%", "0", "0", "100000"},
        {"passed", "", "0", "0", ""},        {"", "", "-1", "-1", ""},
        {"420", "", "420", "0", ""},         {"", "50", "0", "50", ""},
    };
    for (const Case& c : cases) {
        grid.setTextMatrix(1, kTrNSScore, QLatin1String(c.ns));
        grid.setTextMatrix(1, kTrEWScore, QLatin1String(c.ew));
        const RowScores s = GetTravellerRowScores(grid, 1);
        EXPECT_EQ(s.nsScore, QLatin1String(c.nsScore)) << c.ns;
        EXPECT_EQ(s.ewScore, QLatin1String(c.ewScore)) << c.ns;
        EXPECT_EQ(s.average, QLatin1String(c.average)) << c.ns;
        EXPECT_EQ(s.fineNS, QStringLiteral("0"));
    }
}

}  // namespace
