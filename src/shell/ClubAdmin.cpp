/*
 * Turns the club window's input into a stored club, and takes a club out of the score database
 * again. InsertClub makes the folder name first, builds the whole row through NewClubRow and, once
 * the insert has worked, moves the shared current-club state (gCurrentClubKey, Last_Club_key, the
 * club folder) to the new key. DeleteClubData works in one transaction and removes the club's
 * event tree before its own rows. It leaves gCurrentClubKey alone, so moving to another club is up
 * to the caller.
 */
#include "shell/ClubAdmin.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventDeletion.h"
#include "core/EventTree.h"
#include "platform/SecretStore.h"
#include "platform/Messages.h"
#include "shell/ShellHooks.h"

#include <QDir>

QString NoFolderNameMessage(const QString& clubName)
{
    return QStringLiteral("The club name '") + clubName +
           QStringLiteral("' has no letters or digits to make the club's folder name from. Please enter a name "
                          "with at least one letter or digit.");
}

// A position outside the list gives an empty name, as QStringList::value returns a default there.
QString CountryName(int country) { return gCountryNames.value(country); }

ColumnValues NewClubRow(const NewClubInput& in, const QString& folderName)
{
    const auto c = [](const char* name) { return QString::fromLatin1(name); };
    return {
        {c("Club_name"), in.Club_name},
        {c("Website_URL"), in.Website_URL},
        {c("Website_pwd"), SecretStore::seal(in.Website_pwd)},
        {c("Contact_name"), in.Contact_name},
        {c("Phone_no"), in.Phone_no},
        {c("Contact_email"), in.Contact_email},
        {c("Club_country"), in.Club_country},
        {c("Ecats_country"), CountryName(in.Club_country)},
        {c("Club_county"), 0},
        {c("CBAI_club_factor"), 0},
        {c("Display_events"), 50},
        {c("Colour_scheme"), 2},
        {c("ScCard_name_pref"), false},
        {c("Hand_records"), false},
        {c("Hand_diagrams"), false},
        {c("Show_travellers"), true},
        {c("Nick_sur"), 1},
        {c("Name_merge"), 0},
        {c("Club_folder"), folderName},
        {c("Club_scoring"), 0},
        {c("Enable_bridgepads"), false},
        {c("Enable_bridgemates"), false},
        {c("Enable_smartphones"), false},
        {c("BP_allow_parallel"), false},
        {c("Enter_Results_Method"), 1},
        {c("Club_union_id"), in.Club_union_id},
        {c("EBU_password"), QString()},
        {c("Unit_cost"), 43},
        {c("Last_mp_scale"), 1},
        {c("Usebio_12"), true},
        {c("View_hand_records"), 0},
        {c("Enter_hand_records"), 0},
        {c("Play_hands"), 0},
        {c("Allow_validation"), 0},
        {c("NZB_ftphost"), QString()},
        {c("NZB_ftpusername"), QString()},
        {c("NZB_ftppassword"), QString()},
    };
}

std::optional<qint64> InsertClub(const NewClubInput& input)
{
    // Made before the insert, so a refused name leaves no row behind: "***" has no letter or
    // digit, gives an empty folder name and stops here.
    const QString folderName = MakeClubFolderName(input.Club_name.trimmed());
    if (folderName.isEmpty()) {
        MsgBox(NoFolderNameMessage(input.Club_name.trimmed()), MsgStyle::Exclamation);
        return std::nullopt;
    }
    const std::optional<qint64> key = DbInsert(QStringLiteral("tblClub"), NewClubRow(input, folderName), ScoreDb);
    if (!key) {
        ReportError(QStringLiteral("InsertClub"),
                    AppError{QStringLiteral("The club could not be saved."), 0});
        return std::nullopt;
    }
    // The row exists from here on. The loadUnionFiles hook below is given no key, so the current
    // club is set before it runs.
    gCurrentClubKey = *key;
    UpdateSystem({{QStringLiteral("Last_Club_key"), *key}});
    SetClubFolder(folderName, true);
    MsgBox(QStringLiteral("Your Club folder is ") + QDir::toNativeSeparators(gClubFolder) + QLatin1Char('.'));
    WriteLog(QStringLiteral(" InsertClub - Club=") + GetClubValue(*key, QStringLiteral("Club_folder")));
    if (GetShellHooks().loadUnionFiles) {
        GetShellHooks().loadUnionFiles(false, true);
    }
    return key;
}

bool DeleteClubData(qint64 clubKey)
{
    DbTransaction transaction(ScoreDb);
    // Holds the outcome so far. An inactive transaction makes it false from the start, so no
    // delete runs outside one; after a first failure the loops go on but && skips the remaining
    // deletes.
    bool ok = transaction.isActive();
    for (const EventTreeItem& item : GetClubEventTree(clubKey)) {
        ok = ok && DeleteTreeItem(item.NodeKey, item.NodeKind, item.Event_qual);
    }
    const QStringList statements = {
        QStringLiteral("delete from tblNames where Club_key = ?"),
        QStringLiteral("delete from tblClub where Club_key = ?"),
        QStringLiteral("delete from tblMSections where Club_Key = ?"),
        QStringLiteral("delete from tblMSessions where Club_Key = ?"),
    };
    for (const QString& sql : statements) {
        ok = ok && ExecuteCommand(sql, ScoreDb, true, {clubKey});
    }
    // The commit is tried only when every delete worked; otherwise the transaction goes out of
    // scope uncommitted.
    if (!ok || !transaction.commit()) {
        ReportError(QStringLiteral("DeleteClubData"),
                    AppError{QStringLiteral("The club could not be deleted; nothing was removed."), 0});
        return false;
    }
    return true;
}
