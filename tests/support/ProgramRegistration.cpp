#include "support/ProgramRegistration.h"

#include "app/ProgramWindows.h"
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

ProgramRegistration::ProgramRegistration() {
    RegisterProgramWindows();
}

ProgramRegistration::~ProgramRegistration() {
    ClearProgramHooks();
}

void ClearProgramHooks() {
    GetShellHooks() = ShellHooks{};
    GetDatabaseHooks() = DatabaseHooks{};
    GetMovementPrintHooks() = MovementPrintHooks{};
    GetMovementWindowHooks() = MovementWindowHooks{};
    GetEventHooks() = EventHooks{};
    GetScorerHooks() = ScorerHooks{};
    GetPlayersHooks() = PlayersHooks{};
    GetScoreEntryHooks() = ScoreEntryHooks{};
    GetBoardScorers() = BoardScorers{};
    GetResultsHooks() = ResultsHooks{};
    GetNamesHooks() = NamesHooks{};
    GetWebHooks() = WebHooks{};
    GetMemberDataHooks() = MemberDataHooks{};
    GetNationalFilesHooks() = NationalFilesHooks{};
    SetCreateTeamMatchesHook(nullptr);
    SetDeleteWlSectionHook(nullptr);
    NzbFtpGetFile() = nullptr;
    gShowWlControlPanel = nullptr;
    gReshowBrowserPage = nullptr;
    gShowExportFileDialog = nullptr;
}
