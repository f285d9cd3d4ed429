/*
 * Carries out the Club menu's choices on the club that the shared gCurrentClubKey points to.
 * Changing to another club or making a new one is handed to a window, while the folder and
 * password commands write to the club's row through UpdateClub or leave the work to a shell hook.
 */
#include "shell/ClubMenu.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "platform/Messages.h"
#include "shell/ShellHooks.h"
#include "shell/frmChangeClub.h"
#include "shell/frmClub.h"
#include "shell/frmVelloscribe.h"

namespace {
constexpr int kClubFolderMaxLength = 25;
}

void ChangeClubCommand(frmVelloscribe* main)
{
    // A local object, so it must no longer be in use when ShowForm returns.
    frmChangeClub dialog(main);
    ShowForm(main, &dialog, QStringLiteral("Me"), 1);
}

void NewClubCommand(frmVelloscribe* main)
{
    // Key 0 stands for no current club while the new one is entered; ChangeClubFolderCommand does
    // nothing in that state.
    gCurrentClubKey = 0;
    main->setVisible(false);
    ShowForm(main, new frmClub(main), QString(), 0);
}

bool IsValidClubFolder(QString& folderName)
{
    if (!IsValidFolderName(folderName, QStringLiteral("club folder name"))) {
        return false;
    }
    // Cut only after the check, so the whole name has to pass. A valid name of 30 characters comes
    // back as its first 25, and the caller must store the changed argument.
    folderName = folderName.left(kClubFolderMaxLength);
    return true;
}

void ChangeClubFolderCommand()
{
    if (gCurrentClubKey <= 0) {
        return;
    }
    const QString current = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
    if (MsgBox(QStringLiteral("Current Club folder is \"") + current +
                   QStringLiteral("\".\r\n\r\nDo you wish to change it?"),
               MsgStyle::Question | MsgStyle::YesNo | MsgStyle::DefaultButton2) != MsgResult::Yes) {
        return;
    }
    // A cancelled box becomes an empty text, so it ends the command just as an emptied box or an
    // unchanged name does.
    const QString answer = InputBox(QStringLiteral("Please enter the new Club folder name:"),
                                    QStringLiteral("Change Club Folder"), current)
                               .value_or(QString());
    if (answer == current || answer.isEmpty()) {
        return;
    }
    QString folder = answer.trimmed();
    if (!IsValidClubFolder(folder)) {
        return;
    }
    UpdateClub({{QStringLiteral("Club_folder"), folder}}, gCurrentClubKey);
    SetClubFolder(folder, true);
    // The name is read back from the club's row, so the log shows what was stored.
    WriteLog(QStringLiteral(" mnuChangeClubFolder_Click - Club=") +
             GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder")));
}

void ClearPasswordCommand(frmVelloscribe* main)
{
    const QString body = GetClubUnion(gCurrentClubKey);
    if (body == QLatin1String("EBU")) {
        UpdateClub({{QStringLiteral("EBU_password"), QString()}}, gCurrentClubKey);
        MsgBox(QStringLiteral("Previously stored EBU member area password has been cleared.\r\n\r\n"
                              "You will be asked to enter the password again when required."));
    } else if (body == QLatin1String("NZB") && GetShellHooks().resetNzbCredentials) {
        GetShellHooks().resetNzbCredentials(main);
    }
}
