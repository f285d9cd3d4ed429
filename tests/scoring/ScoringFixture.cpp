/*
 * Gives scoring tests a club, events with their movement, and short ways to write and read single
 * rows. SetUp stores the new club's key in a global that seedEvent puts into each event, so events
 * can be seeded only after it has run. seedMitchell supplies the columns of a complete Mitchell
 * and hands over to seedEvent, which inserts the event and creates its players and travellers. The
 * remaining methods work on those rows by event key.
 */
#include "ScoringFixture.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "events/EventHooks.h"
#include "movements/EventMovementWriter.h"
#include "movements/MovementGenerators.h"
#include "scoring/ScoreEntryHooks.h"

#include <algorithm>

void ScoringFixture::SetUp()
{
    // The base runs first here and last in TearDown, so the club is added to an environment
    // already prepared and the hooks are reset while it still stands.
    TestEnvironment::SetUp();
    const auto club = DbInsert(QStringLiteral("tblClub"),
                               {{QStringLiteral("Club_name"), QStringLiteral("Test Club")},
                                {QStringLiteral("Club_folder"), QStringLiteral("testclub")}},
                               ScoreDb);
    // A failed insert ends SetUp here, before the empty result is dereferenced, and GoogleTest
    // then skips the test body.
    ASSERT_TRUE(club);
    gCurrentClubKey = *club;
    BuildConstantTables();
}

void ScoringFixture::TearDown()
{
    // These getters return references to state that outlives a test. Assigning fresh objects keeps
    // one test's hooks from being called in the next.
    GetEventHooks() = EventHooks{};
    GetScoreEntryHooks() = ScoreEntryHooks{};
    GetBoardScorers() = BoardScorers{};
    TestEnvironment::TearDown();
}

// The given values win over the defaults. The tables argument steers only the movement and is not
// stored, so No_of_tables must come in through values, as seedMitchell does. With 0 tables just
// the event row is made. Returns 0 if the insert fails.
qint64 ScoringFixture::seedEvent(const ColumnValues& values, int tables)
{
    ColumnValues all{{QStringLiteral("Club_key"), gCurrentClubKey},
                     {QStringLiteral("Description"), QStringLiteral("Monday Pairs")},
                     {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                     {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                     {QStringLiteral("Winners"), QStringLiteral("Two")},
                     {QStringLiteral("Sorted_by"), QStringLiteral("N/S Pair No")},
                     {QStringLiteral("Show_contract"), 1},
                     {QStringLiteral("Scoring"), 0}};
    for (const auto& v : values) {
        // A known column is replaced rather than added, because an insert may not name a column
        // twice. As the search covers columns already added, the last of several equal names wins.
        const auto same = std::find_if(all.begin(), all.end(),
                                       [&](const auto& a) { return a.first == v.first; });
        if (same != all.end()) {
            same->second = v.second;
        } else {
            all.push_back(v);
        }
    }
    const auto key = DbInsert(QStringLiteral("tblEvent"), all, ScoreDb);
    EXPECT_TRUE(key);
    if (key && tables > 0) {
        MitchellArgs args;
        args.tables = tables;
        // As many rounds as tables lets each pair meet every opposing pair once.
        args.rounds = tables;
        const MovementArray array = GetMitchellMovement(args);
        EXPECT_TRUE(CreateMitchellPlayers(*key, QStringLiteral("Two"), 1, 1, tables, {}));
        EXPECT_TRUE(CreatePairsTravellers(*key, 2, array));
    }
    return key.value_or(0);
}

// Two boards a round over as many rounds as tables: five tables give ten boards. As extra goes in
// last, seedEvent lets it override any column set here.
qint64 ScoringFixture::seedMitchell(int tables, const ColumnValues& extra)
{
    ColumnValues values{{QStringLiteral("No_of_tables"), tables},
                        {QStringLiteral("No_of_rounds"), tables},
                        {QStringLiteral("No_of_boards"), 2 * tables},
                        {QStringLiteral("Boards_per_round"), 2},
                        {QStringLiteral("Movement_defined"), 1},
                        // what the movement window stores with the Mitchell it writes
                        {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                        {QStringLiteral("First_NS"), 1},
                        {QStringLiteral("First_EW"), 1},
                        {QStringLiteral("First_set_table"), 1},
                        {QStringLiteral("Skip_relay_table"), 1}};
    values.insert(values.end(), extra.begin(), extra.end());
    return seedEvent(values, tables);
}

// Adds one traveller line without needing a movement. Unlike in seedEvent, extra is appended
// unmerged, so it must not repeat one of the six columns set here.
void ScoringFixture::seedLine(qint64 eventKey, int board, int ns, int ew, int nsScore, int ewScore,
                              const ColumnValues& extra)
{
    ColumnValues values{{QStringLiteral("Event_Key"), eventKey}, {QStringLiteral("Board_no"), board},
                        {QStringLiteral("Pair_NS"), ns},         {QStringLiteral("Pair_EW"), ew},
                        {QStringLiteral("NS_score"), nsScore},   {QStringLiteral("EW_score"), ewScore}};
    values.insert(values.end(), extra.begin(), extra.end());
    EXPECT_TRUE(DbInsert(QStringLiteral("tblTravellers"), values, ScoreDb));
}

QVariant ScoringFixture::lineValue(qint64 eventKey, int board, int ns, int ew,
                                   const QString& column) const
{
    // The column name is joined into the text because SQL placeholders can stand for values only,
    // not for names. If no value comes back the result is an invalid QVariant, whose toInt() is 0,
    // so a test that expects 0 should also check isValid().
    return DbScalar(QStringLiteral("select ") + column +
                        QStringLiteral(" from tblTravellers where Event_Key = ? and Board_no = ? "
                                       "and Pair_NS = ? and Pair_EW = ?"),
                    ScoreDb, {eventKey, board, ns, ew})
        .value_or(QVariant());
}

// A board of 0 or less counts the whole event: after seedMitchell(5) that is 50 lines, against 5
// for a single board. A failed query also gives 0.
int ScoringFixture::lineCount(qint64 eventKey, int board) const
{
    if (board > 0) {
        return DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_Key = ? and "
                                       "Board_no = ?"),
                        ScoreDb, {eventKey, board})
            .value_or(0)
            .toInt();
    }
    return DbScalar(QStringLiteral("select count(*) from tblTravellers where Event_Key = ?"),
                    ScoreDb, {eventKey})
        .value_or(0)
        .toInt();
}

QVariant ScoringFixture::eventValue(qint64 eventKey, const QString& column) const
{
    // Works like lineValue, with the event key alone choosing the row.
    return DbScalar(QStringLiteral("select ") + column +
                        QStringLiteral(" from tblEvent where Event_Key = ?"),
                    ScoreDb, {eventKey})
        .value_or(QVariant());
}
