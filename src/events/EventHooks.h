// The windows and services that the event window leads to but that other parts of the program
// provide: pairs and teams entry, score entry, results, handicaps, wireless scoring and the
// national bodies' lists. Each registers its entry at start-up; an entry left empty does
// nothing, so a button whose window is not there yet only makes its own checks.
#pragma once

#include "events/EventTable.h"
#include "platform/Db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

struct EventHooks {
    // --- wireless scoring
    // Runs one statement on the event's scorer databases.
    std::function<void(qint64 eventKey, const QString& sql, const SqlParams& params)> wlStatement;
    std::function<bool()> isControlPanelOpen;
    std::function<void(qint64 eventKey)> bridgePadsOff;      // pause reading this event's section
    std::function<void()> bridgePadsDisable;                 // stop reading, panel marked red
    std::function<bool()> stopWlScoring;                     // false: the user chose Cancel
    std::function<void()> closeControlPanel;
    std::function<void(QWidget* eventForm, qint64 eventKey)> startWireless;
    // ShowResults and ShowPercentage of the event's section; nullopt when it has no row.
    std::function<std::optional<std::pair<bool, bool>>(qint64 eventKey)> readShowSettings;
    // The wireless options window, given the event's date and name texts.
    std::function<void(QWidget* eventForm, const QString& date, const QString& name)>
        showHandRecords;
    // Boards of a teams event whose travellers lack matching scores: count, first board and its
    // description.
    struct TravellerPairCheck {
        int count = 0;
        int board = 0;
        QString description;
    };
    std::function<TravellerPairCheck(qint64 eventKey)> checkTravellerPairs;
    std::function<QString(qint64 eventKey)> findOppositeDeclarers;  // empty: none found

    // --- movement, pairs and teams, score entry, results, handicaps
    std::function<void(QWidget* eventForm)> showMovement;
    std::function<bool(QWidget* eventForm)> playersEnquiry;  // true unless cancelled
    // The pairs/teams and results windows open over the window given (hidden by the caller)
    // and show it again when they are left by their Exit. The event window opens them for
    // gCurrentEventKey; the multi-section window opens them with gCurrentSectionKey set to the
    // multi-section (and gCurrentEventKey 0), and they then work on all its sections together.
    std::function<void(QWidget* eventForm)> showPlayers;
    std::function<bool(QWidget* eventForm)> boardCountEnquiry;  // true unless cancelled
    std::function<void(QWidget* eventForm, EventKind kind)> showScoreEntry;
    std::function<void(QWidget* eventForm)> showResults;
    std::function<void(QWidget* eventForm)> showHandicaps;
    // The list of the event's traveller lines that look wrong.
    std::function<void(QWidget* eventForm)> showSuspiciousScores;
    // From the last board to the results everywhere: the checklist of finishing the session,
    // with the suspicious lines offered first when there are any.
    std::function<void(QWidget* eventForm)> showFinishSession;
    // After a correction: every file the finished session sent, made and sent again, with what
    // the corrections changed in the ranking.
    std::function<void(QWidget* eventForm)> showSendAgain;
    // The changes to the event's results since its session was finished.
    std::function<void(QWidget* eventForm)> showCorrections;

    // --- national bodies
    std::function<QStringList()> sbuEventTypes;             // "<code> - <name>" entries
    std::function<QString(qint64 eventKey)> p2pChargeRate;  // the event's charge code
};

EventHooks& GetEventHooks();

// Asks the wireless control panel to send fresh running rankings at its next poll.
inline bool gWlRankingDirty = false;
