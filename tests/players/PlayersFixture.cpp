/*
 * Seeds events, pairs, teams and register names straight into the score database and brings the
 * grid into the state the tests start from. The methods for events, pairs and teams build default
 * columns and merge the caller's extra ones over them, so a test names only what matters to it.
 * The usual order is event, stored pairs or teams, load, then type; load and contextOf also make
 * the event the current one through the global gCurrentEventKey.
 */
#include "PlayersFixture.h"

#include "core/AppContext.h"
#include "players/PlayerEntry.h"
#include "players/PlayerGridFill.h"
#include "players/PlayersHooks.h"

void PlayersFixture::TearDown()
{
    // The hooks are shared by the whole test program, and tests put lambdas in them that refer to
    // their own locals. Resetting them keeps a later test from calling into a variable that is
    // gone.
    GetPlayersHooks() = PlayersHooks{};
    EventFixture::TearDown();
}

qint64 PlayersFixture::pairsEvent(int tables, const ColumnValues& extra)
{
    // An extra column replaces the default of the same name: Winners given as One turns two
    // winners into one. Tables may be 0 for an event whose size is still to be entered.
    ColumnValues values{{QStringLiteral("Description"), QStringLiteral("Club Pairs")},
                        {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                        {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                        {QStringLiteral("Winners"), QStringLiteral("Two")},
                        {QStringLiteral("No_of_tables"), tables}};
    return seedEvent(mergedColumns(values, extra));
}

qint64 PlayersFixture::teamsEvent(const QString& kind, int teams, const ColumnValues& extra)
{
    ColumnValues values{{QStringLiteral("Description"), QStringLiteral("Club Teams")},
                        {QStringLiteral("Event_Date"), QStringLiteral("2026-03-02")},
                        {QStringLiteral("Event_qual"), kind},
                        {QStringLiteral("Event_ovimps"), QStringLiteral("IMPs")},
                        {QStringLiteral("No_of_tables"), teams}};
    return seedEvent(mergedColumns(values, extra));
}

void PlayersFixture::storePair(qint64 event, int number, const QString& direction, const QString& seat,
                               int table, const ColumnValues& extra)
{
    // The names show pair and seat, so pair 1 at N gets P1Na and P1Nb and a test can tell which
    // row it read.
    ColumnValues values{{QStringLiteral("Event_Key"), event},
                        {QStringLiteral("Pair_Number"), number},
                        {QStringLiteral("Pair_Direction"), direction},
                        {QStringLiteral("Direction"), seat},
                        {QStringLiteral("Table_no"), table},
                        {QStringLiteral("Nick1"), QStringLiteral("P%1%2a").arg(number).arg(seat)},
                        {QStringLiteral("Nick2"), QStringLiteral("P%1%2b").arg(number).arg(seat)}};
    // ASSERT_TRUE needs a method that returns void, and it leaves this method only; the calling
    // test goes on with the failure recorded.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblPlayers"), mergedColumns(values, extra), ScoreDb));
}

void PlayersFixture::storeMitchell(qint64 event, int tables)
{
    for (int t = 1; t <= tables; ++t) {
        storePair(event, t, QStringLiteral("N/S"), QStringLiteral("N"), t);
        storePair(event, t, QStringLiteral("E/W"), QStringLiteral("E"), t);
    }
}

qint64 PlayersFixture::multiSectionOfTwoMitchells()
{
    // The section comes first because both events carry its key. A failed insert gives 0.
    const qint64 section = DbInsert(QStringLiteral("tblMSections"),
                                    {{QStringLiteral("Club_key"), gCurrentClubKey},
                                     {QStringLiteral("Section_Name"), QStringLiteral("Both")},
                                     {QStringLiteral("Section_Date"), QStringLiteral("2026-03-02")}},
                                    ScoreDb)
                               .value_or(0);
    for (int tables : {2, 3}) {
        storeMitchell(pairsEvent(tables, {{QStringLiteral("P_Section_Key"), section}}), tables);
    }
    return section;
}

void PlayersFixture::storeTeam(qint64 event, int team, const ColumnValues& extra)
{
    // Just two seats get names, T3n and T3w for team 3; the other name columns are left out, so
    // tests can see whether a save filled them.
    ColumnValues values{{QStringLiteral("Event_key"), event},
                        {QStringLiteral("Team_no"), team},
                        {QStringLiteral("NickNS1"), QStringLiteral("T%1n").arg(team)},
                        {QStringLiteral("NickEW2"), QStringLiteral("T%1w").arg(team)}};
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"), mergedColumns(values, extra), ScoreDb));
}

qint64 PlayersFixture::addName(const QString& first, const QString& sur, const QString& nick)
{
    return DbInsert(QStringLiteral("tblNames"),
                    {{QStringLiteral("Club_key"), gCurrentClubKey},
                     {QStringLiteral("Firstname"), first},
                     {QStringLiteral("Surname"), sur},
                     {QStringLiteral("Nickname"), nick}},
                    ScoreDb)
        .value_or(0);
}

PlayersContext PlayersFixture::contextOf(qint64 event)
{
    // Set before the read so that code working from the global and code working from the context
    // deal with the same event.
    gCurrentEventKey = event;
    return ReadPlayersContext(event, 0);
}

void PlayersFixture::load(qint64 event)
{
    const PlayersContext ctx = contextOf(event);
    // The layout has to be in place before a loader fills it; the event itself decides between
    // pairs and teams through ctx.pairs.
    InitPlayers(grid, ctx, 8100);
    if (ctx.pairs) {
        LoadPairGrid(grid, ctx);
    } else {
        LoadTeamGrid(grid, ctx);
    }
}

QColor PlayersFixture::colourAt(int row, int col)
{
    // cellBackColor reads the current cell, so the grid is moved there and stays there afterwards.
    grid.setRow(row);
    grid.setCol(col);
    return grid.cellBackColor();
}

void PlayersFixture::type(int row, int col, const QString& text)
{
    grid.setTextMatrix(row, col, text);
    MarkRowChanged(grid, row);
}

QVariant PlayersFixture::pairValue(qint64 event, int number, const QString& direction, const QString& column) const
{
    // A placeholder can stand for a value but not for a column name, so the column is joined into
    // the text and must be one of tblPlayers. Without a value the result is a null QVariant, which
    // reads as 0 or an empty string.
    return DbScalar(QStringLiteral("select ") + column +
                        QStringLiteral(" from tblPlayers where Event_Key=? and Pair_Number=? and Pair_Direction=?"),
                    ScoreDb, {event, number, direction})
        .value_or(QVariant());
}
