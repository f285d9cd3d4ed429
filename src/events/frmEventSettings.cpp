// The event window's name, date, masterpoint, charge, master-factor, restricted, NGS and
// wireless-option settings.
#include "events/frmEvent.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "platform/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Leaving one of these three fields is what saves it. The result returned is WorkForm's, so the
// save does not by itself stop the focus change from being processed.
bool frmEvent::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtDescription) {
            txtDescriptionLostFocus();
        } else if (watched == ctlEventDate) {
            ctlEventDateLostFocus();
        } else if (watched == txtMasterFactor) {
            txtMasterFactorLostFocus();
        }
    }
    return WorkForm::eventFilter(watched, event);
}

// Besides giving the verdict, this puts the cursor back into the name field when the text is blank
// or has characters IsValidText refuses. No message is shown here.
bool frmEvent::IsEventNameValid()
{
    const QString name = txtDescription->text();
    if (name.trimmed().isEmpty() || !IsValidText(name)) {
        txtDescription->setFocus();
        return false;
    }
    return true;
}

// The edited flag keeps an untouched name from being written again. A rejected name leaves the
// flag set, so the next loss of focus checks it once more. For an unsaved event the flag is
// cleared without storing anything.
void frmEvent::txtDescriptionLostFocus()
{
    if (!m_nameEdited || !IsEventNameValid()) {
        return;
    }
    if (isSaved()) {
        UpdateEventSetting(gCurrentEventKey,
                           {{QStringLiteral("Description"), txtDescription->text().trimmed()}},
                           false);
    }
    m_nameEdited = false;
}

void frmEvent::ctlEventDateLostFocus()
{
    if (!m_dateEdited) {
        return;
    }
    // The date is stored as ISO text such as 2024-03-09. If the update fails, both flags stay set,
    // so the date still counts as edited and the next loss of focus tries again.
    if (isSaved() &&
        !UpdateEventSetting(gCurrentEventKey,
                            {{QStringLiteral("Event_Date"), pickerDate().toString(Qt::ISODate)}},
                            false)) {
        ReportError(QStringLiteral("ctlEventDate_LostFocus - error saving date"),
                    AppError{QStringLiteral("The date could not be stored."), 0});
        return;
    }
    m_dateEdited = false;
    dbEventDataChanged = false;
}

// Runs the handlers for name and date without waiting for the focus to move. Their edited flags
// make it free of writes when nothing is pending, so it can be called repeatedly.
void frmEvent::SaveEventData()
{
    txtDescriptionLostFocus();
    ctlEventDateLostFocus();
}

// An empty field is allowed. A decimal comma is accepted, so "1,5" is read as 1.5 and passes,
// while "abc" becomes 0 and is refused by the lower limit. On refusal the user gets a message and
// the cursor returns to the field.
bool frmEvent::IsMasterFactorValid()
{
    const QString text = txtMasterFactor->text().trimmed();
    if (text.isEmpty()) {
        return true;
    }
    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    const float factor = number.toFloat();  // 0 when not numeric
    // Factor and limits are all float, so a typed 0.2 is exactly equal to the lower limit and
    // passes.
    if (factor >= 0.2f && factor <= 2.0f) {
        return true;
    }
    MsgBox(QStringLiteral("Master factor has to be between 0.2 and 2.0"));
    txtMasterFactor->setFocus();
    return false;
}

void frmEvent::txtMasterFactorLostFocus()
{
    if (m_factorEdited && IsMasterFactorValid()) {
        if (isSaved()) {
            QString number = txtMasterFactor->text().trimmed();
            number.replace(QLatin1Char(','), QLatin1Char('.'));
            UpdateEventSetting(gCurrentEventKey,
                               {{QStringLiteral("Master_factor"), number.toDouble()}}, true);
        }
        m_factorEdited = false;
    }
    dbEventDataChanged = false;
}

void frmEvent::cboMPScaleClick()
{
    if (!dbFormLoaded || !isSaved()) {
        return;
    }
    const int position = cboMPScale->currentIndex();
    // Both the event's column and the club's last-used scale are left alone when the position
    // equals the stored one.
    if (position == GetEventValue(gCurrentEventKey, QStringLiteral("MP_scale")).toInt()) {
        return;
    }
    UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("MP_scale"), position}}, true);
    UpdateLastMpScale(gCurrentClubKey, position);
}

// Unlike the other lists this one does not test dbFormLoaded; comparing with the stored number is
// what avoids needless writes.
void frmEvent::cboMPColourClick()
{
    if (!isSaved()) {
        return;
    }
    const int position = cboMPColour->currentIndex();
    if (position != GetEventValue(gCurrentEventKey, QStringLiteral("MP_colour")).toInt()) {
        UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("MP_colour"), position}}, true);
    }
}

void frmEvent::cboP2PFeeClick()
{
    if (!dbFormLoaded || !isSaved()) {
        return;
    }
    const int position = cboP2PFee->currentIndex();
    if (position == GetEventValue(gCurrentEventKey, QStringLiteral("P2P_charge_rate")).toInt()) {
        return;
    }
    // The new position is stored before the hook is asked for the rate, because the hook is given
    // only the event key and not the position.
    UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("P2P_charge_rate"), position}}, true);
    const auto& chargeRate = GetEventHooks().p2pChargeRate;
    if (m_union != QLatin1String("EBU") || !chargeRate) {
        return;
    }
    // A charge rate of "50" selects colour 1 and every other rate colour 0.
    const int colour = chargeRate(gCurrentEventKey) == QLatin1String("50") ? 1 : 0;
    UpdateEventSetting(gCurrentEventKey, {{QStringLiteral("MP_colour"), colour}}, true);
    // The list is moved after the column is written, so if this reaches cboMPColourClick the
    // stored number already matches and nothing is written twice.
    cboMPColour->setCurrentIndex(colour);
}

void frmEvent::chkRestrictedClick()
{
    if (dbFormLoaded && isSaved()) {
        UpdateEventSetting(gCurrentEventKey,
                           {{QStringLiteral("Restricted_event"), chkRestricted->isChecked() ? 1 : 0}},
                           true);
    }
}

// For optTeamsT, an unticked exemption is ticked without a question, while a ticked one is lifted
// only outside a league and only after a Yes. In all other cases the tick stays as it was, so a
// click on a pairs event changes nothing on the screen.
void frmEvent::mnuNGSEventExemptClick()
{
    if (!dbFormLoaded || !isSaved()) {
        return;
    }
    // The action has already flipped its tick; the window decides the tick itself.
    const bool wasTicked = !mnuNGSEventExempt->isChecked();
    // Puts back the state from before the click, so the branches below change it only where the
    // rules allow.
    mnuNGSEventExempt->setChecked(wasTicked);
    const bool teamsT = optTeamsT->isChecked();
    if (wasTicked && teamsT && !chkLeague->isChecked()) {
        if (MsgBox(QStringLiteral("A teams event can be submitted to NGS if NS and EW didn't "
                                  "change direction at any time. Is this the case here?"),
                   MsgStyle::YesNo) == MsgResult::Yes) {
            mnuNGSEventExempt->setChecked(false);
            lblNGSEventExempt->setVisible(false);
        }
    } else if (!wasTicked && teamsT) {
        mnuNGSEventExempt->setChecked(true);
        lblNGSEventExempt->setVisible(true);
    }
    // Written in every case that gets this far, even when the tick ended where it began.
    UpdateEventSetting(gCurrentEventKey,
                       {{QStringLiteral("NGS_event_exempt"), mnuNGSEventExempt->isChecked() ? 1 : 0}},
                       false);
}

// The stored club value decides the direction, not the menu's tick: 1 is switched off, and
// anything else, including no value, is switched on. The setting belongs to the club, not to the
// event.
void frmEvent::mnuAllowParallelClick()
{
    if (GetClubValue(gCurrentClubKey, QStringLiteral("BP_allow_parallel")).toInt() == 1) {
        UpdateClub({{QStringLiteral("BP_allow_parallel"), 0}}, gCurrentClubKey);
        mnuAllowParallel->setChecked(false);
        return;
    }
    UpdateClub({{QStringLiteral("BP_allow_parallel"), 1}}, gCurrentClubKey);
    mnuAllowParallel->setChecked(true);
    MsgBox(QStringLiteral("This should be ticked for the first event in the session\r\n\r\n"
                          "and then left unchanged at least until the whole session has "
                          "finished.\r\n\r\nThe system will remember this setting for any future "
                          "events,\r\n\r\nso it needs to be unticked when not required any more."));
}

void frmEvent::HandRecordsClick()
{
    const auto& show = GetEventHooks().showHandRecords;
    // Tested before the window is hidden; otherwise, without a hook, nothing would open in its
    // place and the user would be left without a window.
    if (!show) {
        return;
    }
    setVisible(false);
    show(this, pickerDate().toString(Qt::ISODate), txtDescription->text());
}

// Differs from the next method only in the case of its first letter: this one looks the setting up
// for the current event, the other applies a value the caller already has.
void frmEvent::ShowCheckScores() {
    showCheckScores(IsShowContract(gCurrentEventKey));
}

// Check Scores works through the wireless scoring service; without it the button stays hidden.
void frmEvent::showCheckScores(bool showContract) {
    cmdCheckScores->setVisible(showContract && bool(GetEventHooks().findOppositeDeclarers));
}
