/*
 * Starts, joins and stops wireless scoring for an event. StartWlScoring asks the user, then makes
 * new files for the enabled families or opens those of the running session, writes the event's
 * data into them and starts the server and control panel last. The file and section numbers stored
 * on the event tie it to its files, so both are cleared before a start and again when it is given
 * up. Between the helpers an empty suffix means that the start was given up. SendMovementToScorers
 * rewrites the rounds of a section that exists, or starts scoring when there is none.
 */
#include "wireless/WlSession.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "platform/Messages.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScorerPrograms.h"
#include "wireless/SeatsAndNames.h"
#include "wireless/SectionRows.h"
#include "wireless/SessionFiles.h"

namespace {
const QString kTwoLines = QStringLiteral("\r\n\r\n");

MsgResult askToStart() {
    if (IsParallelWirelessAllowed(gCurrentClubKey)) {
        return MsgBox(
            QStringLiteral("Start a new wireless scoring session?") + kTwoLines +
                QStringLiteral(
                    "The answer should be Yes if this is the first event in this session.") +
                kTwoLines + QStringLiteral("If a new wireless session has already been started ") +
                kTwoLines + QStringLiteral("and this is a parallel event, answer No."),
            MsgStyle::YesNoCancel);
    }
    // StartWlScoring takes No to mean joining a running session. Where parallel sessions are not
    // allowed, a No must therefore be turned into Cancel, or it would try to join.
    return MsgBox(QStringLiteral("Start wireless scoring?"), MsgStyle::YesNo) == MsgResult::Yes
               ? MsgResult::Yes
               : MsgResult::Cancel;
}

// New files for every enabled family, opened and with this computer registered; "" when the
// start had to be given up (the reason has been shown).
QString startNewSession(qint64 eventKey) {
    ClearWlEventIds(eventKey);
    if (gWlDatabaseOpen) {
        CloseWlDatabase();
    }
    PurgeOldFiles(gWlDatabaseFolder, QStringLiteral("*.bws"), 30);
    const QString suffix = AllocateWlDatabaseNo(eventKey);
    for (int family : EnabledWlFamilies()) {
        if (!CreateWlDatabase(family, suffix)) {
            // AllocateWlDatabaseNo has already put the new file number on the event, so it is
            // taken off again; the system's counter is not set back.
            ClearWlEventIds(eventKey);
            return QString();
        }
    }
    if (!OpenScorerFiles(suffix)) {
        CloseWlDatabase();
        ClearWlEventIds(eventKey);
        return QString();
    }
    AddWlClient();
    return suffix;
}

// The running session's files opened for the event; "" when they are gone.
QString joinSession(qint64 eventKey, bool& opened) {
    ClearWlEventIds(eventKey);
    if (!WlSessionFilesExist()) {
        MsgBox(QStringLiteral("You have done something wrong.") + kTwoLines +
               QStringLiteral("Please try again, carefully following instructions.") + kTwoLines +
               QStringLiteral("Press F1 for Help on wireless scoring.") + kTwoLines +
               QStringLiteral("(Wireless database file not found.)"));
        return QString();
    }
    // The event takes the system's current file number without advancing it, and so shares the
    // files of the session already running.
    UpdateEvent({{QStringLiteral("Bridgepad_file_no"),
                  GetSystemValue(QStringLiteral("Bridgepad_db_no")).toInt()}},
                eventKey);
    const QString suffix = GetActiveWlDbName(eventKey);
    if (!OpenEventWlDatabase(eventKey, opened)) {
        ClearWlEventIds(eventKey);
        return QString();
    }
    return suffix;
}

void warnAboutSitoutTable(qint64 eventKey) {
    if (!IsPairsEvent(eventKey)) {
        return;
    }
    const int table = FindSitoutTable(eventKey);
    // Zero means that the movement has no sitout table. With both families enabled, both messages
    // below appear.
    if (table == 0) {
        return;
    }
    if (IsBridgePadsEnabled()) {
        MsgBox(
            QStringLiteral("Be careful NOT to put a BridgePad on table %1.").arg(table) +
            kTwoLines +
            QStringLiteral(
                "After the event has started please enter the names of players at this table via "
                "Velloscribe."));
    }
    if (IsSmartphonesEnabled()) {
        MsgBox(QStringLiteral("Please put a Nimbalink on the sitout table %1.").arg(table) +
               kTwoLines +
               QStringLiteral("After the event has started ask players at this table ") +
               kTwoLines +
               QStringLiteral("to enter their names via Nimbalink and then return it afterwards."));
    }
}
}  // namespace

void StartWlScoring(qint64 eventKey) {
    // Read before joinSession or startNewSession sets the event's section to 0;
    // StartWlProgramsAndPanel needs the old value to choose between starting and restarting the
    // server.
    const int previousSection = GetWlSectionId(eventKey);
    if (WlDatabaseExists(eventKey) && previousSection != 0) {
        return;
    }
    if (EnabledWlFamilies().empty()) {
        MsgBox(QStringLiteral("No wireless scorers are enabled for this club.") + kTwoLines +
                   QStringLiteral(
                       "Choose BridgePads, BridgeMates or Nimbalinks in the club window first."),
               MsgStyle::OkOnly | MsgStyle::Exclamation);
        return;
    }
    const MsgResult answer = askToStart();
    if (answer == MsgResult::Cancel) {
        return;
    }
    const bool joining = answer == MsgResult::No;
    // Stays true for a new session, whose files startNewSession has just opened. When joining,
    // OpenEventWlDatabase receives the flag, which then decides whether the files are closed after
    // the writing.
    bool opened = true;
    const QString suffix = joining ? joinSession(eventKey, opened) : startNewSession(eventKey);
    if (suffix.isEmpty()) {
        return;
    }
    WriteWlSessionData(eventKey, GetWlClientId(), joining);
    if (opened) {
        CloseWlDatabase();
    }
    StartWlProgramsAndPanel(gCurrentClubKey, previousSection, suffix);
}

int WriteWlSessionData(qint64 eventKey, int clientId, bool joining) {
    int sectionId = 0;
    {
        // The section comes first because the later steps need its number. The inner block ends
        // the transaction before the message boxes below, so it is not held open while the user
        // reads them.
        WlSetUpTransaction transaction;
        sectionId = WriteSection(eventKey, 0);
        WriteWlSettings(eventKey, sectionId);
        WriteWlRoundData(eventKey, sectionId);
        WriteWlTables(eventKey, clientId, sectionId, 0);
        // The names and the player database are loaded without an event or section: they serve the
        // whole session, so a joining event does not load them again.
        if (!joining) {
            LoadWlPlayerNames();
        }
        if (!joining && IsSmartphonesEnabled()) {
            LoadBMPlayerDB();
        }
        LoadWlPlayerNumbers(eventKey, sectionId);
        LoadWlEvents(eventKey, sectionId);
        transaction.commit();
    }
    warnAboutSitoutTable(eventKey);
    if (GetEventValue(eventKey, QStringLiteral("Event_qual")) == QLatin1String("TeamsT")) {
        MsgBox(QStringLiteral("Player Numbers must be entered at the table") + kTwoLines +
                   QStringLiteral("where the team members start playing."),
               MsgStyle::OkOnly | MsgStyle::Exclamation);
    }
    return sectionId;
}

QString AllocateWlDatabaseNo(qint64 eventKey) {
    const int last = GetSystemValue(QStringLiteral("Bridgepad_db_no")).toInt();
    // With 41 stored, 42 is written, read back and put on the event, so the next new session gets
    // 43.
    UpdateSystem({{QStringLiteral("Bridgepad_db_no"), last + 1}});
    const int number = GetSystemValue(QStringLiteral("Bridgepad_db_no")).toInt();
    UpdateEvent({{QStringLiteral("Bridgepad_file_no"), number}}, eventKey);
    return GetActiveWlDbName(eventKey);
}

bool CreateWlDatabase(int family, const QString& suffix) {
    // The family's program has to be stopped before its file is made; if it will not stop, no file
    // is attempted.
    if (!StopWlProgram(GetScorerFamily(family).program)) {
        return false;
    }
    QString reason;
    if (MakeWlDatabaseFile(family, suffix, &reason)) {
        return true;
    }
    ReportError(QStringLiteral("CreateWlDatabase"), AppError{reason, 0});
    return false;
}

void ClearWlEventIds(qint64 eventKey) {
    // An event with neither number set costs no write, so the call can be repeated freely, as
    // startNewSession does when it fails.
    if (GetWlFileNo(eventKey) > 0 || GetWlSectionId(eventKey) > 0) {
        UpdateEvent({{QStringLiteral("Bridgepad_section_id"), 0},
                     {QStringLiteral("Bridgepad_file_no"), 0},
                     {QStringLiteral("Bridgepad_recdata_id"), 0},
                     {QStringLiteral("Bridgemates_recdata_id"), 0},
                     {QStringLiteral("Smartphones_recdata_id"), 0}},
                    eventKey);
    }
}

void StartWlProgramsAndPanel(qint64 clubKey, int previousSectionId, const QString& suffix) {
    // Without the confirmation neither server nor panel is started, but the event's data is
    // already in the files, and a further event can still join them.
    if (IsParallelWirelessAllowed(clubKey) && !ConfirmAllEventsStarted()) {
        return;
    }
    // An old section number shows that this event was sent to the scorers before, so the server is
    // restarted with the new suffix.
    if (previousSectionId != 0) {
        RestartWlServer(suffix);
    } else {
        StartWlServer(suffix);
    }
    ShowWlControlPanel();
}

// The result tells the caller whether to go on, not whether scoring has stopped: answering No
// leaves the programs running and still returns true. Only Cancel gives false, and it is the
// default button, so a hasty Enter changes nothing.
bool StopWlScoring() {
    if (!IsWlProgramRunning()) {
        return true;
    }
    const MsgResult answer =
        MsgBox(QStringLiteral("Stop wireless scoring?"),
               MsgStyle::YesNoCancel | MsgStyle::Question | MsgStyle::DefaultButton3);
    if (answer == MsgResult::Yes) {
        for (int family : EnabledWlFamilies()) {
            StopWlProgram(GetScorerFamily(family).program);
        }
        WriteLog(QStringLiteral(" Velloscribe stop wireless frmEvent"));
        return true;
    }
    if (answer == MsgResult::Cancel) {
        WriteLog(QStringLiteral(" Velloscribe cancel stop wireless frmEvent"));
        return false;
    }
    WriteLog(QStringLiteral(" Velloscribe exit but don't stop wireless frmEvent"));
    return true;
}

bool SendMovementToScorers(qint64 eventKey) {
    const int section = GetWlSectionId(eventKey);
    if (!WlDatabaseExists(eventKey) || section <= 0) {
        StartWlScoring(eventKey);
        return GetWlSectionId(eventKey) > 0;
    }
    bool opened = false;
    if (!OpenEventWlDatabase(eventKey, opened)) {
        return false;
    }
    // The event keeps its section number here; no new section is written, unlike in
    // WriteWlSessionData.
    RewriteWlRoundData(eventKey, GetWlClientId(), section, GetBpMaxRound(section));
    if (opened) {
        CloseWlDatabase();
    }
    return true;
}
