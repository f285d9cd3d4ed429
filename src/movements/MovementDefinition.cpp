// A movement half-written would send pairs to tables with missing travellers on club night,
// so each definition runs in one transaction and is reported when it cannot be completed.
#include "movements/MovementDefinition.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "movements/MovementGenerators.h"

#include <functional>

namespace {

const QString kSaveName = QStringLiteral("cmdInsertMovement_Click");

// The steps report failure by returning false. That, an inactive transaction and a failed commit
// all end in the same rollback and message.
bool WriteAll(const std::function<bool()>& steps)
{
    DbTransaction transaction(ScoreDb);
    // The order matters: the steps do not run unless the transaction is active, so their writes
    // cannot be made one by one outside it.
    if (transaction.isActive() && steps() && transaction.commit())
        return true;
    transaction.rollback();
    ReportError(kSaveName,
                AppError{QStringLiteral("The movement could not be written. The event has been "
                                        "left as it was; the log holds the failing statement."),
                         0});
    return false;
}

}  // namespace

bool DefinePairsMovement(qint64 eventKey, const PairsDefinition& d)
{
    const PairsMovementColumns& c = d.columns;
    // Capturing by reference is sound because WriteAll runs the steps before it returns, while the
    // arguments still exist.
    return WriteAll([&] {
        if (d.resetFirst && !ResetEventMovement(eventKey, true))
            return false;
        // A library movement's pairs come from its seating array, while a Mitchell's follow from
        // the first numbers and the table count.
        const bool players =
            c.kind == QLatin1String("PreDef")
                ? CreatePreDefPlayers(eventKey, c.winners, d.playersArray, c.missRover)
                : CreateMitchellPlayers(eventKey, c.winners, c.firstNS, c.firstEW, c.tables,
                                        c.missRover);
        // The chain stops at the first failure. The event's columns come last, so the movement is
        // not marked as defined before its pairs, path and travellers are written.
        return players && (!d.withRoverPath || SaveRoverPath(eventKey, d.roverPath)) &&
               CreatePairsTravellers(eventKey, c.boardsPerRound, d.array) &&
               SavePairsEventMovement(eventKey, c);
    });
}

bool DefineTeamsMovement(qint64 eventKey, const TeamsDefinition& d)
{
    const TeamsMovementColumns& c = d.columns;
    return WriteAll([&] {
        // When no reset is asked for, the first term is already true and the chain goes straight
        // on to the teams.
        return (!d.resetFirst || ResetEventMovement(eventKey, false)) &&
               CreateTeams(eventKey, c.tables) &&
               CreateTeamsTravellers(eventKey, c.boardsPerRound, c.rounds, d.array) &&
               SaveTeamsEventMovement(eventKey, c);
    });
}

bool UndefineMovement(qint64 eventKey, bool pairs)
{
    return WriteAll([&] { return ResetEventMovement(eventKey, pairs); });
}
