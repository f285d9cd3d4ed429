// Loading the event window: the layout for the club's national body, its lists, and the
// controls filled from a saved event.
#include "events/frmEvent.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "events/EventHooks.h"
#include "events/EventLists.h"
#include "core/ConstantTables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {
// Fills the event window from the club and the event row. FormLoad reads the national body, lays
// out the rows, fills the lists and then either sets defaults for a new event or calls
// InitEventForm for a saved one. The lists have to be filled before positions are chosen, because
// a position outside a list selects nothing. The charge list comes late, since it depends on the
// date in the picker. The edit marks are cleared at the end, after which dbFormLoaded is set and
// the timer started.
void fill(QComboBox* list, const QStringList& entries)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
}

// A stored position that the list lacks clears the selection instead of picking a neighbour: in a
// list of 3, position 2 selects the last entry, while 3 or -1 selects none. Unlike fill, it does
// not block the list's signals; a caller that needs silence holds its own blocker.
void choose(QComboBox* list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// Changes one colour in a copy of the label's palette and sets it back, so the other colours stay
// as they were.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
}  // namespace

QDate frmEvent::pickerDate() const { return ctlEventDate->date(); }

EventKind frmEvent::chosenKind() const
{
    // The buttons are tested in turn and Pairs is what remains, so the caller gets a kind even if
    // no button is checked.
    if (optTeams->isChecked()) {
        return EventKind::Teams;
    }
    if (optTeamsT->isChecked()) {
        return EventKind::TeamsT;
    }
    if (optSwissT->isChecked()) {
        return EventKind::SwissT;
    }
    return EventKind::Pairs;
}

// A control whose window or service is not in the program yet is disabled, not silent; so are
// the buttons that lead to the event's other windows until the event is saved.
void frmEvent::EnableHookedControls()
{
    // Depends on isSaved, so it has to be called again when a new event gets its key;
    // cmdInsertClick does that.
    const EventHooks& hooks = GetEventHooks();
    const bool saved = isSaved();
    cmdMovement->setEnabled(saved && bool(hooks.showMovement));
    cmdPlayers->setEnabled(saved && bool(hooks.showPlayers));
    cmdEnterScores->setEnabled(saved && bool(hooks.showScoreEntry));
    cmdScoreAndDisplay->setEnabled(saved && bool(hooks.showResults));
    cmdLoadHandRecords->setEnabled(bool(hooks.showHandRecords));
    mnuHandRecords->setEnabled(bool(hooks.showHandRecords));
    mnuHandicap->setEnabled(bool(hooks.showHandicaps));
    // Here visibility follows the event being saved and enabling follows the hook, so a saved
    // event shows the command greyed when nothing is attached to it.
    mnuSuspiciousScores->setVisible(saved);
    mnuSuspiciousScores->setEnabled(bool(hooks.showSuspiciousScores));
    mnuFinishSession->setVisible(saved);
    mnuFinishSession->setEnabled(bool(hooks.showFinishSession));
    mnuSendAgain->setVisible(saved);
    mnuSendAgain->setEnabled(bool(hooks.showSendAgain));
    mnuCorrections->setVisible(saved);
    mnuCorrections->setEnabled(bool(hooks.showCorrections));
}

// The order matters: the national body is read before LayoutForUnion and the lists that use it,
// and the lists are filled before the event's positions are chosen from them.
void frmEvent::FormLoad()
{
    dbFormLoaded = false;
    lblVPScale->setVisible(false);
    cboVPScale->setVisible(false);
    chkRankByVPs->setVisible(false);
    lblScoreOmit->setVisible(false);
    udScoreOmit->setVisible(false);
    fill(cboVPScale, VpScaleNames());
    cboVPScale->setCurrentIndex(0);

    m_union = GetClubUnion(gCurrentClubKey);
    m_unionId = HasClubUnionId(gCurrentClubKey);
    mnuNGS->setVisible(false);
    lblNGSEventExempt->setVisible(false);
    const bool ebuWithId = m_union == QLatin1String("EBU") && m_unionId;
    // In the other case the text takes the window's background colour, so even when the label is
    // made visible its words blend into the window.
    setTextColour(lblNGSEventExempt, ebuWithId ? Qt::red : palette().color(QPalette::Window));

    cmdInsert->setStyleSheet(QStringLiteral("background-color: #ff0000"));
    EnableHookedControls();
    chkLeague->setVisible(false);
    cmdLoadHandRecords->setVisible(false);
    cmdCheckScores->setVisible(false);
    LayoutForUnion();
    fill(cboMPColour, MpColourNames(m_union));
    cboMPColour->setCurrentIndex(0);
    fill(cboMPScale, MpScaleNames(m_union));
    cboMPScale->setCurrentIndex(0);
    // The starting position for a new event's charge, 10 for the SBU and 1 elsewhere. A saved
    // event replaces it with its stored rate, and a list with a fixed position ignores both.
    int chargePosition = m_union == QLatin1String("SBU") ? 10 : 1;

    // Gives the scoring list a valid content before any event is read; InitEventForm loads it
    // again to suit a saved event.
    LoadScoring(kScoringMatchPoints);
    bWirelessReady = false;
    const bool clubScoring = IsClubScoring();
    mnuWireless->setVisible(clubScoring);
    chkUseWireless->setVisible(clubScoring);

    if (gCurrentEventKey <= 0) {
        ShowHandRecordsFile();
        mnuHandicap->setVisible(false);
        cmdInsert->setVisible(true);
        fraEventQual->setEnabled(true);
        // A missing or non-numeric Last_mp_scale converts to 0 and so selects the first scale.
        // LayoutForUnion has already set m_lastScaleCleared by now.
        choose(cboMPScale,
               m_lastScaleCleared
                   ? 0
                   : GetClubValue(gCurrentClubKey, QStringLiteral("Last_mp_scale")).toInt());
        cboMPColour->setCurrentIndex(0);
        ctlEventDate->setDate(Today());
        if (clubScoring) {
            chkUseWireless->setChecked(true);
            chkResultsOnly->setVisible(false);
            // Where club scoring is on, a new event cannot be of the Teams or SwissT kind.
            optTeams->setEnabled(false);
            optSwissT->setEnabled(false);
            mnuAllowParallel->setEnabled(true);
            mnuAllowParallel->setChecked(
                GetClubValue(gCurrentClubKey, QStringLiteral("BP_allow_parallel")).toInt() == 1);
        } else {
            optTeams->setEnabled(true);
            optSwissT->setEnabled(true);
        }
    } else {
        mnuHandicap->setVisible(IsPairsEvent(gCurrentEventKey) &&
                                !IsResultsOnly(gCurrentEventKey));
        // Done before InitEventForm reads the row, so that an event other than Pairs with Scoring
        // 0 is loaded as Imps and not with the zero it was stored with.
        if (!IsPairsEvent(gCurrentEventKey) &&
            GetEventValue(gCurrentEventKey, QStringLiteral("Scoring")).toInt() == 0) {
            UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("Scoring"), kScoringImps}},
                               true);
        }
        chargePosition = InitEventForm(gCurrentEventKey);
        ShowCheckScores();
    }
    ShowWLTravellerMenus();
    mnuHandRecords->setVisible(chkUseWireless->isChecked() && IsSmartphonesEnabled());
    // Comes after both branches because the charge list is chosen by the picker's date, which they
    // have set by now, and because chargePosition is final here.
    FillChargeList(chargePosition);

    dbReloadList = false;
    dbExit = false;
    dbEventDataChanged = false;
    // Cleared after the controls have been filled, so that setting them from code does not count
    // as an edit by the user.
    m_nameEdited = m_dateEdited = m_factorEdited = false;
    // A new event has no row to read, so the flag keeps its earlier value.
    if (gCurrentEventKey > 0) {
        bDataChanged = GetEventValue(gCurrentEventKey, QStringLiteral("Data_changed")).toInt() == 1;
    }
    dbFormLoaded = true;
    timThings.start();
}

void frmEvent::LayoutForUnion()
{
    // Decides all the row flags first and applies them together at the end. A body named in no
    // branch gets no charge or factor row, and its colour list is shown when the club has a
    // number. The ABF, for example, shows the factor field and the restricted tick but no colour
    // list, with or without a number.
    const bool withId = m_unionId;
    bool chargeRow = false;
    const bool scale = IsMpScaleOffered(m_union, withId);
    bool colour = withId;
    bool factorRow = false;
    if (m_union == QLatin1String("EBU") && withId) {
        chargeRow = true;
    } else if (m_union == QLatin1String("SBU") && withId) {
        chargeRow = true;
        lblP2PFee->setText(QStringLiteral("SBU Event Id"));
    } else if (m_union == QLatin1String("NIBU") || m_union == QLatin1String("NZB")) {
        colour = false;
    } else if (m_union == QLatin1String("ABF")) {
        colour = false;
        factorRow = true;
    }
    // Not written back here: opening the window must not wait on a synced write, and saving a
    // new event records the scale it took.
    m_lastScaleCleared = m_union != QLatin1String("CBAI") && !scale;
    lblP2PFee->setVisible(chargeRow);
    cboP2PFee->setVisible(chargeRow);
    lblMPScale->setVisible(scale);
    cboMPScale->setVisible(scale);
    cboMPColour->setVisible(colour);
    lblMasterFactor->setVisible(factorRow);
    txtMasterFactor->setVisible(factorRow);
    chkRestricted->setVisible(factorRow);
}

// Rebuilds the charge entries for the picker's date. The position asked for is used unless the
// list fixes its own, which m_chargeFixed then records.
void frmEvent::FillChargeList(int position)
{
    const auto& hooks = GetEventHooks();
    // The hook is called for the SBU and when it is set; in the other cases an empty list of types
    // is passed on.
    const QStringList sbuTypes =
        m_union == QLatin1String("SBU") && hooks.sbuEventTypes ? hooks.sbuEventTypes()
                                                               : QStringList();
    const ChargeList list = ChargeListFor(
        m_union, UsesExemptStandardCharges(GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"))),
        pickerDate(), sbuTypes);
    m_chargeFixed = list.fixedPosition;
    fill(cboP2PFee, list.entries);
    // The blocker inside fill ended when fill returned, so a second one keeps the selection below
    // from looking like a choice by the user.
    const QSignalBlocker blocker(cboP2PFee);
    choose(cboP2PFee, list.fixedPosition ? list.defaultPosition : position);
}

// Copies a saved row into the controls and returns its charge rate for FillChargeList, which the
// caller runs later. The kind, wireless and results-only controls must be set before
// DisableControls near the end, because that method reads them back to decide what to hide.
int frmEvent::InitEventForm(qint64 eventKey)
{
    const EventRecord event = GetEvent(eventKey);
    const QString qual = GetEventValue(eventKey, QStringLiteral("Event_qual")).trimmed();
    const bool wireless = GetEventValue(eventKey, QStringLiteral("Use_wireless")).toInt() == 1;
    const QString ovimps = GetEventValue(eventKey, QStringLiteral("Event_ovimps")).trimmed();

    txtDescription->setText(event.Description);
    // Keeps the ten characters of the yyyy-MM-dd form, so a time stored after the date does not
    // spoil the parsing.
    ctlEventDate->setDate(QDate::fromString(event.Event_Date.left(10), Qt::ISODate));
    choose(cboMPScale, event.MP_scale);
    choose(cboMPColour, event.MP_colour);

    const EventKind kind = EventKindOf(qual);
    switch (kind) {
    case EventKind::Pairs: optPairs->setChecked(true); break;
    case EventKind::Teams: optTeams->setChecked(true); chkLeague->setVisible(true); break;
    case EventKind::TeamsT: optTeamsT->setChecked(true); chkLeague->setVisible(true); break;
    case EventKind::SwissT: optSwissT->setChecked(true); break;
    }
    chkUseWireless->setChecked(wireless);
    const bool league = event.League == 1;
    mnuNGS->setVisible(kind == EventKind::TeamsT && !league && m_union == QLatin1String("EBU"));
    if (event.NGS_event_exempt == 1) {
        mnuNGSEventExempt->setChecked(true);
        // A Pairs event shows the exempt label when it is results-only; the other kinds show it
        // whenever the event is exempt.
        lblNGSEventExempt->setVisible(kind != EventKind::Pairs || event.Results_only == 1);
    } else {
        mnuNGSEventExempt->setChecked(false);
        lblNGSEventExempt->setVisible(false);
    }
    if (event.Results_only == 1) {
        chkResultsOnly->setChecked(true);
        chkResultsOnly->setVisible(true);
        chkUseWireless->setVisible(false);
        cmdCheckScores->setVisible(false);
    } else {
        chkResultsOnly->setChecked(false);
        // The tick is offered when the event is neither wireless nor TeamsT. A results-only event
        // shows it regardless, in the branch above.
        chkResultsOnly->setVisible(!wireless && kind != EventKind::TeamsT);
    }
    chkLeague->setChecked(league);
    showCheckScores(event.Show_contract != 0);
    // Has to come before the position is chosen below, because it replaces the entries of the
    // list. A results-only event gets the entries for no scoring, and its stored code is not
    // selected.
    LoadScoring(event.Results_only == 1 ? kScoringNone : event.Scoring);
    if (kind == EventKind::Pairs) {
        if (event.Results_only != 1) {
            choose(cboScoring, event.Scoring);
        }
        // Tests the list's selection and not the row, so a stored code outside the list, which
        // leaves the index at -1, counts as not Butler.
        if (cboScoring->currentIndex() == kScoringButler && event.Results_only != 1) {
            setScoreOmit(event.Scores_omitted);
            SetScoringOptions(true, false, false);
        } else {
            SetScoringOptions(false, false, false);
        }
    } else if (kind == EventKind::Teams || kind == EventKind::TeamsT) {
        SetScoringOptions(false, true, false);
    }
    // Formats with up to six significant digits and no trailing zeros: 1.25 shows as "1.25", while
    // 0 gives "0" and is shown as an empty field.
    const QString factor = QString::number(double(event.Master_factor));
    txtMasterFactor->setText(factor == QLatin1String("0") ? QString() : factor);
    chkRestricted->setChecked(event.Restricted_event);
    // The options are set a second time for these two kinds, now that the VPs tick is known and
    // can decide the last argument.
    if (kind == EventKind::Teams || kind == EventKind::TeamsT) {
        chkRankByVPs->setChecked(ovimps == QLatin1String("VPs"));
        SetScoringOptions(false, true, chkRankByVPs->isChecked());
    }
    choose(cboVPScale, event.Event_vpscale);
    DisableControls();
    ShowWLTravellerMenus();
    ShowHandRecordsFile();
    return event.P2P_charge_rate;
}

// The code passed in picks the entries and, within the range from match points to cross-imps,
// doubles as the position in the list. Other codes select the first entry if there is one. The
// inner block ends the signal blocking before SetScoringOptions runs.
void frmEvent::LoadScoring(int scoring)
{
    {
        const QSignalBlocker blocker(cboScoring);
        cboScoring->clear();
        cboScoring->addItems(ScoringEntries(scoring));
        if (scoring >= kScoringMatchPoints && scoring <= kScoringCrossImps) {
            cboScoring->setCurrentIndex(scoring);
        } else if (cboScoring->count() > 0) {
            cboScoring->setCurrentIndex(0);
        }
    }
    SetScoringOptions(scoring == kScoringButler, scoring == kScoringImps, false);
}
