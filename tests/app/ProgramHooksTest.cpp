// Every seam between the subsystems as the program's own start-up leaves it: each callable field
// of each hook is filled by the registration main runs before the first window, or stands in the
// short list of hooks left empty on purpose. A field added to a hook and to neither list fails.
#include "support/ProgramRegistration.h"

#include "core/Database.h"
#include "core/EventDeletion.h"
#include "core/ExportFile.h"
#include "core/ProcessHelpers.h"
#include "core/TravellerRecord.h"
#include "events/EventHooks.h"
#include "events/frmScorer.h"
#include "movements/EventMovementWriter.h"
#include "movements/MovementPrintHooks.h"
#include "movements/frmMovement.h"
#include "names/NamesHooks.h"
#include "national/MemberData.h"
#include "national/UnionFiles.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "players/PlayersHooks.h"
#include "results/ResultsHooks.h"
#include "scoring/ScoreEntryHooks.h"
#include "shell/ShellHooks.h"
#include "web/WebServiceUpload.h"

#include <functional>
#include <map>
#include <vector>

namespace {

struct HookField {
    QString name;
    std::function<bool()> isSet;
};

// One hook struct: its size tells whether the table below lists every field it holds.
struct HookStruct {
    QString name;
    size_t size = 0;
    std::vector<HookField> fields;
};

// clang-format off
#define HOOK(getter, field) HookField{QStringLiteral(#field), [] { return bool(getter().field); }}
// clang-format on

const std::vector<HookStruct>& hookStructs() {
    static const std::vector<HookStruct> structs = {
        {QStringLiteral("ShellHooks"),
         sizeof(ShellHooks),
         {HOOK(GetShellHooks, openScorer), HOOK(GetShellHooks, openMovementLibrary),
          HOOK(GetShellHooks, openNames), HOOK(GetShellHooks, upgradeScoreDatabase),
          HOOK(GetShellHooks, renewMovementLibrary), HOOK(GetShellHooks, loadUnionFiles),
          HOOK(GetShellHooks, fillCountyCombo), HOOK(GetShellHooks, getClubNo),
          HOOK(GetShellHooks, resetNzbCredentials), HOOK(GetShellHooks, showP2PAdmin),
          HOOK(GetShellHooks, showCalculateHandicaps), HOOK(GetShellHooks, showWirelessOptionsClub),
          HOOK(GetShellHooks, releaseNotes), HOOK(GetShellHooks, upgradeProgram),
          HOOK(GetShellHooks, nimbalinkEnhancements), HOOK(GetShellHooks, upgradeNimbalink),
          HOOK(GetShellHooks, dealBoards), HOOK(GetShellHooks, exportHandRecords)}},
        {QStringLiteral("DatabaseHooks"),
         sizeof(DatabaseHooks),
         {HOOK(GetDatabaseHooks, initMainForm), HOOK(GetDatabaseHooks, disableMainMenus)}},
        {QStringLiteral("MovementPrintHooks"),
         sizeof(MovementPrintHooks),
         {HOOK(GetMovementPrintHooks, hasPrinter), HOOK(GetMovementPrintHooks, printTableCards),
          HOOK(GetMovementPrintHooks, preTravelPrint),
          HOOK(GetMovementPrintHooks, viewDescription)}},
        {QStringLiteral("MovementWindowHooks"),
         sizeof(MovementWindowHooks),
         {HOOK(GetMovementWindowHooks, closeWlControlPanel),
          HOOK(GetMovementWindowHooks, sendMovementToScorers),
          HOOK(GetMovementWindowHooks, refreshEventWindow)}},
        {QStringLiteral("EventHooks"),
         sizeof(EventHooks),
         {HOOK(GetEventHooks, wlStatement),           HOOK(GetEventHooks, isControlPanelOpen),
          HOOK(GetEventHooks, bridgePadsOff),         HOOK(GetEventHooks, bridgePadsDisable),
          HOOK(GetEventHooks, stopWlScoring),         HOOK(GetEventHooks, closeControlPanel),
          HOOK(GetEventHooks, startWireless),         HOOK(GetEventHooks, readShowSettings),
          HOOK(GetEventHooks, showHandRecords),       HOOK(GetEventHooks, checkTravellerPairs),
          HOOK(GetEventHooks, findOppositeDeclarers), HOOK(GetEventHooks, showMovement),
          HOOK(GetEventHooks, playersEnquiry),        HOOK(GetEventHooks, showPlayers),
          HOOK(GetEventHooks, boardCountEnquiry),     HOOK(GetEventHooks, showScoreEntry),
          HOOK(GetEventHooks, showResults),           HOOK(GetEventHooks, showHandicaps),
          HOOK(GetEventHooks, sbuEventTypes),         HOOK(GetEventHooks, p2pChargeRate)}},
        {QStringLiteral("ScorerHooks"),
         sizeof(ScorerHooks),
         {HOOK(GetScorerHooks, showMultiSection)}},
        {QStringLiteral("PlayersHooks"),
         sizeof(PlayersHooks),
         {HOOK(GetPlayersHooks, addName), HOOK(GetPlayersHooks, addMasterPoints),
          HOOK(GetPlayersHooks, rankedPairs), HOOK(GetPlayersHooks, rankedTeams),
          HOOK(GetPlayersHooks, updateWlPairNames), HOOK(GetPlayersHooks, updateWlPlayerNumber)}},
        {QStringLiteral("ScoreEntryHooks"),
         sizeof(ScoreEntryHooks),
         {HOOK(GetScoreEntryHooks, updateWlTraveller), HOOK(GetScoreEntryHooks, bridgePadsOn)}},
        {QStringLiteral("BoardScorers"),
         sizeof(BoardScorers),
         {HOOK(GetBoardScorers, matchpointBoard), HOOK(GetBoardScorers, crossImpBoard),
          HOOK(GetBoardScorers, butlerImpBoard), HOOK(GetBoardScorers, teamImpBoard)}},
        {QStringLiteral("ResultsHooks"),
         sizeof(ResultsHooks),
         {HOOK(GetResultsHooks, awardPairMasterPoints),
          HOOK(GetResultsHooks, awardTeamMasterPoints), HOOK(GetResultsHooks, showPrintPreview),
          HOOK(GetResultsHooks, makeNationalFile), HOOK(GetResultsHooks, makeResultsWebPage),
          HOOK(GetResultsHooks, webServiceUpload), HOOK(GetResultsHooks, newWebsiteUpload),
          HOOK(GetResultsHooks, showEcats), HOOK(GetResultsHooks, bridgePadsEnable)}},
        {QStringLiteral("NamesHooks"),
         sizeof(NamesHooks),
         {HOOK(GetNamesHooks, printNames), HOOK(GetNamesHooks, syncMemberList),
          HOOK(GetNamesHooks, openMemberLogin), HOOK(GetNamesHooks, importHandicapsFromNgs),
          HOOK(GetNamesHooks, checkMemberNumbers), HOOK(GetNamesHooks, lookUpMember),
          HOOK(GetNamesHooks, updateOnlineMemberList), HOOK(GetNamesHooks, rankCodes),
          HOOK(GetNamesHooks, unionClubName), HOOK(GetNamesHooks, unionClubNumber),
          HOOK(GetNamesHooks, isEventInWlSession), HOOK(GetNamesHooks, insertWlPlayerName)}},
        {QStringLiteral("WebHooks"),
         sizeof(WebHooks),
         {HOOK(GetWebHooks, generateUsebioFile), HOOK(GetWebHooks, masterPointType),
          HOOK(GetWebHooks, directWebsiteUpload)}},
        {QStringLiteral("MemberDataHooks"),
         sizeof(MemberDataHooks),
         {HOOK(GetMemberDataHooks, unionMembers), HOOK(GetMemberDataHooks, countyNames),
          HOOK(GetMemberDataHooks, ebuClubs), HOOK(GetMemberDataHooks, unionClubs),
          HOOK(GetMemberDataHooks, ensureUnionMemberFile),
          HOOK(GetMemberDataHooks, searchMembersByName), HOOK(GetMemberDataHooks, getMemberDetails),
          HOOK(GetMemberDataHooks, syncClubMemberList)}},
        {QStringLiteral("NationalFilesHooks"),
         sizeof(NationalFilesHooks),
         {HOOK(GetNationalFilesHooks, unionClubName),
          HOOK(GetNationalFilesHooks, sbuEventTypeCodes),
          HOOK(GetNationalFilesHooks, openUnionUploadPage),
          HOOK(GetNationalFilesHooks, uploadNZBResultFile)}},
    };
    return structs;
}

// The seams that are a single callback of their own rather than a field of a hook struct.
const std::vector<HookField>& singleHooks() {
    static const std::vector<HookField> hooks = {
        {QStringLiteral("gShowWlControlPanel"), [] { return bool(gShowWlControlPanel); }},
        {QStringLiteral("gReshowBrowserPage"), [] { return bool(gReshowBrowserPage); }},
        {QStringLiteral("gShowExportFileDialog"), [] { return bool(gShowExportFileDialog); }},
        {QStringLiteral("CreateTeamMatchesHook"), [] { return bool(GetCreateTeamMatchesHook()); }},
        {QStringLiteral("DeleteWlSectionHook"), [] { return bool(GetDeleteWlSectionHook()); }},
        {QStringLiteral("NzbFtpGetFile"), [] { return bool(NzbFtpGetFile()); }},
    };
    return hooks;
}

// The hooks that the registration leaves empty on purpose, each with its reason.
const std::map<QString, QString>& leftEmpty() {
    static const std::map<QString, QString> reasons = {
        {QStringLiteral("DatabaseHooks.initMainForm"),
         QStringLiteral("the main window fills it with its own member when it is made")},
        {QStringLiteral("DatabaseHooks.disableMainMenus"),
         QStringLiteral("the main window fills it with its own member when it is made")},
    };
    return reasons;
}

// Every hook by its full name, with whether it is set now.
std::map<QString, bool> hookStates() {
    std::map<QString, bool> states;
    for (const HookStruct& hooks : hookStructs()) {
        for (const HookField& field : hooks.fields) {
            states[hooks.name + QLatin1Char('.') + field.name] = field.isSet();
        }
    }
    for (const HookField& hook : singleHooks()) {
        states[hook.name] = hook.isSet();
    }
    return states;
}

TEST(ProgramHooks, EveryFieldOfEveryHookStructStandsInTheTable) {
    // Every field of these structs is a std::function, and all of them have one size.
    for (const HookStruct& hooks : hookStructs()) {
        EXPECT_EQ(hooks.size, hooks.fields.size() * sizeof(std::function<void()>))
            << hooks.name.toStdString() << " has a field that the table does not list";
    }
}

TEST(ProgramHooks, TheProgramsRegistrationFillsEveryHookButTheListedOnes) {
    const std::map<QString, bool> before = hookStates();
    {
        const ProgramRegistration registration;
        const std::map<QString, bool> after = hookStates();
        for (const auto& [name, set] : after) {
            const bool onPurpose = leftEmpty().count(name) != 0;
            EXPECT_NE(set, onPurpose)
                << name.toStdString()
                << (set ? " is listed as left empty but the registration fills it"
                        : " is not filled by the program's registration");
        }
        for (const auto& [name, reason] : leftEmpty()) {
            EXPECT_EQ(after.count(name), 1u) << name.toStdString() << " is no hook of the table";
            EXPECT_FALSE(reason.isEmpty()) << name.toStdString();
        }
    }
    // The tests that go through the registration leave the next test the hooks as they found them.
    for (const auto& [name, set] : hookStates()) {
        EXPECT_EQ(set, before.at(name)) << name.toStdString() << " is not put back as it was";
    }
}

}  // namespace
