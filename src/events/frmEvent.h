// The event window: every setting of one event, written to its row the moment it changes, and
// the buttons that lead to the movement, pairs or teams, score entry and results.
#pragma once

#include "core/WindowChain.h"
#include "events/EventTable.h"

#include <QTimer>

// Holds the state and handlers behind one event's settings window. The row being edited is named
// by the global gCurrentEventKey, so methods without a key parameter act on whichever event is
// current. FormLoad prepares the lists and layout and, for a saved event, lets InitEventForm fill
// the controls; cmdInsertClick turns a new event into a stored one and locks some choices. The
// navigation buttons go through hooks that may be unset. cmdExitClick saves, sets the key back to
// 0 and closes.
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class frmScorer;

class frmEvent : public WorkForm {
    Q_OBJECT
public:
    // Loads the event gCurrentEventKey (0: a new event). The list is refreshed on Exit when the
    // event changed; it may be null.
    frmEvent(QWidget* parentForm, frmScorer* eventList);

    // False from the start of FormLoad until its last steps, so it marks the time in which the
    // controls are being filled by code.
    bool dbFormLoaded = false;
    bool dbEventDataChanged = false;
    // Set once a new event has been stored; Exit then reloads the event list even if Data_changed
    // reads the same as before.
    bool dbReloadList = false;
    // The row's Data_changed flag as it stood when the window loaded. Exit compares it with the
    // flag at that moment to decide whether the list is out of date.
    bool bDataChanged = false;

    // Returns the stored charge rate, not a success code; FormLoad passes it to FillChargeList as
    // the position to select.
    int InitEventForm(qint64 eventKey);
    void LoadScoring(int scoring);
    void SaveEventData();
    // Locks the kind, wireless and results-only choices. It runs both when a saved event is loaded
    // and straight after a new one is stored.
    void DisableControls();
    void DisenableBridgePads();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building and loading (frmEvent.cpp)
    void BuildControls();
    void BuildMenus();
    void FormLoad();
    void EnableHookedControls();
    void LayoutForUnion();
    void FillChargeList(int position);
    QDate pickerDate() const;
    // Falls back to Pairs when none of the three team buttons is checked.
    EventKind chosenKind() const;
    bool isSaved() const;

    // Event kind and scoring (frmEventScoring.cpp)
    void optPairsClick();
    void optTeamsClick();
    void optTeamsTClick();
    void optSwissTClick();
    void chkLeagueClick();
    void chkResultsOnlyClick();
    void chkUseWirelessClick();
    void chkRankByVPsClick();
    void cboScoringClick();
    void cboVPScaleClick();
    void udScoreOmitChange();
    void mnuShowCrossImpsClick();
    void mnuShowTravellersClick();
    void InitScoring();
    void SetScoringOptions(bool bSet, bool bSetRankByVPs, bool bShowVPScale);
    void MoveScoring(bool bDown);
    void ShowWLTravellerMenus();
    void SetShowCrossTravellers(qint64 eventKey);
    void SendShowSettings();
    void SetNgsControls(bool menuShown, bool exempt);
    void setScoreOmit(int value);
    int scoringCode() const;

    // Name, masterpoints, charges and other settings (frmEventSettings.cpp)
    void txtDescriptionLostFocus();
    void ctlEventDateLostFocus();
    void txtMasterFactorLostFocus();
    void cboMPScaleClick();
    void cboMPColourClick();
    void cboP2PFeeClick();
    void chkRestrictedClick();
    void mnuNGSEventExemptClick();
    void mnuAllowParallelClick();
    void HandRecordsClick();
    bool IsEventNameValid();
    bool IsEventDataValid() { return IsEventNameValid(); }
    bool IsMasterFactorValid();
    void ShowCheckScores();
    // Differs from ShowCheckScores in the case of one letter. This overload-like twin takes the
    // event's Show_contract setting as its argument, so check which one a call means.
    void showCheckScores(bool showContract);

    // The event's hand-record file (frmEventHandRecords.cpp)
    void BuildHandRecordsRow(int row);
    void ShowHandRecordsFile();
    void cmdBrowseHandRecordsClick();
    void cmdClearHandRecordsClick();

    // Saving and navigation (frmEventNavigation.cpp)
    void cmdInsertClick();
    void cmdMovementClick();
    void cmdPlayersClick();
    void cmdEnterScoresClick();
    void cmdScoreAndDisplayClick();
    void cmdCheckScoresClick();
    void cmdExitClick();
    void mnuHandicapClick();
    void mnuSuspiciousScoresClick();
    void mnuFinishSessionClick();
    void mnuSendAgainClick();
    void mnuCorrectionsClick();
    void StartWireless(qint64 eventKey);
    NewEventSettings CurrentSettings() const;
    void logPanelLine(const QString& handler);

    frmScorer* m_eventList;
    // The club's national body and whether the club has a number there, both read at the start of
    // FormLoad. They decide the rows shown, and the body also picks the scale, colour and charge
    // lists.
    QString m_union;
    bool m_unionId = false;
    // A club without its national body's number starts a new event at the first masterpoint
    // scale, whatever it chose last; saving the event records that choice.
    bool m_lastScaleCleared = false;
    // True when the event has tables and wireless scoring is ticked, as worked out by
    // DisenableBridgePads. StartWireless does nothing while it is false.
    bool bWirelessReady = false;
    bool m_vpRowShown = false;
    // These three edit marks are cleared after loading and after a successful insert, the moments
    // when the fields and the row agree.
    bool m_nameEdited = false;
    bool m_dateEdited = false;
    bool m_factorEdited = false;
    // Taken from the charge list: when true, the list dictates its own position and the stored
    // charge rate is not used for the selection.
    bool m_chargeFixed = false;
    // Tells closeEvent that Exit has already done its work, so the close is an ordinary one and
    // does not end the program.
    bool m_exitClosing = false;
    // Started as the last step of FormLoad and stopped by Exit, so that it cannot fire for a later
    // event.
    QTimer timThings;

    QGridLayout* m_settingsGrid = nullptr;
    QLineEdit* txtDescription = nullptr;
    QDateEdit* ctlEventDate = nullptr;
    QComboBox* cboScoring = nullptr;
    QCheckBox* chkRankByVPs = nullptr;
    QLabel* lblScoreOmit = nullptr;
    QSpinBox* udScoreOmit = nullptr;
    QLabel* lblMPScale = nullptr;
    QComboBox* cboMPScale = nullptr;
    QComboBox* cboMPColour = nullptr;
    QLabel* lblP2PFee = nullptr;
    QComboBox* cboP2PFee = nullptr;
    QLabel* lblMasterFactor = nullptr;
    QLineEdit* txtMasterFactor = nullptr;
    QCheckBox* chkRestricted = nullptr;
    QLabel* lblVPScale = nullptr;
    QComboBox* cboVPScale = nullptr;
    QGroupBox* fraEventQual = nullptr;
    QRadioButton* optPairs = nullptr;
    QRadioButton* optTeams = nullptr;
    QRadioButton* optTeamsT = nullptr;
    QRadioButton* optSwissT = nullptr;
    QCheckBox* chkLeague = nullptr;
    QLabel* lblHandRecordsFile = nullptr;
    QLineEdit* txtHandRecordsFile = nullptr;
    QPushButton* cmdBrowseHandRecords = nullptr;
    QPushButton* cmdClearHandRecords = nullptr;
    QPushButton* cmdLoadHandRecords = nullptr;
    QPushButton* cmdCheckScores = nullptr;
    QCheckBox* chkResultsOnly = nullptr;
    QCheckBox* chkUseWireless = nullptr;
    QLabel* lblNGSEventExempt = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdMovement = nullptr;
    QPushButton* cmdPlayers = nullptr;
    QPushButton* cmdEnterScores = nullptr;
    QPushButton* cmdScoreAndDisplay = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;
    QAction* mnuWireless = nullptr;
    QAction* mnuAllowParallel = nullptr;
    QAction* mnuShowCrossImps = nullptr;
    QAction* mnuShowTravellers = nullptr;
    QAction* mnuHandRecords = nullptr;
    QAction* mnuNGS = nullptr;
    QAction* mnuNGSEventExempt = nullptr;
    QAction* mnuHandicap = nullptr;
    QAction* mnuSuspiciousScores = nullptr;
    QAction* mnuFinishSession = nullptr;
    QAction* mnuSendAgain = nullptr;
    QAction* mnuCorrections = nullptr;
};
