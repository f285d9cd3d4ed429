// The control panel's switches: reading on and off per section (and the pauses other windows
// ask for), the whole poll stopped and restarted, scrolling pages and device rankings.
#include "wireless/frmBPControlPanel.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/ProcessHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "platform/Messages.h"
#include "results/EventRecalculation.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScrollPages.h"
#include "wireless/WlRankings.h"
#include "wireless/frmBrowserPage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>

namespace {
const QColor kPanelColour(219, 255, 219);
const QColor kStoppedColour(Qt::red);

// An invalid colour, such as the QColor() from optRetrieveONClick, turns the automatic background
// fill off again.
void colourButton(QRadioButton* button, const QColor& colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    button->setAutoFillBackground(colour.isValid());
    button->setPalette(palette);
}

// The travellers window of the event, open and not on its way out.
bool isTravellerBeingEdited(qint64 eventKey) {
    if (eventKey != gCurrentEventKey) {
        return false;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmTraveller") && window->isVisible()) {
            const auto* form = qobject_cast<WorkForm*>(window);
            // A visible window of that name that is not a WorkForm still counts as being edited; a
            // WorkForm stops counting once its dbExit is set.
            return !form || !form->dbExit;
        }
    }
    return false;
}

QString currentDescription() {
    return GetEventValue(gCurrentEventKey, QStringLiteral("Description"));
}
}  // namespace

// Leaves a checked button alone. Qt's setChecked emits toggled only on a change and does not emit
// clicked, so choosing the current state again has no effect.
void frmBPControlPanel::choose(QRadioButton* button) {
    if (!button->isChecked()) {
        button->setChecked(true);
    }
}

void frmBPControlPanel::optRetrieveOFFClick(int i) {
    colourButton(sections[size_t(i)].optRetrieveOFF, kStoppedColour);
}

void frmBPControlPanel::optRetrieveONClick(int i) {
    const Section& s = sections[size_t(i)];
    // Reading stays off while the travellers of this event are open, and the early return keeps
    // the OFF button's colour as it is.
    if (isTravellerBeingEdited(sectionKey(i))) {
        choose(s.optRetrieveOFF);
        return;
    }
    colourButton(s.optRetrieveOFF, QColor());
}

// Pauses reading for one event on behalf of another window. A section that is already off is
// skipped without setting gWlReadingPaused, so a section switched off by hand does not by itself
// cause BridgePadsON to switch it on.
void frmBPControlPanel::BridgePadsOFF(qint64 eventKey) {
    for (int i = 0; i < SectionCount(); ++i) {
        const Section& s = sections[size_t(i)];
        if (sectionKey(i) != eventKey || s.optRetrieveOFF->isChecked()) {
            continue;
        }
        gWlReadingPaused = true;
        choose(s.optRetrieveOFF);
        WriteLog(QStringLiteral(" BridgePadsOFF, EventName=") + sectionDescription(i));
    }
}

// Undoes a pause only if gWlReadingPaused is set. The flag is one for the whole panel, not one per
// section, and is cleared as soon as a section has been switched back on.
void frmBPControlPanel::BridgePadsON(qint64 eventKey) {
    for (int i = 0; i < SectionCount(); ++i) {
        if (sectionKey(i) != eventKey || !gWlReadingPaused) {
            continue;
        }
        choose(sections[size_t(i)].optRetrieveON);
        gWlReadingPaused = false;
        WriteLog(QStringLiteral(" BridgePadsON, EventName=") + sectionDescription(i));
    }
}

// Stops the polling of all sections at once. Their own switches and gWlReadingPaused are
// untouched, so BridgePadsEnable resumes with the same sections reading.
void frmBPControlPanel::BridgePadsDisable() {
    timRetrieve.stop();
    SetFormBackColour(this, kStoppedColour);
    WriteLog(QStringLiteral(" BridgePadsDisable, EventName=") + currentDescription());
}

void frmBPControlPanel::BridgePadsEnable() {
    timRetrieve.start(kTickMs);
    SetFormBackColour(this, kPanelColour);
    WriteLog(QStringLiteral(" BridgePadsEnable, EventName=") + currentDescription());
}

std::vector<qint64> frmBPControlPanel::scrollingKeys() const {
    std::vector<qint64> keys;
    for (int i = 0; i < SectionCount(); ++i) {
        if (sections[size_t(i)].optScrollON->isChecked()) {
            keys.push_back(sectionKey(i));
        }
    }
    return keys;
}

// Recalculates this section before its pages are made. Because a failure opens a message box, the
// poll collects the sections due in m_scrollingDue and chooses this button only after its
// transaction has ended.
void frmBPControlPanel::optScrollONClick(int i) {
    const qint64 key = sectionKey(i);
    WriteLog(QStringLiteral(" optScrollON_Click, Event Name=") + sectionDescription(i));
    if (!RecalculateWlEvent(key)) {
        // The switch goes back before the message appears: poll ticks also arrive inside message
        // boxes, and they make pages for the sections whose ON button is checked.
        choose(sections[size_t(i)].optScrollOFF);
        MsgBox(QStringLiteral("Scrolling results are not available at present. Please try later."));
        return;
    }
    // The pages are made anew for every scrolling section, this one included if its button is
    // checked by now, but only this section was recalculated above.
    DeleteScrollPages();
    MakeScrollingResults(scrollingKeys());
    if (frmBrowserPage* window = frmBrowserPage::Loaded()) {
        window->RefreshPanes();
    } else {
        ReshowBrowserPage();
    }
}

void frmBPControlPanel::optScrollOFFClick(int i) {
    WriteLog(QStringLiteral(" optScrollOFF_Click, Event Name=") + sectionDescription(i));
    DeleteScrollPages();
    // Read after the switch has changed, so it holds the sections that still scroll. With none
    // left the browser window is closed; otherwise their pages are rebuilt, and a window that is
    // not open stays closed.
    const std::vector<qint64> scrolling = scrollingKeys();
    if (scrolling.empty()) {
        if (frmBrowserPage* window = frmBrowserPage::Loaded()) {
            window->close();
        }
        return;
    }
    MakeScrollingResults(scrolling);
    if (frmBrowserPage* window = frmBrowserPage::Loaded()) {
        window->RefreshPanes();
    }
}

void frmBPControlPanel::ChooseAllScrollOff() {
    for (int i = 0; i < SectionCount(); ++i) {
        choose(sections[size_t(i)].optScrollOFF);
    }
    // Runs even when every section was off already and choose had nothing to change.
    DeleteScrollPages();
}

// Sends nothing itself: the mark makes the next poll recalculate the section, where it has not
// just done so, and load the ranking if phones and ranking are enabled.
void frmBPControlPanel::optRankONClick(int) {
    gWlRankingDirty = true;
}

void frmBPControlPanel::optRankOFFClick(int i) {
    const int sectionId = GetWlSectionId(sectionKey(i));
    ClearWlResults(sectionId);
    if (IsSmartphonesEnabled()) {
        SetBM2Ranking(sectionId, -1);
    }
}

void frmBPControlPanel::optRankDisableClick(int i) {
    const Section& s = sections[size_t(i)];
    // With OFF already checked, choose would change nothing, so the clearing is called directly.
    if (s.optRankOFF->isChecked()) {
        optRankOFFClick(i);
    } else {
        choose(s.optRankOFF);
    }
    QCoreApplication::processEvents();
    // Must come after the OFF handling, which itself sets -1 when smartphones are enabled and
    // would otherwise overwrite this 0. Pending events are processed first for the same reason.
    SetBM2Ranking(GetWlSectionId(sectionKey(i)), 0);
    s.fraRankOnOff->setEnabled(false);
}

// Makes the ON and OFF buttons available but chooses neither; the ranking starts only when ON is
// chosen.
void frmBPControlPanel::optRankEnableClick(int i) {
    sections[size_t(i)].fraRankOnOff->setEnabled(true);
    SetBM2Ranking(GetWlSectionId(sectionKey(i)), -1);
}
