/*
 * Decides whether an event's session files can be used, opens them for short jobs and removes an
 * event's section from them. The open session is known by gWlDatabaseSuffix: OpenEventWlDatabase
 * compares the event's own suffix with it and opens files only when they differ. DeleteWlSection
 * builds on that, and either clears one section's rows or, for the last section, deletes the whole
 * set of files and closes the control panel.
 */
#include "wireless/SessionFiles.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "events/EventHooks.h"
#include "platform/Messages.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"

bool IsParallelWirelessAllowed(qint64 clubKey) {
    return GetClubValue(clubKey, QStringLiteral("BP_allow_parallel")).toInt() != 0;
}

bool ConfirmAllEventsStarted() {
    if (!IsParallelWirelessAllowed(gCurrentClubKey)) {
        return true;
    }
    return MsgBox(QStringLiteral("Have all Events been started?\r\n\r\n(in which case wireless "
                                 "scoring will be started)"),
                  MsgStyle::YesNo) != MsgResult::No;
}

// The event must both have a file number and have its files present; either alone is not enough.
bool IsWlDatabaseReady(qint64 eventKey) {
    return GetWlFileNo(eventKey) > 0 && WlDatabaseExists(eventKey);
}

bool OpenEventWlDatabase(qint64 eventKey, bool& opened) {
    opened = false;
    const QString suffix = GetActiveWlDbName(eventKey);
    if (suffix.isEmpty()) {
        return false;
    }
    // Another session's files, or none, are open. If opening fails, opened stays false along with
    // the result, so the caller must not close anything.
    if (suffix != gWlDatabaseSuffix) {
        opened = OpenScorerFiles(suffix);
        return opened;
    }
    return true;
}

void DeleteWlSection(qint64 eventKey) {
    const int section = GetWlSectionId(eventKey);
    bool opened = false;
    if (!IsWlDatabaseReady(eventKey) || !OpenEventWlDatabase(eventKey, opened)) {
        return;
    }
    // Counted once the event's session is open and before any row goes, so this event is still
    // included: 2 or more means that other sections remain.
    const size_t sections = GetWlSessionEventKeys().size();
    {
        // All the deletions form one transaction, and its block ends before the files are closed
        // or deleted below.
        WlSetUpTransaction transaction;
        ExecuteWlCommand(QStringLiteral("delete from [Events] where ID=?"), {section});
        if (sections > 0) {
            for (const char* table : {"PlayerNumbers", "ReceivedData", "RoundData"}) {
                ExecuteWlCommand(
                    QStringLiteral("delete from [%1] where [Section]=?").arg(QLatin1String(table)),
                    {section});
            }
            ExecuteWlCommand(QStringLiteral("delete from [Section] where [ID]=?"), {section});
            ExecuteWlCommand(QStringLiteral("delete from [Tables] where [Section]=?"), {section});
            // Results is cleared in these two families only, each when it is both enabled and
            // open; the Bridgemate file has its own list of tables below.
            for (int family : {int(BridgepadDb), int(SmartphoneDb)}) {
                if (Db::isOpen(family) &&
                    (family == BridgepadDb ? IsBridgePadsEnabled() : IsSmartphonesEnabled())) {
                    ExecuteCommand(QStringLiteral("delete from [Results] where [Section]=?"),
                                   family, true, {section});
                }
            }
            if (IsBridgematesEnabled()) {
                for (const char* table :
                     {"BiddingData", "IntermediateData", "PlayData", "Settings"}) {
                    ExecuteCommand(QStringLiteral("delete from [%1] where [Section]=?")
                                       .arg(QLatin1String(table)),
                                   BridgemateDb, true, {section});
                }
            }
        }
        transaction.commit();
    }
    if (sections > 1) {
        if (opened) {
            CloseWlDatabase();
        }
        return;
    }
    // The suffix is fetched while the session is still open, because the deletion needs it after
    // the close. Here the files are closed even if they were open before the call, and statements
    // still waiting for them are dropped, since there will be no file to run them on.
    const QString suffix = GetActiveWlDbName(eventKey);
    CloseWlDatabase();
    ClearPendingWlStatements();
    DeleteWlDatabaseFiles(suffix);
    if (const auto& close = GetEventHooks().closeControlPanel) {
        close();
    }
}
