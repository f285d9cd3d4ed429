/*
 * Connects wireless scoring to the rest of the program by filling the hooks that the event,
 * results, score entry, movement, names, players and shell code call. RegisterWireless has to run
 * before any of those hooks is used, and it calls registerControlPanel for the ones that act on
 * the control panel. The panel hooks look the window up at each call instead of keeping a pointer,
 * so they stay valid when it is closed and opened again. Most entries pass straight to a wireless
 * function; the lambdas adapt arguments or results where the two sides differ.
 */
#include "wireless/WirelessRegistration.h"

#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventDeletion.h"
#include "core/ProcessHelpers.h"
#include "events/EventHooks.h"
#include "movements/frmMovement.h"
#include "names/NamesHooks.h"
#include "players/PlayersHooks.h"
#include "results/ResultsHooks.h"
#include "scoring/ScoreEntryHooks.h"
#include "shell/ShellHooks.h"
#include "wireless/EventWindowState.h"
#include "wireless/PlayerNumbers.h"
#include "wireless/ReceivedResults.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/SeatsAndNames.h"
#include "wireless/SectionRows.h"
#include "wireless/SessionFiles.h"
#include "wireless/TravellerChecks.h"
#include "wireless/WirelessWindowHooks.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"
#include "wireless/frmBrowserPage.h"
#include "wireless/frmWirelessOptions.h"
#include "wireless/frmWirelessOptionsClub.h"

namespace {
// ShowResults and ShowPercentage of the event's section in the smartphone file.
std::optional<std::pair<bool, bool>> readShowSettings(qint64 eventKey) {
    bool opened = false;
    // The tests go from cheap to costly, and the files are opened only when the first two pass. No
    // value means the settings could not be read, which the caller can tell apart from both being
    // off.
    if (!IsSmartphonesEnabled() || !WlDatabaseExists(eventKey) ||
        !OpenEventWlDatabase(eventKey, opened)) {
        return std::nullopt;
    }
    std::optional<std::pair<bool, bool>> settings;
    // The query lives only as long as this if statement, so it is gone before the database is
    // closed below. A section without a Settings row leaves the result empty.
    if (auto query = DbSelect(
            QStringLiteral("select ShowResults, ShowPercentage from [Settings] where [Section]=?"),
            SmartphoneDb, {GetWlSectionId(eventKey)});
        query && query->next()) {
        settings = std::make_pair(query->value(0).toInt() != 0, query->value(1).toInt() != 0);
    }
    if (opened) {
        CloseWlDatabase();
    }
    return settings;
}

// An event that already has its files and a section just gets the control panel back; starting
// again is for an event that lacks either.
void startWireless(qint64 eventKey) {
    if (WlDatabaseExists(eventKey) && GetWlSectionId(eventKey) != 0) {
        ShowWlControlPanel();
        return;
    }
    StartWlScoring(eventKey);
}

// Each pause or resume does nothing while the panel is not open.
template <typename Action>
void withPanel(Action action) {
    if (frmBPControlPanel* panel = frmBPControlPanel::Loaded()) {
        action(*panel);
    }
}

void registerControlPanel() {
    EventHooks& events = GetEventHooks();
    events.isControlPanelOpen = [] { return frmBPControlPanel::Loaded() != nullptr; };
    // Capturing the key by reference is sound because withPanel runs the action before it returns
    // and does not store it.
    events.bridgePadsOff = [](qint64 eventKey) {
        withPanel([&](frmBPControlPanel& panel) { panel.BridgePadsOFF(eventKey); });
    };
    events.bridgePadsDisable = [] {
        withPanel([](frmBPControlPanel& panel) { panel.BridgePadsDisable(); });
    };
    events.closeControlPanel = [] { withPanel([](frmBPControlPanel& panel) { panel.close(); }); };
    GetResultsHooks().bridgePadsEnable = [] {
        withPanel([](frmBPControlPanel& panel) { panel.BridgePadsEnable(); });
    };
    GetScoreEntryHooks().bridgePadsOn = [](qint64 eventKey) {
        withPanel([&](frmBPControlPanel& panel) { panel.BridgePadsON(eventKey); });
    };
    // This copies the hook, so it must come after closeControlPanel is assigned above; earlier it
    // would copy an empty one.
    GetMovementWindowHooks().closeWlControlPanel = events.closeControlPanel;
    gShowWlControlPanel = frmBPControlPanel::Show;
    gReshowBrowserPage = frmBrowserPage::Reshow;
    GetWirelessWindowHooks().refreshBrowserPage = [] {
        // Refreshes a browser page that is already open and never opens one.
        if (frmBrowserPage* window = frmBrowserPage::Loaded()) {
            window->RefreshPanes();
        }
    };
}
}  // namespace

void RegisterWireless() {
    EventHooks& events = GetEventHooks();
    // The hook also supplies a window, which starting wireless scoring does not need.
    events.startWireless = [](QWidget*, qint64 eventKey) { startWireless(eventKey); };
    events.stopWlScoring = [] { return StopWlScoring(); };
    events.wlStatement = RunEventWlStatement;
    events.readShowSettings = readShowSettings;
    events.showHandRecords = [](QWidget* eventForm, const QString& date, const QString& name) {
        (new frmWirelessOptions(eventForm, date, name))->OpenOver();
    };
    // Gathers the function's count and its two reference outputs into the one structure the hook
    // returns. With a count of 0 the board is 0 and the description empty.
    events.checkTravellerPairs = [](qint64 eventKey) {
        EventHooks::TravellerPairCheck check;
        check.count = CheckTravellerPairs(eventKey, check.board, check.description);
        return check;
    };
    events.findOppositeDeclarers = [](qint64 eventKey) {
        // Needs to be a fresh string at each call, because FindOppositeDeclarers appends to what
        // it is given.
        QString list;
        FindOppositeDeclarers(eventKey, list);
        return list;
    };
    PlayersHooks& players = GetPlayersHooks();
    players.updateWlPairNames = UpdateWlPairNames;
    // Drops the hook's last argument, which UpdateWlPlayerNumber does not take; table is handed on
    // by reference.
    players.updateWlPlayerNumber = [](qint64 eventKey, int& table, const QString& firstname,
                                      const QString& surname, const QString& seat, int) {
        UpdateWlPlayerNumber(eventKey, table, firstname, surname, seat);
    };
    GetScoreEntryHooks().updateWlTraveller = UpdateWlTraveller;
    GetMovementWindowHooks().sendMovementToScorers = SendMovementToScorers;
    // Event deletion reaches the session files through this hook, so a deleted event's section can
    // be taken out of them as well.
    SetDeleteWlSectionHook(DeleteWlSection);
    NamesHooks& names = GetNamesHooks();
    names.isEventInWlSession = IsEventInWlSession;
    names.insertWlPlayerName = InsertWlPlayerName;
    GetWirelessWindowHooks().eventMenuChecked = IsEventMenuChecked;
    registerControlPanel();
    GetShellHooks().showWirelessOptionsClub = [](QWidget* owner) {
        auto* window = new frmWirelessOptionsClub(owner);
        window->show();
    };
}
