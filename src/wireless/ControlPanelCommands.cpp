// The control panel's commands: the restart offer and menu, the read buttons, and a click on a
// section's tab, which makes that section the event window's event.
#include "wireless/frmBPControlPanel.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "platform/Ui.h"
#include "wireless/PhoneTables.h"
#include "wireless/PlayerNumbers.h"
#include "wireless/ReceivedResults.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerPrograms.h"
#include "wireless/WirelessPrintHooks.h"
#include "wireless/WlRefusals.h"
#include "wireless/frmReStartWlControl.h"
#include "wireless/frmRefusedResults.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {
// The open work window of that name, unless it is already on its way out.
WorkForm* openWorkForm(const QString& name) {
    // Hidden windows are passed over. A visible window with the right name that is not a WorkForm
    // gives null through the cast, so callers need only the one null test.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) {
            return qobject_cast<WorkForm*>(window);
        }
    }
    return nullptr;
}

// Leaves the first open window of the chain below the event window as its Exit button does,
// so that what it holds is saved.
void exitOpenWorkForm() {
    // Only the first open form in this order is left; the return below ends the search even if
    // others are open.
    for (const char* name : {"frmMovement", "frmPlayers", "frmTraveller", "frmResults"}) {
        WorkForm* form = openWorkForm(QLatin1String(name));
        if (!form) {
            continue;
        }
        // Clicking the button runs the form's own exit handling; ExitForm stands in for a form
        // without a button of that name.
        if (auto* exit = form->findChild<QPushButton*>(QStringLiteral("cmdExit"))) {
            exit->click();
        } else {
            form->ExitForm();
        }
        return;
    }
}

// Only a stored 1 counts as changed; an empty value converts to 0 and so reads as unchanged.
bool dataChanged(qint64 eventKey) {
    return GetEventValue(eventKey, QStringLiteral("Data_changed")).toInt() == 1;
}

// Both read buttons end here, after the data has been read. The stored flag is the one
// tbdSectionsClick later copies into the event window.
void markChangedAndDone(qint64 eventKey) {
    UpdateEvent({{QStringLiteral("Data_changed"), 1}}, eventKey);
    gWlRankingDirty = true;
    MsgBox(QStringLiteral("Done!"), MsgStyle::OkOnly | MsgStyle::Exclamation);
}
}  // namespace

void frmBPControlPanel::RestartControls() {
    // Without a section there is no session file to restart the programs on.
    if (SectionCount() == 0 || IsWlProgramRunning()) {
        return;
    }
    frmReStartWlControl dialog(this);
    RunModal(dialog);
    // Any other response, closing the dialog included, leaves the programs as they are.
    if (dialog.diResponse == frmReStartWlControl::kRestart) {
        RestartWlServer(gWlDatabaseSuffix);
    }
}

void frmBPControlPanel::mnuRestartServerClick() {
    // Unlike RestartControls, this does not look at whether the programs are running: a Yes
    // restarts them either way. No is the default button.
    if (MsgBox(QStringLiteral("Do you wish to restart wireless scoring?"),
               MsgStyle::YesNo | MsgStyle::DefaultButton2) == MsgResult::Yes) {
        RestartWlServer(gWlDatabaseSuffix);
    }
}

void frmBPControlPanel::mnuPhoneTablesClick() {
    MsgBox(PhoneTablesText(), MsgStyle::OkOnly | MsgStyle::Information,
           QStringLiteral("Scoring on phones"));
}

void frmBPControlPanel::mnuDirectorCodeClick() {
    AskDirectorCode();
}

void frmBPControlPanel::mnuPhoneTableCodesClick() {
    const std::vector<QrCard> cards = PhoneTableCards();
    // An empty list is taken to mean that the server is not running, and nothing goes to the
    // printing hook.
    if (cards.empty()) {
        MsgBox(QStringLiteral("The table server for the phones is not running."),
               MsgStyle::OkOnly | MsgStyle::Exclamation, QStringLiteral("Scoring on phones"));
        return;
    }
    GetWirelessPrintHooks().printQrCards(QStringLiteral("Scan to score at your table"), cards,
                                         this);
}

void frmBPControlPanel::cmdReadPlayerNamesClick(int i) {
    // With no section there is no key to look up, so the click does nothing.
    if (SectionCount() == 0) {
        return;
    }
    const qint64 key = sectionKey(i);
    ReadWlPlayers(key, true);
    markChangedAndDone(key);
}

void frmBPControlPanel::cmdReadAllScoresClick(int i) {
    if (SectionCount() == 0) {
        return;
    }
    const qint64 key = sectionKey(i);
    const QString twoLines = QStringLiteral("\r\n\r\n");
    const QString question =
        QStringLiteral("This will replace all scores on the \"") + sectionDescription(i) +
        QStringLiteral("\" travellers with scores entered via wireless scoring units.") + twoLines +
        QStringLiteral(
            "Any modifications made via traveller screen (as opposed those made via "
            "wireless scoring units) ") +
        twoLines +
        QStringLiteral(
            "will be overwritten and will have to be re-entered. Do you wish to proceed?");
    // The reading below replaces scores, so any answer but Yes ends the command before anything is
    // touched.
    if (MsgBox(question, MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    int count = 0;
    ReadWlReceivedData(key, GetWlSectionId(key), true, count);
    // Refused results are shown after the reading, which may have added some, and before the event
    // is marked as changed and the closing message appears.
    showRefusals(i);
    markChangedAndDone(key);
}

void frmBPControlPanel::cmdRefusedResultsClick(int i) {
    const qint64 key = sectionKey(i);
    // The refusals are fetched at the click, so the list shows those held at that moment for the
    // section's event.
    frmRefusedResults list(this, tbdSections->tabText(i), GetWlRefusals(key));
    RunModal(list);
}

void frmBPControlPanel::tbdSectionsClick() {
    const qint64 chosen = sectionKey(tbdSections->currentIndex());
    // A key of 0 stands for no section; nothing is closed and the current event stays.
    if (chosen == 0) {
        return;
    }
    // The open form holds data of the section being left, so it must be exited while
    // gCurrentEventKey still names that section.
    exitOpenWorkForm();
    auto* eventForm = qobject_cast<frmEvent*>(openWorkForm(QStringLiteral("frmEvent")));
    if (!eventForm) {
        // Without an event window there is nothing to save or reload, and changing the key is the
        // whole switch.
        gCurrentEventKey = chosen;
        return;
    }
    // Stays false from before the old section is saved until the new one's values are in place,
    // and is set again only at the end.
    eventForm->dbFormLoaded = false;
    eventForm->bDataChanged = dataChanged(gCurrentEventKey);
    if (eventForm->dbEventDataChanged) {
        // Saving comes before the key changes, so that unsaved entries go to the section they were
        // typed for and not to the one just chosen.
        eventForm->SaveEventData();
    }
    gCurrentEventKey = chosen;
    // InitEventForm loads the new section and returns the row for the charges box, which can be
    // selected only after that call. The box is looked up by name and skipped if the form has
    // none.
    const int chargePosition = eventForm->InitEventForm(gCurrentEventKey);
    if (auto* charges = eventForm->findChild<QComboBox*>(QStringLiteral("cboP2PFee"))) {
        charges->setCurrentIndex(chargePosition);
    }
    if (!eventForm->bDataChanged) {
        eventForm->bDataChanged = dataChanged(gCurrentEventKey);
    }
    eventForm->dbFormLoaded = true;
    eventForm->dbReloadList = true;
}
