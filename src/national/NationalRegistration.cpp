#include "national/NationalRegistration.h"

#include "names/NamesHooks.h"
#include "names/frmNameEdit.h"
#include "national/NameDialogMembers.h"
#include "national/RegisterCheck.h"
#include "national/UnionPages.h"
#include "national/frmEBUClubs.h"
#include "national/frmNZBCredentials.h"
#include "shell/ShellHooks.h"

void RegisterNationalServices() {
    ShellHooks& shell = GetShellHooks();
    shell.resetNzbCredentials = [](QWidget* owner) {
        QString host;
        QString user;
        QString password;
        GetNZBFtpCredentials(owner, host, user, password, true);
    };
    shell.getClubNo = &GetClubNo;

    NamesHooks& names = GetNamesHooks();
    names.openMemberLogin = [](QWidget*) { return OpenMemberLogin(); };
    names.lookUpMember = [](QWidget* nameDialog) {
        if (auto* dialog = qobject_cast<frmNameEdit*>(nameDialog)) {
            LookUpMember(dialog);
        }
    };
    names.updateOnlineMemberList = &UpdateOnlineMemberList;
    names.checkMemberNumbers = &CheckMemberNumbers;
}
