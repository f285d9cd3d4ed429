// What the pairs and teams window asks of other parts of the program: the names register's
// Add Name dialog, the results engine's ranking and masterpoint awards, and the wireless
// scorer databases. Each is registered at start-up by its owner; while a hook is empty the
// button that needs it is disabled, or the step it serves is left out.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// One award of the results engine: the pair or team by its own number (and, for pairs, its
// direction label, since two-winner events repeat the numbers), and the award as stored in
// Master_points (hundredths of a point for clubs of the "ABF" body).
struct MasterPointAward {
    int number = 0;
    QString direction;  // "N/S", "E/W" or "N/E"; empty for teams
    int masterPoints = 0;
};

struct PlayersHooks {
    // The register's add-name dialog pre-filled with the three names; false when cancelled,
    // otherwise the names the dialog ended with.
    std::function<bool(QWidget* parent, const QString& caption, const QString& okCaption,
                       QString& firstname, QString& surname, QString& nickname)>
        addName;

    // The awards of a results-only event (its scored pairs, or its teams) by the club's
    // national body's rules; nothing is written to the database.
    std::function<std::vector<MasterPointAward>(qint64 eventKey, qint64 sectionKey,
                                                const QString& winners)>
        addMasterPoints;

    // The pairs of a results-only event that have played, in ranking order; and its teams
    // with their stored totals. While empty the stored pairs and teams are listed by number.
    std::function<PairList(qint64 eventKey, qint64 sectionKey)> rankedPairs;
    std::function<TeamList(qint64 eventKey, qint64 sectionKey)> rankedTeams;

    // Wireless scoring: the table and seat under which the scorer databases list a player
    // (table 0 when not found), and the refresh of one seat's player.
    std::function<void(qint64 eventKey, bool boardsDealtAtTable, int& table, QString& seat)>
        updateWlPairNames;
    std::function<void(qint64 eventKey, int& table, const QString& firstname,
                       const QString& surname, const QString& seat, int number)>
        updateWlPlayerNumber;
};

PlayersHooks& GetPlayersHooks();
