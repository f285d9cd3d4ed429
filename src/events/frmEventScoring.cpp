// The event window's kind buttons and scoring settings: what each changes on the screen and,
// for a saved event, which column it writes.
#include "events/frmEvent.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/EventStore.h"
#include "events/EventHooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {
bool isEbu(const QString& union_) { return union_ == QLatin1String("EBU"); }

// Statements for the event's section in the scorer databases go through the wireless entry.
void sendToScorers(qint64 eventKey, const QString& sql, const SqlParams& params)
{
    // With no hook installed the statement is dropped and the caller is not told, so the screen
    // and the event's own columns must not depend on it having arrived.
    if (const auto& hook = GetEventHooks().wlStatement) {
        hook(eventKey, sql, params);
    }
}

// A stored value that is no number gives 0, and that 0 is then what the statements below look for
// as the section.
int sectionId(qint64 eventKey)
{
    return GetEventValue(eventKey, QStringLiteral("Bridgepad_section_id")).toInt();
}
}  // namespace

// IMPs, VPs and None are recognised by their text, so they may stand anywhere in the list. For any
// other entry the code is its position, so moving such an entry in the list changes the number
// stored for it. With nothing selected the result is -1, which is why InitScoring selects an entry
// before it asks.
int frmEvent::scoringCode() const
{
    const QString entry = cboScoring->currentText();
    if (entry == QLatin1String("IMPs")) {
        return kScoringImps;
    }
    if (entry == QLatin1String("VPs")) {
        return kScoringVps;
    }
    if (entry == QLatin1String("None")) {
        return kScoringNone;
    }
    return cboScoring->currentIndex();
}

void frmEvent::setScoreOmit(int value)
{
    // A value set by the window is no click of the spinner: it writes nothing by itself.
    const QSignalBlocker blocker(udScoreOmit);
    udScoreOmit->setValue(value);
}

// The label follows the exempt flag, not the menu: Teams passes false and true, which hides the
// menu but still shows the label. For other unions nothing is touched. Only the screen changes
// here; the column is written in mnuNGSEventExemptClick.
void frmEvent::SetNgsControls(bool menuShown, bool exempt)
{
    if (!isEbu(m_union)) {
        return;
    }
    mnuNGS->setVisible(menuShown);
    mnuNGSEventExempt->setChecked(exempt);
    lblNGSEventExempt->setVisible(exempt);
}

void frmEvent::optPairsClick()
{
    if (!dbFormLoaded) {
        return;
    }
    chkLeague->setChecked(false);
    chkLeague->setVisible(false);
    SetNgsControls(false, false);
    // With wireless ticked, the results-only box stays as chkUseWirelessClick left it, which is
    // hidden.
    if (!chkUseWireless->isChecked()) {
        chkResultsOnly->setVisible(true);
        InitScoring();
    }
    mnuShowTravellers->setVisible(false);
    mnuShowCrossImps->setVisible(false);
    LoadScoring(kScoringMatchPoints);
}

void frmEvent::optTeamsClick()
{
    if (!dbFormLoaded) {
        return;
    }
    chkLeague->setVisible(true);
    SetNgsControls(false, true);
    chkResultsOnly->setVisible(true);
    // Results-only has already loaded the None scoring, and loading IMPs here would replace it
    // while the box is still ticked.
    if (!chkResultsOnly->isChecked()) {
        LoadScoring(kScoringImps);
    }
    SetScoringOptions(false, true, false);
    mnuShowTravellers->setVisible(false);
    mnuShowCrossImps->setVisible(false);
}

void frmEvent::optTeamsTClick()
{
    if (!dbFormLoaded) {
        return;
    }
    chkLeague->setVisible(true);
    // This is the kind whose exemption the user can lift from the menu, so the menu is shown
    // together with the tick.
    SetNgsControls(true, true);
    // Results-only and this kind exclude each other: chkResultsOnlyClick disables this button
    // while its box is ticked.
    chkResultsOnly->setVisible(false);
    LoadScoring(kScoringImps);
    ShowWLTravellerMenus();
}

void frmEvent::optSwissTClick()
{
    if (!dbFormLoaded) {
        return;
    }
    chkLeague->setChecked(false);
    chkLeague->setVisible(false);
    SetNgsControls(false, true);
    chkResultsOnly->setVisible(true);
    if (!chkResultsOnly->isChecked()) {
        LoadScoring(kScoringVps);
    }
    SetScoringOptions(false, false, false);
    mnuShowTravellers->setVisible(false);
    mnuShowCrossImps->setVisible(false);
}

// A saved event only gets its fee position and columns updated, and the rest of the screen stays
// as it is. For an unsaved event nothing is stored, and the kind, results-only, NGS and traveller
// controls are brought into line with the tick instead.
void frmEvent::chkLeagueClick()
{
    if (!dbFormLoaded) {
        return;
    }
    const bool league = chkLeague->isChecked();
    // The number is both the position in the fee list and the value stored as P2P_charge_rate, so
    // the order of that list must not change without the stored values.
    const int position = league ? 4 : 1;
    if (isSaved()) {
        cboP2PFee->setCurrentIndex(position);
        UpdateEventSetting(gCurrentEventKey,
                           {{QStringLiteral("League"), league ? 1 : 0},
                            {QStringLiteral("P2P_charge_rate"), position}},
                           true);
        return;
    }
    if (league) {
        // Pairs and Swiss teams cannot be a league, so the choice moves on to a kind that can. An
        // event already set to optTeams keeps its kind.
        if (optPairs->isChecked() || optSwissT->isChecked()) {
            optTeamsT->setChecked(true);
        }
        chkResultsOnly->setChecked(false);
        cboP2PFee->setCurrentIndex(position);
        SetNgsControls(false, true);
        ShowWLTravellerMenus();
        // These two lines have to follow ShowWLTravellerMenus, which ticks Show Travellers for an
        // unsaved event. Called after them, it would undo the league's unticked state.
        mnuShowTravellers->setChecked(false);
        mnuShowCrossImps->setChecked(false);
    } else {
        cboP2PFee->setCurrentIndex(position);
        SetNgsControls(true, true);
        mnuShowTravellers->setChecked(true);
        mnuShowCrossImps->setChecked(false);
    }
}

// Works for unsaved events only. Ticking strips the window down to what a bare result needs;
// unticking loads the scoring that goes with the chosen kind and brings the scoring controls back.
void frmEvent::chkResultsOnlyClick()
{
    if (!dbFormLoaded || isSaved()) {
        return;
    }
    if (chkResultsOnly->isChecked()) {
        LoadScoring(kScoringNone);
        SetScoringOptions(false, false, false);
        // The button is about to be disabled, so the choice moves to Pairs first; otherwise a
        // disabled kind would remain the chosen one.
        if (optTeamsT->isChecked()) {
            optPairs->setChecked(true);
            chkLeague->setChecked(false);
        }
        optTeamsT->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{chkLeague, chkUseWireless, cmdCheckScores,
                                                          cmdMovement, cmdEnterScores}) {
            w->setVisible(false);
        }
        mnuWireless->setVisible(false);
        return;
    }
    optTeamsT->setEnabled(true);
    // The scoring is loaded afresh from the kind, because ticking the box replaced the earlier
    // list with None. Of the four kinds only the two teams kinds offer League and ranking by VPs.
    switch (chosenKind()) {
    case EventKind::Pairs:
        LoadScoring(kScoringMatchPoints);
        SetScoringOptions(false, false, false);
        break;
    case EventKind::Teams:
    case EventKind::TeamsT:
        chkLeague->setVisible(true);
        LoadScoring(kScoringImps);
        SetScoringOptions(false, true, false);
        break;
    case EventKind::SwissT:
        LoadScoring(kScoringVps);
        SetScoringOptions(false, false, false);
        break;
    }
    if (IsClubScoring()) {
        chkUseWireless->setVisible(true);
        mnuWireless->setVisible(false);
    }
    cmdMovement->setVisible(true);
    cmdEnterScores->setVisible(true);
}

void frmEvent::chkUseWirelessClick()
{
    if (!dbFormLoaded) {
        return;
    }
    const bool ticked = chkUseWireless->isChecked();
    if (ticked) {
        chkResultsOnly->setVisible(false);
        // Both kinds are disabled below while wireless is on, so a choice of either moves to Pairs
        // before that happens.
        if (optTeams->isChecked() || optSwissT->isChecked()) {
            optPairs->setChecked(true);
        }
    } else {
        // A league event never offers results-only, so unticking wireless brings the box back only
        // when League is off.
        chkResultsOnly->setVisible(!chkLeague->isChecked());
    }
    optTeams->setEnabled(!ticked);
    optSwissT->setEnabled(!ticked);
    mnuWireless->setVisible(ticked);
}

// Event_ovimps holds the text VPs or IMPs, not a number. The scale row appears with the tick, and
// unticking sets the scale back to its first entry.
void frmEvent::chkRankByVPsClick()
{
    if (!dbFormLoaded) {
        return;
    }
    const bool vps = chkRankByVPs->isChecked();
    SetScoringOptions(false, true, vps);
    if (isSaved()) {
        UpdateEventSetting(gCurrentEventKey,
                           {{QStringLiteral("Event_ovimps"),
                             vps ? QStringLiteral("VPs") : QStringLiteral("IMPs")}},
                           true);
    }
    if (!vps) {
        cboVPScale->setCurrentIndex(0);
    }
    // Set whichever way the tick went, and for unsaved events too.
    gWlRankingDirty = true;
}

void frmEvent::cboScoringClick()
{
    if (dbFormLoaded && !chkResultsOnly->isChecked() && chosenKind() != EventKind::SwissT) {
        InitScoring();
    }
}

// Applies the selected scoring entry: for a saved event it stores the code and passes it to the
// scorers, then it sets the omitted-scores and VP controls to match. It repeats the results-only
// and Swiss tests of cboScoringClick because optPairsClick calls it directly.
void frmEvent::InitScoring()
{
    if (cboScoring->currentIndex() < 0 && cboScoring->count() > 0) {
        // Selecting the first entry is only preparation, so its signals are held back and cannot
        // start a second run from inside this one.
        const QSignalBlocker blocker(cboScoring);
        cboScoring->setCurrentIndex(0);
    }
    if (chkResultsOnly->isChecked() || chosenKind() == EventKind::SwissT) {
        return;
    }
    const int code = scoringCode();
    if (isSaved()) {
        // An unchanged code ends the method here, before the options below are touched, so a saved
        // event's omitted-scores value is not recalculated when the same entry is picked again.
        if (code == GetEventValue(gCurrentEventKey, QStringLiteral("Scoring")).toInt()) {
            return;
        }
        UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("Scoring"), code}}, true);
        // The scorers count their types one higher than the event's column: an entry with code 1
        // is stored as 1 and sent as ScoringType 2.
        sendToScorers(gCurrentEventKey,
                      QStringLiteral("update [Section] set ScoringType=?  where [ID]=?"),
                      {code + 1, sectionId(gCurrentEventKey)});
    }
    if (cboScoring->currentText() == QLatin1String("Butler")) {
        SetScoringOptions(true, false, false);
        if (isSaved()) {
            // The default for a saved event depends on how many tables are in play. setScoreOmit
            // keeps the spinner quiet, so the value has to be stored explicitly afterwards. An
            // unsaved event has no tables to count and starts at 1.
            const int omitted = DefaultScoresOmitted(GetTablesInPlay(gCurrentEventKey, 0));
            setScoreOmit(omitted);
            UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("Scores_omitted"), omitted}},
                               true);
        } else {
            setScoreOmit(1);
        }
        return;
    }
    SetScoringOptions(false, cboScoring->currentText() == QLatin1String("IMPs"), false);
}

// When bSet is true the other two arguments are not looked at, and the rank-by-VPs tick and scale
// row stay as they were. Otherwise the scale row needs both remaining flags: bShowVPScale without
// bSetRankByVPs still hides it.
void frmEvent::SetScoringOptions(bool bSet, bool bSetRankByVPs, bool bShowVPScale)
{
    lblScoreOmit->setVisible(bSet);
    udScoreOmit->setVisible(bSet);
    if (bSet) {
        return;
    }
    chkRankByVPs->setVisible(bSetRankByVPs);
    MoveScoring(bSetRankByVPs && bShowVPScale);
}

void frmEvent::MoveScoring(bool bDown)
{
    // The rows below follow through the layout, so showing the row twice moves nothing twice.
    if (bDown == m_vpRowShown) {
        return;
    }
    // This flag stands for the state of the row, so the row must be shown or hidden only through
    // here. A direct setVisible elsewhere would leave the flag wrong, and the test above would
    // then skip a needed change.
    m_vpRowShown = bDown;
    lblVPScale->setVisible(bDown);
    cboVPScale->setVisible(bDown);
}

void frmEvent::cboVPScaleClick()
{
    if (!dbFormLoaded || !isSaved()) {
        return;
    }
    const int position = cboVPScale->currentIndex();
    // A column without a number reads as 0, so picking the first entry for such an event writes
    // nothing.
    if (position != GetEventValue(gCurrentEventKey, QStringLiteral("Event_vpscale")).toInt()) {
        UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("Event_vpscale"), position}}, true);
    }
}

// There is no dbFormLoaded test here, so code that fills the spinner has to use setScoreOmit; a
// plain setValue could write the column.
void frmEvent::udScoreOmitChange()
{
    if (isSaved()) {
        UpdateEventSetting(gCurrentEventKey,
                           {{QStringLiteral("Scores_omitted"), udScoreOmit->value()}}, true);
    }
}

// The items appear only when wireless, smartphones and optTeamsT all apply. The ticks are set even
// while the items are hidden: from the scorer settings for a saved event, or to travellers on and
// cross-IMPs off for an unsaved one.
void frmEvent::ShowWLTravellerMenus()
{
    const bool shown = chkUseWireless->isChecked() && IsSmartphonesEnabled() &&
                       optTeamsT->isChecked();
    mnuShowTravellers->setVisible(shown);
    mnuShowCrossImps->setVisible(shown);
    if (isSaved()) {
        SetShowCrossTravellers(gCurrentEventKey);
    } else {
        mnuShowTravellers->setChecked(true);
        mnuShowCrossImps->setChecked(false);
    }
}

void frmEvent::SetShowCrossTravellers(qint64 eventKey)
{
    if (eventKey <= 0 || !IsSmartphonesEnabled()) {
        return;
    }
    // Stays empty when the event has no scorer file number, when no hook is installed or when the
    // read brings nothing back. All three end in the same defaults below, travellers on and
    // cross-IMPs off.
    std::optional<std::pair<bool, bool>> settings;
    if (GetEventValue(eventKey, QStringLiteral("Bridgepad_file_no")).toInt() > 0) {
        if (const auto& read = GetEventHooks().readShowSettings) {
            settings = read(eventKey);
        }
    }
    mnuShowTravellers->setChecked(settings ? settings->first : true);
    mnuShowCrossImps->setChecked(settings ? settings->second : false);
}

void frmEvent::mnuShowCrossImpsClick()
{
    // The action has already flipped its tick.
    if (mnuShowCrossImps->isChecked()) {
        // Cross-IMPs are never shown without travellers, so ticking them ticks travellers too.
        // mnuShowTravellersClick keeps the same rule from the other side. Both correct the ticks
        // before sending, so the scorers get a consistent pair.
        mnuShowTravellers->setChecked(true);
    }
    SendShowSettings();
}

void frmEvent::mnuShowTravellersClick()
{
    if (!mnuShowTravellers->isChecked()) {
        mnuShowCrossImps->setChecked(false);
    }
    SendShowSettings();
}

// Sends the ticks as they stand, so callers must settle both first. The cross-IMPs tick travels
// twice, as ShowPercentage and as ScoringType 3 instead of 2. The Settings rows are found by
// [Section] and the Section row by [ID], with the same number.
void frmEvent::SendShowSettings()
{
    if (!isSaved()) {
        return;
    }
    const int section = sectionId(gCurrentEventKey);
    const bool crossImps = mnuShowCrossImps->isChecked();
    sendToScorers(gCurrentEventKey,
                  QStringLiteral("update [Settings] set ShowPercentage=?  where [Section]=?"),
                  {crossImps, section});
    sendToScorers(gCurrentEventKey,
                  QStringLiteral("update [Settings] set ShowResults=?  where [Section]=?"),
                  {mnuShowTravellers->isChecked(), section});
    sendToScorers(gCurrentEventKey,
                  QStringLiteral("update [Section] set ScoringType=?  where [ID]=?"),
                  {crossImps ? 3 : 2, section});
}
