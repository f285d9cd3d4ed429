/*
 * Checks the team numbers of the Swiss match shown in the grid and writes its changed rows to
 * tblSwissTeams. SwissValid finds a faulty row, and IsSwissValid puts it to the scorer, who may
 * decline to correct it; WriteSwissMatch therefore tests each row again and passes over those it
 * cannot store. A row's status decides how it is written: "1" updates the stored row in place, "I"
 * replaces the row it was loaded with. Each write goes through LogResultChange, inside one
 * transaction that is committed after the rows and the event's changed flag.
 */
#include "scoring/SwissSave.h"

#include "core/Database.h"
#include "core/HelpPages.h"
#include "core/TeamReaders.h"
#include "core/TextHelpers.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "scoring/SwissEntry.h"
#include "scoring/TravellerSave.h"

#include <QSet>

namespace {
QString cell(const Grid& grid, int row, int col) {
    return grid.textMatrix(row, col).trimmed();
}

// A row with any other status is not written, and in clashes it keeps its claim on its teams
// against every changed row.
bool isChanged(const Grid& grid, int row) {
    const QString status = cell(grid, row, kSwStatus);
    return status == QLatin1String("1") || status == QLatin1String("I");
}

// True when another row shares the row's Team A, or (in an even field) its Team B; the last such
// row in grid order is the one reported.
bool sharesTeam(const Grid& grid, int row, bool even, int other) {
    // In an odd field Team B is not compared, so two rows may name the same opponent.
    return cell(grid, other, kSwTeamA) == cell(grid, row, kSwTeamA) ||
           (even && cell(grid, other, kSwTeamB) == cell(grid, row, kSwTeamB));
}

// A row that may not be stored beside the others: its team plays itself, or it repeats a team
// of a row kept as stored or of a changed row before it.
bool clashes(const Grid& grid, int row, bool even) {
    if (cell(grid, row, kSwTeamA) == cell(grid, row, kSwTeamB)) {
        return true;
    }
    // Among changed rows the first one wins. If changed rows 2 and 4 both have team 5 as Team A,
    // row 2 passes because row 4 is later and changed, and row 4 then clashes with row 2. Were row
    // 4 unchanged, row 2 would clash with it instead.
    for (int r = 1; r < grid.rows(); ++r) {
        if (r != row && !IsSwissRowEmpty(grid, r) && (r < row || !isChanged(grid, r)) &&
            sharesTeam(grid, row, even, r)) {
            return true;
        }
    }
    return false;
}

bool storable(const Grid& grid, int row, bool even) {
    // Team B may be 0 here, which SwissRowResult words as "no opponent"; Team A must be above 0.
    // SwissValid is stricter and wants both above 0.
    return IsPositiveInteger(cell(grid, row, kSwTeamA)) &&
           IsNonNegativeInteger(cell(grid, row, kSwTeamB)) && !clashes(grid, row, even);
}

SqlParams rowScores(const Grid& grid, int row) {
    QString vpA, vpB, wdA, wdB;
    GetSwissRowScores(grid, row, vpA, vpB, wdA, wdB);
    // An empty cell arrives as "-1" and is stored as -1, not as 0. The order of the list matters:
    // it fills the first four placeholders of the update, and the insert picks its values by
    // index.
    return {vpA.toInt(), vpB.toInt(), wdA.toDouble(), wdB.toDouble()};
}

bool writeRow(const Grid& grid, qint64 eventKey, int match, int row) {
    const int teamA = cell(grid, row, kSwTeamA).toInt();
    const int teamB = cell(grid, row, kSwTeamB).toInt();
    const SqlParams scores = rowScores(grid, row);
    const auto write = [&] {
        // Status "1" means that only VPs changed, so both team numbers still identify the stored
        // row.
        if (cell(grid, row, kSwStatus) == QLatin1String("1")) {
            return ExecuteCommand(
                QStringLiteral("update tblSwissTeams set Team1_score = ?, Team2_score = ?, "
                               "Wins_draws1 = ?, Wins_draws2 = ? where Event_key = ? and "
                               "Round_no = ? and Team1_no = ? and Team2_no = ?"),
                ScoreDb, true, scores + SqlParams{eventKey, match, teamA, teamB});
        }
        // The old row is found by the opponent it was loaded with. If team 3 was loaded against 5
        // and now meets 8, row 3-5 is deleted and row 3-8 inserted. A row that was never stored
        // has -1 and goes straight to the insert.
        if (StoredSwissOpponent(grid, row) >= 0 &&
            !DeleteStoredSwissRow(grid, eventKey, match, row)) {
            return false;
        }
        return DbInsert(QStringLiteral("tblSwissTeams"),
                        {{QStringLiteral("Event_key"), eventKey},
                         {QStringLiteral("Team1_no"), teamA},
                         {QStringLiteral("Team2_no"), teamB},
                         {QStringLiteral("Team1_score"), scores[0]},
                         {QStringLiteral("Team2_score"), scores[1]},
                         {QStringLiteral("Wins_draws1"), scores[2]},
                         {QStringLiteral("Wins_draws2"), scores[3]},
                         {QStringLiteral("Round_no"), match}},
                        ScoreDb)
            .has_value();
    };
    // The result is looked up by Team A without the opponent, so it can be read both while the old
    // opponent is stored and after the new one is.
    return LogResultChange(CorrectionOrigin::Typed, eventKey,
                           SwissRowResult(eventKey, match, teamA), write);
}
}  // namespace

NamedResult SwissRowResult(qint64 eventKey, int match, int team) {
    // The values are captured by copy because the reader is returned and runs after this function
    // has ended.
    const auto read = [eventKey, match, team]() -> std::optional<QString> {
        QString words = QStringLiteral("no match");
        const bool read = DbReadRows(
            QStringLiteral("select Team2_no, Team1_score, Team2_score from tblSwissTeams where "
                           "Event_key = ? and Round_no = ? and Team1_no = ?"),
            ScoreDb, {eventKey, match, team}, [&](const DbRow& row) {
                words = row.integer(0) > 0
                            ? QStringLiteral("v Team %1, %2 to %3 VPs")
                                  .arg(row.integer(0))
                                  .arg(row.integer(1))
                                  .arg(row.integer(2))
                            : QStringLiteral("no opponent, %1 VPs").arg(row.integer(1));
            });
        // A query that finds no row still succeeds and says "no match"; only a failed read gives
        // nothing.
        return read ? std::optional(words) : std::nullopt;
    };
    return {QStringLiteral("Match %1: Team %2").arg(match).arg(team), read};
}

bool AreSwissNosValid(const Grid& grid, qint64 eventKey, qint64 sectionKey, int& errorRow,
                      int& numberOfTeams) {
    errorRow = 0;
    const TeamList teams = GetTeams(eventKey, sectionKey);
    // Set before any row is judged, because SwissValid needs the count for its even-field test.
    numberOfTeams = int(teams.size());
    QSet<QString> known;
    for (const TeamRecord& team : teams) {
        known.insert(QString::number(team.Team_no));
    }
    for (int r = 1; r < grid.rows(); ++r) {
        if (IsSwissRowEmpty(grid, r)) {
            continue;
        }
        if (!known.contains(cell(grid, r, kSwTeamA)) || !known.contains(cell(grid, r, kSwTeamB))) {
            errorRow = r;
        }
    }
    return errorRow == 0;
}

// The checks build on each other: positive numbers first, then numbers known to the event, then
// teams used twice. A failed stage ends the check, so errorRow belongs to the first stage that
// failed.
bool SwissValid(const Grid& grid, qint64 eventKey, qint64 sectionKey, int& errorRow) {
    errorRow = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (!IsSwissRowEmpty(grid, r) && (!IsPositiveInteger(cell(grid, r, kSwTeamA)) ||
                                          !IsPositiveInteger(cell(grid, r, kSwTeamB)))) {
            errorRow = r;
        }
    }
    if (errorRow > 0) {
        return false;
    }
    int numberOfTeams = 0;
    if (!AreSwissNosValid(grid, eventKey, sectionKey, errorRow, numberOfTeams)) {
        return false;
    }
    const bool even = IsEven(numberOfTeams);
    for (int r = 1; r < grid.rows(); ++r) {
        if (IsSwissRowEmpty(grid, r)) {
            continue;
        }
        // A team cannot play itself: that would put it into the match twice.
        if (cell(grid, r, kSwTeamA) == cell(grid, r, kSwTeamB)) {
            errorRow = r;
        }
        // Unlike clashes, this compares with every other row, whatever its status. If rows 2 and 6
        // share a team, both are at fault and errorRow ends as 6.
        for (int s = 1; s < grid.rows(); ++s) {
            if (s != r && !IsSwissRowEmpty(grid, s) && sharesTeam(grid, r, even, s)) {
                errorRow = r;
            }
        }
    }
    return errorRow == 0;
}

bool IsSwissValid(const Grid& grid, qint64 eventKey, qint64 sectionKey) {
    int errorRow = 0;
    if (SwissValid(grid, eventKey, sectionKey, errorRow)) {
        return true;
    }
    // errorRow is a real row here, since SwissValid returns false only after setting it above 0.
    const QString text = QStringLiteral("Invalid/Duplicate team numbers on the line of ") +
                         LineNumbersText(QStringLiteral("team"), cell(grid, errorRow, kSwTeamA),
                                         QStringLiteral("team"), cell(grid, errorRow, kSwTeamB)) +
                         QStringLiteral("... Click Yes to correct.");
    // Yes means the scorer wants to correct, so it gives false; any other answer accepts the grid
    // as it stands.
    return MsgBoxWithHelp(text, MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Team Numbers Invalid"),
                          1150) != MsgResult::Yes;
}

bool DeleteStoredSwissRow(const Grid& grid, qint64 eventKey, int match, int row) {
    return ExecuteCommand(
        QStringLiteral("delete from tblSwissTeams where Event_key = ? and Round_no = ? and "
                       "Team1_no = ? and Team2_no = ?"),
        ScoreDb, true,
        {eventKey, match, cell(grid, row, kSwTeamA).toInt(), StoredSwissOpponent(grid, row)});
}

bool WriteSwissMatch(const Grid& grid, qint64 eventKey, int match, int numberOfTeams,
                     QString* failure) {
    const bool even = IsEven(numberOfTeams);
    DbTransaction transaction(ScoreDb);
    bool written = false;
    for (int r = 1; r < grid.rows(); ++r) {
        // Skipping a row is not a failure: the remaining rows are still written and the result can
        // be true.
        if (IsSwissRowEmpty(grid, r) || !isChanged(grid, r) || !storable(grid, r, even)) {
            continue;
        }
        if (!writeRow(grid, eventKey, match, r)) {
            if (failure) {
                *failure = QStringLiteral("The row of team ") + cell(grid, r, kSwTeamA) +
                           QStringLiteral(" could not be written.");
            }
            return false;
        }
        written = true;
    }
    // The event is marked in the same transaction as the rows, and only when at least one was
    // written, so the flag and the rows stand or fall together.
    if ((written && !UpdateEvent({{QStringLiteral("Data_changed"), 1}}, eventKey)) ||
        !transaction.commit()) {
        if (failure) {
            *failure = QStringLiteral("The match could not be written.");
        }
        return false;
    }
    return true;
}
