/*
 * Checks how stored pairs and teams are laid out in the player grid, and how typed cells are
 * checked, read and shown. The fixture tests store an event and its records, load it, and read
 * cells back from the grid by row and column. Row 0 lies above the entries, which come in blocks
 * of four rows, so block n covers rows 4n-3 to 4n. The PlayerEntry tests call the cell functions
 * directly, without a grid.
 */
#include "PlayersFixture.h"

#include "players/PlayerEntry.h"
#include "support/ProgramRegistration.h"

namespace {
// Beige marks the N/S rows of a block and pale blue the E/W rows.
const QColor kBeige(254, 254, 191);
const QColor kPaleBlue(191, 255, 255);
}  // namespace

TEST_F(PlayersFixture, MitchellPairsLandByTableAndDirection)
{
    const qint64 event = pairsEvent(4);
    // Stored out of order: rows follow the table and direction, not the record order.
    for (int t : {3, 1, 4, 2}) {
        // E/W is stored before N/S as well, so the order of directions within a table cannot come
        // from the records either.
        storePair(event, t, QStringLiteral("E/W"), QStringLiteral("E"), t);
        storePair(event, t, QStringLiteral("N/S"), QStringLiteral("N"), t);
    }
    load(event);
    // Row 0 and four blocks of four rows: 1 + 4 * 4 = 17.
    ASSERT_EQ(grid.rows(), 17);
    for (int t = 1; t <= 4; ++t) {
        // The first row of the table's block: 1, 5, 9 and 13 for tables 1 to 4. N and S sit at p
        // and p + 1, E and W at p + 2 and p + 3.
        const int p = 4 * t - 3;
        EXPECT_EQ(at(p, PlayerCol::Table), QString::number(t));
        EXPECT_EQ(at(p, PlayerCol::Number), QString::number(t));
        // Pair numbers repeat across the directions, so N/S pair 1 and E/W pair 1 are different
        // pairs in the same block.
        EXPECT_EQ(at(p + 2, PlayerCol::Number), QString::number(t));
        EXPECT_EQ(at(p, PlayerCol::Player), QStringLiteral("P%1Na").arg(t));
        EXPECT_EQ(at(p + 3, PlayerCol::Player), QStringLiteral("P%1Eb").arg(t));
        EXPECT_EQ(QStringList({at(p, 2), at(p + 1, 2), at(p + 2, 2), at(p + 3, 2)}),
                  QStringList({"N", "S", "E", "W"}));
        for (int r = p; r < p + 4; ++r) {
            EXPECT_EQ(at(r, PlayerCol::Status), kRowLoaded);
        }
    }
    // The colour goes with the row, not the column, so different columns are sampled.
    EXPECT_EQ(colourAt(1, PlayerCol::Seat), kBeige);
    EXPECT_EQ(colourAt(2, PlayerCol::FullName), kBeige);
    EXPECT_EQ(colourAt(3, PlayerCol::Seat), kPaleBlue);
    EXPECT_EQ(colourAt(4, PlayerCol::Table), kPaleBlue);
}

TEST_F(PlayersFixture, MissingPairShowsALockedPlaceholderAtItsTable)
{
    // Miss_or_rover 1 makes pair 2 E/W a missing pair; the next test uses 0 for a rover.
    const qint64 event = pairsEvent(4, {{"Miss_rover_no", 2}, {"Miss_rover_dir", "E/W"}, {"Miss_or_rover", 1}});
    for (int t = 1; t <= 4; ++t) {
        storePair(event, t, QStringLiteral("N/S"), QStringLiteral("N"), t);
        if (t != 2) {
            storePair(event, t, QStringLiteral("E/W"), QStringLiteral("E"), t);
        }
    }
    load(event);
    ASSERT_EQ(grid.rows(), 17);
    // Table 2 starts at row 4 * 2 - 3 = 5, so its E/W rows are 7 and 8. They are filled although
    // no such pair is stored.
    EXPECT_EQ(at(7, PlayerCol::Number), QStringLiteral("2"));
    EXPECT_EQ(at(7, PlayerCol::Player), QStringLiteral("Missing"));
    EXPECT_EQ(at(8, PlayerCol::Player), QStringLiteral("Pair"));
    EXPECT_EQ(at(7, PlayerCol::Seat), QStringLiteral("E"));
    EXPECT_EQ(at(8, PlayerCol::Seat), QStringLiteral("W"));
    EXPECT_EQ(at(7, PlayerCol::Status), kRowLocked);
    EXPECT_EQ(at(8, PlayerCol::Status), kRowLocked);
    // The opponents at the same table load as usual; only the placeholder's two rows are locked.
    EXPECT_EQ(at(5, PlayerCol::Status), kRowLoaded);
}

TEST_F(PlayersFixture, EastWestRoverTakesTheFirstRowsOfTheLastBlock)
{
    const qint64 event = pairsEvent(4, {{"Miss_rover_no", 5}, {"Miss_rover_dir", "E/W"}, {"Miss_or_rover", 0}});
    storeMitchell(event, 4);
    // The exemption is set for the second player of the pair, so it must appear on the W row, 18,
    // below.
    storePair(event, 5, QStringLiteral("E/W"), QStringLiteral("E"), 5, {{"NGS_exempt2", 1}});
    load(event);
    // Nine pairs at two to a block need five blocks, 1 + 5 * 4 = 21 rows. The last block starts at
    // row 17, and the rover takes 17 and 18 although E/W pairs otherwise sit in the lower half.
    ASSERT_EQ(grid.rows(), 19);  // 21 rows for 9 pairs, less the rover's emptied two
    EXPECT_EQ(at(17, PlayerCol::Table), QStringLiteral("Rover"));
    EXPECT_EQ(at(17, PlayerCol::Number), QStringLiteral("5"));
    EXPECT_EQ(at(17, PlayerCol::Seat), QStringLiteral("E"));
    EXPECT_EQ(at(18, PlayerCol::Seat), QStringLiteral("W"));
    EXPECT_EQ(at(18, PlayerCol::Player), QStringLiteral("P5Eb"));
    EXPECT_EQ(at(18, PlayerCol::Exempt), QStringLiteral("1"));
    EXPECT_EQ(at(17, PlayerCol::Status), kRowLoaded);
}

TEST_F(PlayersFixture, PairsEventWithoutPairsIsPreparedForTyping)
{
    load(pairsEvent(3));
    ASSERT_EQ(grid.rows(), 13);
    for (int t = 1; t <= 3; ++t) {
        const int p = 4 * t - 3;
        EXPECT_EQ(at(p, PlayerCol::Table), QString::number(t));
        // Tables and seats are filled in, but the pair number is left for the user, which is why
        // the cursor waits in that column.
        EXPECT_EQ(at(p, PlayerCol::Number), QString());
        EXPECT_EQ(at(p, PlayerCol::Status), kRowNew);
        EXPECT_EQ(at(p + 2, PlayerCol::Status), kRowNew);
        EXPECT_EQ(at(p + 3, PlayerCol::Seat), QStringLiteral("W"));
        EXPECT_EQ(at(p + 1, PlayerCol::Exempt), QStringLiteral("0"));
    }
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), PlayerCol::Number);
}

TEST_F(PlayersFixture, ResultsOnlyPairsTakeTwoRowsEachInRankingOrder)
{
    const qint64 event = pairsEvent(5, {{"Results_only", 1}, {"Scoring", 0}});
    // Typed results, best first from the highest number, so the ranking and number orders differ.
    for (int i = 0; i < 6; ++i) {
        // Pair 6 gets 60 percent, pair 5 gets 59, and so on down to pair 1 with 55. Pair 6 alone
        // is stored with seat E, so its two rows must read E and W.
        storePair(event, 6 - i, QStringLiteral("N/S"),
                  i == 0 ? QStringLiteral("E") : QStringLiteral("N"), 6 - i,
                  {{"Total_percent", 60.0 - i}, {"Master_points", i == 0 ? 4 : 0}});
    }
    const ProgramRegistration registration;  // the results engine ranks them
    load(event);
    ASSERT_EQ(grid.rows(), 17);  // four blocks for six pairs at five tables
    EXPECT_EQ(at(1, PlayerCol::Number), QStringLiteral("6"));
    EXPECT_EQ(at(1, PlayerCol::Seat), QStringLiteral("E"));
    EXPECT_EQ(at(2, PlayerCol::Seat), QStringLiteral("W"));
    EXPECT_EQ(at(1, PlayerCol::Table), QStringLiteral("6"));
    EXPECT_EQ(at(1, PlayerCol::Score), QStringLiteral("60.00"));
    EXPECT_EQ(at(1, PlayerCol::Mpt), QStringLiteral("4"));
    // Master points of 0 are shown as an empty cell.
    EXPECT_EQ(at(3, PlayerCol::Mpt), QString());
    // With two rows for each pair, rank r starts at row 2r - 1, so the sixth and last, pair 1, is
    // at row 11. Rows from 13 on stay empty, without even a status.
    EXPECT_EQ(at(11, PlayerCol::Number), QStringLiteral("1"));
    EXPECT_EQ(at(13, PlayerCol::Number), QString());
    EXPECT_EQ(at(13, PlayerCol::Status), QString());

    UpdateEvent({{"Miss_rover_no", 10}, {"Miss_rover_dir", "E/W"}}, event);
    load(event);
    // Two rows fewer than the 17 before, with the same six pairs stored.
    EXPECT_EQ(grid.rows(), 15);
}

TEST_F(PlayersFixture, TeamsLandOnTheRowsOfTheirNumbers)
{
    const qint64 event = teamsEvent(QStringLiteral("Teams"), 6, {{"Results_only", 1}});
    for (int team : {6, 2, 4, 1, 3, 5}) {
        // Team 2 differs from the others in both values, so a score or master points on the wrong
        // block would show.
        storeTeam(event, team, {{"Total_vimps", team == 2 ? 12 : -3}, {"Master_points", team == 2 ? 5 : 0}});
    }
    load(event);
    ASSERT_EQ(grid.rows(), 25);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(at(4 * n - 3, PlayerCol::Number), QString::number(n));
        EXPECT_EQ(at(4 * n - 3, PlayerCol::Player), QStringLiteral("T%1n").arg(n));
        EXPECT_EQ(at(4 * n, PlayerCol::Player), QStringLiteral("T%1w").arg(n));
        // The team number stands on the first row of the block only.
        EXPECT_EQ(at(4 * n - 2, PlayerCol::Number), QString());
    }
    // Team 2 starts at row 4 * 2 - 3 = 5. Its score carries a plus sign here; once the event is
    // set to VPs below, the same stored 12 is shown without one.
    EXPECT_EQ(at(5, PlayerCol::Score), QStringLiteral("+12"));
    EXPECT_EQ(at(5, PlayerCol::Mpt), QStringLiteral("5"));
    EXPECT_EQ(at(1, PlayerCol::Score), QStringLiteral("-3"));
    EXPECT_EQ(at(1, PlayerCol::Mpt), QString());
    UpdateEvent({{"Event_ovimps", "VPs"}}, event);
    load(event);
    EXPECT_EQ(at(5, PlayerCol::Score), QStringLiteral("12"));
}

TEST_F(PlayersFixture, TeamsWithAGapInTheirNumbersKeepEveryTeam)
{
    // The event says three teams, but the highest number is 5.
    const qint64 event = teamsEvent(QStringLiteral("Teams"), 3);
    for (int team : {1, 2, 5}) {
        storeTeam(event, team);
    }
    load(event);
    // The highest number sets the size: 1 + 5 * 4 = 21 rows, where a count of three teams would
    // give 13 and leave no row for team 5, which starts at 17.
    ASSERT_EQ(grid.rows(), 21);
    EXPECT_EQ(at(17, PlayerCol::Number), QStringLiteral("5"));
}

TEST_F(PlayersFixture, TeamsEventWithoutTeamsIsPreparedForTyping)
{
    load(teamsEvent(QStringLiteral("TeamsT"), 5));
    ASSERT_EQ(grid.rows(), 21);
    for (int n = 1; n <= 5; ++n) {
        // Unlike pairs, teams get their numbers in advance, so the cursor goes straight to the
        // player's name.
        EXPECT_EQ(at(4 * n - 3, PlayerCol::Number), QString::number(n));
        EXPECT_EQ(at(4 * n - 3, PlayerCol::Status), kRowNew);
        EXPECT_EQ(at(4 * n - 1, PlayerCol::Seat), QStringLiteral("E"));
        EXPECT_EQ(at(4 * n, PlayerCol::Exempt), QStringLiteral("0"));
    }
    EXPECT_EQ(grid.col(), PlayerCol::Player);
}

TEST(PlayerEntry, CellChecksKeepOnlyWhatTheColumnTakes)
{
    // Left at its defaults this is a pairs event scored in percent; each of the others changes
    // only what its rule depends on.
    PlayersContext pairs;
    PlayersContext butler;
    butler.scoring = 1;
    PlayersContext vps;
    vps.pairs = false;
    vps.kind = QStringLiteral("Teams");
    vps.ovimps = QStringLiteral("VPs");
    PlayersContext abf;
    abf.abfClub = true;
    // Numbers are whole, from 1 to 200, and may carry a plus sign. A percentage may have decimals
    // but not pass 100; Butler scores are whole and may be negative; VPs may not be negative.
    // Master points are whole, except that an ABF club may give up to two decimals. A name with an
    // apostrophe is kept.
    const struct {
        const PlayersContext* ctx;
        int col;
        const char* text;
        bool kept;
    } cases[] = {
        {&pairs, PlayerCol::Number, "0", false},   {&pairs, PlayerCol::Number, "201", false},
        {&pairs, PlayerCol::Number, "1.5", false}, {&pairs, PlayerCol::Number, "+7", true},
        {&pairs, PlayerCol::Number, "200", true},  {&pairs, PlayerCol::Score, "100", true},
        {&pairs, PlayerCol::Score, "100.5", false}, {&pairs, PlayerCol::Score, "55.25", true},
        {&pairs, PlayerCol::Score, "abc", false},  {&butler, PlayerCol::Score, "-12", true},
        {&butler, PlayerCol::Score, "-12.5", false}, {&vps, PlayerCol::Score, "-3", false},
        {&vps, PlayerCol::Score, "3", true},       {&pairs, PlayerCol::Mpt, "3", true},
        {&pairs, PlayerCol::Mpt, "1.5", false},    {&abf, PlayerCol::Mpt, "1.50", true},
        {&abf, PlayerCol::Mpt, "1.505", false},    {&pairs, PlayerCol::Player, "O'Brien", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCellValueKept(*c.ctx, c.col, QString::fromUtf8(c.text)), c.kept) << c.col << " " << c.text;
    }
}

TEST(PlayerEntry, ScoresReadAndShowWithADot)
{
    // Reading is lenient: spaces around the number are ignored, an empty text counts as 0, and
    // "12abc" gives the number it starts with.
    EXPECT_FLOAT_EQ(ParseScore(QStringLiteral(" 55.25 ")), 55.25f);
    EXPECT_FLOAT_EQ(ParseScore(QString()), 0.0f);
    EXPECT_FLOAT_EQ(ParseScore(QStringLiteral("12abc")), 12.0f);
    EXPECT_FLOAT_EQ(ParseScore(QStringLiteral("-3")), -3.0f);
    PairRecord pair;
    // As a float this is slightly above 55.255, so two decimals give 55.26.
    pair.Total_percent = 55.255f;
    pair.Total_MPs = 14.4f;
    EXPECT_EQ(FormatPairScore(0, pair), QStringLiteral("55.26"));
    // Scoring 1 shows Total_MPs rounded to a whole number with its sign, so 14.4 becomes +14;
    // scoring 0 uses Total_percent, and 99 shows nothing.
    EXPECT_EQ(FormatPairScore(1, pair), QStringLiteral("+14"));
    EXPECT_EQ(FormatPairScore(99, pair), QString());
    // With true the points are counted in hundredths: 150 is 1.50, and 12 is .12 with no leading
    // zero. With false the number is shown as it is.
    EXPECT_EQ(FormatMasterPoints(true, 150), QStringLiteral("1.50"));
    EXPECT_EQ(FormatMasterPoints(true, 12), QStringLiteral(".12"));
    EXPECT_EQ(FormatMasterPoints(false, 3), QStringLiteral("3"));
}

TEST(PlayerEntry, TypedNamesSplitIntoThreeFilledWords)
{
    // Missing words are filled by starting again from the first: two words give John, Smith, John,
    // and a single word fills the second and third fields too.
    const NameFields two = SplitNameFields(QStringLiteral("John Smith"), QLatin1Char(' '), true);
    EXPECT_EQ(two.first, QStringLiteral("John"));
    EXPECT_EQ(two.second, QStringLiteral("Smith"));
    EXPECT_EQ(two.third, QStringLiteral("John"));
    const NameFields one = SplitNameFields(QStringLiteral("Smith"), QLatin1Char(' '), true);
    EXPECT_EQ(one.second, QStringLiteral("Smith"));
    EXPECT_EQ(one.third, QStringLiteral("Smith"));
}
