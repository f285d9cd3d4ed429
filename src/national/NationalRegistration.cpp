/*
 * Fills the hook tables of the shell, the member data, the events, the progress windows and the
 * names register with the national functions, so that those parts can call them without including
 * national headers. Everything happens in one call of RegisterNationalServices, and nothing is
 * fetched or read at that time. Plain functions are assigned directly, while lambdas adapt the
 * ones whose parameters or results differ from the hook's. A hook called before this registration
 * does not yet lead to the functions set here.
 */
#include "national/NationalRegistration.h"

#include "events/EventHooks.h"
#include "names/NamesHooks.h"
#include "names/frmNameEdit.h"
#include "national/CountyCombo.h"
#include "national/MemberDetailsReplies.h"
#include "national/MemberListSync.h"
#include "national/NameDialogMembers.h"
#include "national/NgsHandicaps.h"
#include "national/NzbCredentials.h"
#include "national/RegisterCheck.h"
#include "national/ServiceProgressWindows.h"
#include "national/UnionFiles.h"
#include "national/UnionLists.h"
#include "national/UnionPages.h"
#include "national/frmEBUClubs.h"
#include "national/frmNZBCredentials.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"

void RegisterNationalServices() {
    ShellHooks& shell = GetShellHooks();
    shell.resetNzbCredentials = [](QWidget* owner) {
        QString host;
        QString user;
        QString password;
        // The final true opens the dialog even when all three values are stored and leaves out the
        // message giving the reason. The strings are needed only as outputs and are dropped here.
        GetNZBFtpCredentials(owner, host, user, password, true);
    };
    shell.getClubNo = &GetClubNo;
    shell.loadUnionFiles = [](bool loadMembers, bool quiet) {
        LoadUnionFiles(loadMembers, quiet);
        // The main window's password commands follow the body whose lists were just read.
        if (frmVelloscribe* main = frmVelloscribe::instance()) {
            main->SetPasswordMenu();
        }
    };
    shell.fillCountyCombo = &FillCountyCombo;

    MemberDataHooks& lists = GetMemberDataHooks();
    // The explicit reference type hands out the global list itself; without it the lambda would
    // copy every member record on each call.
    lists.unionMembers = []() -> const std::vector<MemberRecord>& { return gUnionMembers; };
    lists.countyNames = []() -> const std::vector<CodeNamePair>& { return gCountyNames; };
    lists.ebuClubs = [] { return gEbuClubs; };
    lists.unionClubs = [] { return gUnionClubs; };
    lists.ensureUnionMemberFile = &EnsureUnionMembersLoaded;
    lists.searchMembersByName = &SearchMembersByName;
    lists.getMemberDetails = [](const QString& number, MemberDetails& details, bool withSessions,
                                bool silent) {
        // The hook carries no window, so the owner is passed as null.
        return GetMemberDetails(nullptr, number, details, withSessions, silent);
    };
    lists.syncClubMemberList = [](const MemberReply& reply, bool updateRanks, bool quiet) {
        SyncClubMemberList(nullptr, reply, updateRanks, quiet);
    };
    GetEventHooks().sbuEventTypes = &SbuEventTypeTexts;

    NzbCredentialsAsker() = &AskNZBFtpCredentials;
    ServiceProgressHooks& progress = GetServiceProgressHooks();
    progress.listDownload = &ShowListDownload;
    progress.memberDetails = &ShowMemberDetailsReading;

    NamesHooks& names = GetNamesHooks();
    names.syncMemberList = &SyncMemberListCommand;
    names.importHandicapsFromNgs = &ImportHandicapsFromNgs;
    names.rankCodes = [] {
        std::vector<std::pair<QString, int>> ranks;
        for (const RankCodeRecord& rank : gRankCodes) {
            // The pair holds the name first and the code second, the reverse of a lookup by code.
            ranks.emplace_back(rank.name, rank.code);
        }
        return ranks;
    };
    names.unionClubName = &UnionClubNameOfCode;
    names.unionClubNumber = &GetUnionClubNumber;
    names.openMemberLogin = [](QWidget*) { return OpenMemberLogin(); };
    names.lookUpMember = [](QWidget* nameDialog) {
        // The cast gives null for any other kind of window, and the command then does nothing.
        if (auto* dialog = qobject_cast<frmNameEdit*>(nameDialog)) {
            LookUpMember(dialog);
        }
    };
    names.updateOnlineMemberList = &UpdateOnlineMemberList;
    names.checkMemberNumbers = &CheckMemberNumbers;
}
