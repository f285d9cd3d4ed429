// Saving a new event, locking what may no longer change, and the buttons that lead from the
// event window to the rest of the program, with Exit and the close box.
#include "events/frmEvent.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "events/EventHandRecordsFile.h"
#include "events/EventHooks.h"
#include "events/EventRangeCheck.h"
#include "events/frmScorer.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {
// Stores a new event, locks what is then fixed, and leads to the other windows. The buttons call
// hooks, which are tested for being set before each call, and most hide this window just before
// the next one opens. A successful insert puts the new key in gCurrentEventKey, on which the later
// steps depend. There are two ways out: cmdExitClick saves, clears the key and closes this window,
// while the close box ends the program through closeEvent. Both first ask stopWlScoring, which can
// refuse.
const EventHooks& hooks() { return GetEventHooks(); }

// An unset hook counts as a closed panel, so callers need no check of their own.
bool controlPanelOpen() { return hooks().isControlPanelOpen && hooks().isControlPanelOpen(); }

QString suspendedMessage()
{
    return QStringLiteral("Wireless result retrieval suspended.\r\n\r\nIt will be resumed after "
                          "300 seconds of inactivity\r\n\r\nor when Exit clicked.");
}
}  // namespace

// Collects the controls into one record for AddEvent. A list with nothing selected reports -1,
// which std::max turns into 0 for the colour, VP scale, scoring and charge fields.
NewEventSettings frmEvent::CurrentSettings() const
{
    NewEventSettings s;
    s.name = txtDescription->text();
    s.date = pickerDate();
    s.mpScale = cboMPScale->currentIndex();
    s.mpColour = std::max(0, cboMPColour->currentIndex());
    s.kind = chosenKind();
    s.rankByVPs = chkRankByVPs->isChecked();
    s.vpScale = std::max(0, cboVPScale->currentIndex());
    s.pairsScoring = std::max(0, cboScoring->currentIndex());
    s.scoresOmitted = udScoreOmit->value();
    s.useWireless = chkUseWireless->isChecked();
    s.chargeRate = std::max(0, cboP2PFee->currentIndex());
    s.ngsExempt = mnuNGSEventExempt->isChecked();
    s.resultsOnly = chkResultsOnly->isChecked();
    s.league = chkLeague->isChecked();
    s.masterFactor = txtMasterFactor->text();
    s.restricted = chkRestricted->isChecked();
    return s;
}

void frmEvent::cmdInsertClick()
{
    // An event that already has a row is not inserted again, and invalid data stops the save
    // before anything is written.
    if (isSaved() || !IsEventDataValid()) {
        return;
    }
    if (IsClubScoringForNewEvent()) {
        chkUseWireless->setChecked(false);
    }
    const std::optional<qint64> key = AddEvent(CurrentSettings());
    if (!key) {
        // Nothing was stored: the window stays a new event so that Save can be tried again.
        return;
    }
    // Set before the calls below, since DisableControls, EnableHookedControls and
    // ShowHandRecordsFile all work from the current key.
    gCurrentEventKey = *key;
    m_nameEdited = m_dateEdited = m_factorEdited = false;
    mnuHandicap->setVisible(optPairs->isChecked() && !chkResultsOnly->isChecked());
    dbReloadList = true;
    DisableControls();
    EnableHookedControls();
    ShowHandRecordsFile();
}

// Reads the ticks and buttons as they stand, so the controls must already show the event. The
// settings it locks are not unlocked by this method.
void frmEvent::DisableControls()
{
    if (chkUseWireless->isChecked() &&
        (GetClubValue(gCurrentClubKey, QStringLiteral("Allow_validation")).toInt() == 1 ||
         GetClubValue(gCurrentClubKey, QStringLiteral("View_hand_records")).toInt() == 1)) {
        cmdLoadHandRecords->setVisible(true);
        // The colour tells whether the event has a hand-record path: green (#00ff00) if one is
        // stored, red (#ff0000) if not. It does not say whether the file can be read.
        const bool hasFile = !EventHandRecordsFile(gCurrentEventKey).path.isEmpty();
        cmdLoadHandRecords->setStyleSheet(QStringLiteral("background-color: %1")
                                              .arg(hasFile ? QStringLiteral("#00ff00")
                                                           : QStringLiteral("#ff0000")));
    }
    // The movement button is hidden for Teams and SwissT, and for results-only events of whatever
    // kind, which lose the score entry button as well.
    if (optTeams->isChecked() || optSwissT->isChecked()) {
        cmdMovement->setVisible(false);
    }
    if (chkResultsOnly->isChecked()) {
        cmdMovement->setVisible(false);
        cmdEnterScores->setVisible(false);
    }
    mnuAllowParallel->setEnabled(false);
    chkUseWireless->setEnabled(false);
    cmdInsert->setVisible(false);
    chkResultsOnly->setEnabled(false);
    fraEventQual->setEnabled(false);
    DisenableBridgePads();
}

// Works out whether the event is ready for wireless scoring. With no tables it is not ready, and
// the device ids left in the row are reset; with tables it is ready if wireless is ticked.
void frmEvent::DisenableBridgePads()
{
    if (IsMovementDefined(gCurrentEventKey)) {
        chkLeague->setEnabled(false);
    }
    if (GetEventValue(gCurrentEventKey, QStringLiteral("No_of_tables")).toInt() <= 0) {
        bWirelessReady = false;
        // Writes when one of these two ids is set, so opening an event that has neither costs no
        // update.
        if (GetEventValue(gCurrentEventKey, QStringLiteral("Bridgepad_section_id")).toInt() > 0 ||
            GetEventValue(gCurrentEventKey, QStringLiteral("Bridgepad_file_no")).toInt() > 0) {
            UpdateEventSetting(gCurrentEventKey,
                               {{QStringLiteral("Bridgepad_section_id"), 0},
                                {QStringLiteral("Bridgepad_file_no"), 0},
                                {QStringLiteral("Bridgepad_recdata_id"), 0},
                                {QStringLiteral("Bridgemates_recdata_id"), 0},
                                {QStringLiteral("Smartphones_recdata_id"), 0}},
                               false);
        }
        return;
    }
    ShowCheckScores();
    bWirelessReady = chkUseWireless->isChecked();
}

void frmEvent::StartWireless(qint64 eventKey)
{
    // All three conditions must hold: wireless ticked, tables defined as noted in bWirelessReady,
    // and a real event key. Otherwise the call does nothing.
    if (!chkUseWireless->isChecked() || !bWirelessReady || eventKey <= 0) {
        return;
    }
    if (hooks().startWireless) {
        hooks().startWireless(this, eventKey);
    }
}

// Writes the handler's name and the event's description to the log, and does so while the control
// panel is open.
void frmEvent::logPanelLine(const QString& handler)
{
    if (controlPanelOpen()) {
        WriteLog(QStringLiteral(" ") + handler + QStringLiteral(", Event Name=") +
                 GetEventValue(gCurrentEventKey, QStringLiteral("Description")));
    }
}

void frmEvent::cmdMovementClick()
{
    if (isSaved() && hooks().showMovement) {
        hooks().showMovement(this);
    }
}

// Finds out first whether the event has any pairs or teams. If it has none, a wireless Pairs or
// TeamsT event stops there, and the others go on if playersEnquiry is set and answers true.
void frmEvent::cmdPlayersClick()
{
    if (!isSaved()) {
        return;
    }
    logPanelLine(QStringLiteral("cmdPlayers_Click"));
    const EventKind kind = chosenKind();
    const bool wireless = chkUseWireless->isChecked();
    bool nothingYet = false;
    // Pairs are counted from the loaded players; the team kinds are judged by tables in play,
    // where zero or less means there is nothing yet.
    if (kind == EventKind::Pairs) {
        nothingYet = LoadEventPlayers(gCurrentEventKey, 0,
                                      GetEventValue(gCurrentEventKey, QStringLiteral("Winners")))
                         .empty();
    } else {
        nothingYet = GetTablesInPlay(gCurrentEventKey, 0) <= 0;
    }
    if (nothingYet && wireless && (kind == EventKind::Pairs || kind == EventKind::TeamsT)) {
        return;  // their pairs or teams come from defining the movement
    }
    if (nothingYet) {
        if (!hooks().playersEnquiry || !hooks().playersEnquiry(this)) {
            return;
        }
    }
    if (hooks().showPlayers) {
        // Hidden inside the test of the hook, so the window does not disappear when there is
        // nothing to take its place.
        setVisible(false);
        hooks().showPlayers(this);
    }
}

// Checks the stored event's range, gives the panel notice, turns the pads off, and then requires
// players or teams and a board or round count before opening score entry.
void frmEvent::cmdEnterScoresClick()
{
    if (!isSaved() || !CheckStoredEventInRange(gCurrentEventKey)) {
        return;
    }
    // A notice and not a refusal: after the message the method carries on to score entry.
    if (controlPanelOpen()) {
        logPanelLine(QStringLiteral("cmdEnterScores_Click"));
        MsgBox(suspendedMessage(), MsgStyle::OkOnly | MsgStyle::Critical);
    }
    if (hooks().bridgePadsOff) {
        hooks().bridgePadsOff(gCurrentEventKey);
    }
    const EventKind kind = chosenKind();
    bool exists = false;
    // Starts at 1 because the Teams case has no count of its own. Teams thus passes the zero test
    // below, while a Pairs event with 0 boards has to go through boardCountEnquiry.
    int count = 1;
    switch (kind) {
    case EventKind::Pairs:
        exists = !LoadEventPlayers(gCurrentEventKey, 0,
                                   GetEventValue(gCurrentEventKey, QStringLiteral("Winners")))
                      .empty();
        count = GetNoOfBoards(gCurrentEventKey, 0);
        break;
    case EventKind::TeamsT:
        exists = !GetTeams(gCurrentEventKey, 0).empty();
        count = GetNoOfBoards(gCurrentEventKey, 0);
        break;
    case EventKind::SwissT:
        exists = !GetTeams(gCurrentEventKey, 0).empty();
        // SwissT is measured in rounds, where Pairs and TeamsT are measured in boards.
        count = GetNoOfRounds(gCurrentEventKey);
        break;
    case EventKind::Teams:
        exists = !GetTeams(gCurrentEventKey, 0).empty();
        break;
    }
    // Returns without a message, and by now the pads have already been turned off.
    if (!exists) {
        return;
    }
    // A zero count is no dead end: score entry still opens if the enquiry hook is set and returns
    // true.
    if (count == 0 && (!hooks().boardCountEnquiry || !hooks().boardCountEnquiry(this))) {
        return;
    }
    if (hooks().showScoreEntry) {
        setVisible(false);
        hooks().showScoreEntry(this, kind);
    }
}

// Follows the pattern of cmdEnterScoresClick, with the same range check and panel notice, but
// opens the results without asking for players or boards first.
void frmEvent::cmdScoreAndDisplayClick()
{
    if (!isSaved() || !CheckStoredEventInRange(gCurrentEventKey)) {
        return;
    }
    if (controlPanelOpen()) {
        WriteLog(QStringLiteral(" cmdScoreAndDisplay_Click, EventName=") +
                 GetEventValue(gCurrentEventKey, QStringLiteral("Description")));
        MsgBox(suspendedMessage(), MsgStyle::OkOnly | MsgStyle::Critical);
    }
    if (hooks().bridgePadsDisable) {
        hooks().bridgePadsDisable();
    }
    if (hooks().showResults) {
        setVisible(false);
        hooks().showResults(this);
    }
}

void frmEvent::cmdCheckScoresClick()
{
    if (!isSaved()) {
        return;
    }
    // The check for missing matching scores applies to TeamsT. Its message does not end the
    // method; the question about polarity follows in either case.
    if (optTeamsT->isChecked() && hooks().checkTravellerPairs) {
        const auto check = hooks().checkTravellerPairs(gCurrentEventKey);
        if (check.count > 0) {
            MsgBox(QString::number(check.count) +
                   QStringLiteral(" matching score(s) missing, see board ") +
                   QString::number(check.board) + QStringLiteral(", ") + check.description);
        }
    }
    if (MsgBox(QStringLiteral("Do you wish to find scores potentially \r\nentered with wrong "
                              "polarity?"),
               MsgStyle::YesNo) != MsgResult::Yes ||
        !hooks().findOppositeDeclarers) {
        return;
    }
    // An empty answer means nothing was found; otherwise the text is shown as the list of boards.
    const QString boards = hooks().findOppositeDeclarers(gCurrentEventKey);
    MsgBox(boards.isEmpty() ? QStringLiteral("No unusual scores found.")
                            : QStringLiteral("Check the following boards:\r\n") + boards);
}

void frmEvent::mnuHandicapClick()
{
    if (isSaved() && hooks().showHandicaps) {
        setVisible(false);
        hooks().showHandicaps(this);
    }
}

void frmEvent::mnuSuspiciousScoresClick() {
    if (isSaved() && hooks().showSuspiciousScores) {
        setVisible(false);
        hooks().showSuspiciousScores(this);
    }
}

void frmEvent::mnuFinishSessionClick() {
    // The window stays while the first question is asked; the window opened takes its place.
    if (isSaved() && hooks().showFinishSession) {
        hooks().showFinishSession(this);
    }
}

// This command and the corrections one leave the window visible when they call their hooks, unlike
// the handicap and suspicious-score commands.
void frmEvent::mnuSendAgainClick() {
    if (isSaved() && hooks().showSendAgain) {
        hooks().showSendAgain(this);
    }
}

void frmEvent::mnuCorrectionsClick() {
    if (isSaved() && hooks().showCorrections) {
        hooks().showCorrections(this);
    }
}

// The order matters: wireless scoring must agree to stop, the data is saved while the key still
// names the event, and the comparison that may reload the list also needs that key before it is
// set to 0.
void frmEvent::cmdExitClick()
{
    if (hooks().stopWlScoring && !hooks().stopWlScoring()) {
        return;
    }
    SaveEventData();
    dbExit = true;
    if (gCurrentEventKey > 0) {
        // Example: the flag was 0 at load and is 1 now, so the values differ and the list is
        // reloaded. If both are 1, the list is reloaded only when dbReloadList is set.
        const bool changed =
            GetEventValue(gCurrentEventKey, QStringLiteral("Data_changed")).toInt() == 1;
        if ((dbReloadList || changed != bDataChanged) && m_eventList) {
            m_eventList->LoadEvents();
        }
    }
    gCurrentEventKey = 0;
    WriteLog(QStringLiteral(" Velloscribe cmdExit frmEvent"));
    if (controlPanelOpen() && hooks().closeControlPanel) {
        hooks().closeControlPanel();
    }
    // Must be set before close(), which calls closeEvent at once; without it, leaving by Exit
    // would take the path that ends the program.
    m_exitClosing = true;
    // A window left before its first moment passed must not go on to start wireless scoring for
    // whatever event is current by then.
    timThings.stop();
    close();
}

void frmEvent::closeEvent(QCloseEvent* event)
{
    if (m_exitClosing) {
        WorkForm::closeEvent(event);
        return;
    }
    // The close box ends the program, unless the user keeps wireless scoring undecided.
    if (hooks().stopWlScoring && !hooks().stopWlScoring()) {
        event->ignore();
        return;
    }
    WriteLog(QStringLiteral(" Velloscribe frmEvent close form - Form_Unload"));
    event->accept();
    EndProgram();
}

void frmEvent::keyPressEvent(QKeyEvent* event)
{
    // Escape is the window's Cancel key, which is Save.
    if (event->key() == Qt::Key_Escape && !cmdInsert->isHidden()) {
        cmdInsert->click();
        return;
    }
    WorkForm::keyPressEvent(event);
}
