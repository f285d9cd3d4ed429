// The movement window of the current event: choose a generated or library movement, give its
// size and options, and define it (Save) or undo it (Re-define).
#pragma once

#include <optional>

#include "core/EventStore.h"
#include "core/WindowChain.h"
#include "movements/Movement.h"
#include "movements/frmRover.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;


// What the movement window asks of wireless scoring and the event window; filled at start-up
// by those subsystems. An empty hook is not called.
struct MovementWindowHooks {
    std::function<void()> closeWlControlPanel;        // Save closes the control panel
    std::function<bool(qint64 eventKey)> sendMovementToScorers;  // Exit: true once the scorer database was reached
    std::function<void()> refreshEventWindow;         // the event window's wireless and league controls
};
MovementWindowHooks& GetMovementWindowHooks();

class frmMovement : public WorkForm {
    Q_OBJECT
public:
    explicit frmMovement(QWidget* parentForm);

    bool dbMovListLoaded = true;

    int GetMaxRounds(qint64 movementKey, bool pairs, int listIndex);
    void SetMovementControls(const QString& kind, qint64 movementKey, bool pairs);
    // Fills the score-break details; a blank text becomes the default move, returned.
    QString ShowAwScoreBrDetails(const QString& initEWMove, int rounds, bool down);
    void ResetRoverControls();
    int GetNoOfSets(qint64 movementKey, bool pairs);
    frmRover* roverWindow() const { return m_rover; }

    // The controls, named as the object names that tests find them by.
    QComboBox* cboMovements;
    QComboBox* cboWinners;
    QLabel* lblWinners;
    QLabel* lblNoOfTables;
    QLineEdit* txtNoOfTables;
    QLineEdit* txtNoOfRounds;
    QLineEdit* txtBoardsPerRound;
    QLabel* lblNoOfBoardsV;
    QLabel* lblArrowSwitch;
    QLineEdit* txtArrowSwitch;
    QGroupBox* fraSkipShare;
    QRadioButton* optSkip;
    QRadioButton* optShare;
    QLabel* lblSkipShare;
    QSpinBox* udSkipRelay;
    QGroupBox* fraPairNos;
    QSpinBox* udFirstNS;
    QSpinBox* udFirstEW;
    QSpinBox* udFirstSetTbl;
    QGroupBox* fraMissRover;
    QRadioButton* optMissingPair;
    QRadioButton* optRover;
    QGroupBox* fraMissRoverDir;
    QRadioButton* optMissRoverNS;
    QRadioButton* optMissRoverEW;
    QLabel* lblMissRoverNo;
    QSpinBox* udMissRover;
    QPushButton* cmdRover;
    QGroupBox* fraUpDown;
    QRadioButton* optUp;
    QRadioButton* optDown;
    QGroupBox* fraAwScBrDetails;
    QLineEdit* txtInitEWMove;
    QLabel* lblEWUpDown;
    QLabel* lblRndsBefBrkV;
    QLabel* lblBdUpDown;
    QLabel* lblInitBdMoveV;
    QLabel* lblBdsAftBrk;
    QLabel* lblBdsAftBrkV;
    QLabel* lblEWAUpDown;
    QLabel* lblEWMoveAftBrkV;
    QLabel* lblRndsAftBrkV;
    QCheckBox* chkBdsDealtAtTable;
    QCheckBox* chkDblHow2Div;
    QPushButton* cmdInsertMovement;
    QPushButton* cmdExit;
    QPushButton* cmdViewMovement;
    QPushButton* cmdViewDescription;
    QPushButton* cmdTableCards;
    QPushButton* cmdTravellers;
    QToolButton* picHelp;

private:
    void BuildControls();
    void ConnectHandlers();
    void LoadPairsMovement(qint64 eventKey);
    void LoadTeamsMovement(qint64 eventKey);
    void AddLibraryEntries(const QString& qual, int tablesFilter, bool leagueOnly, bool leagueToo);
    void SelectEntry(qint64 movementKey, int fallback);
    void ShowMitchellMovement();
    void ResetMitchellControls();
    void ShowPairsEventMovement(const EventRecord& event);
    void ShowPairsLibraryMovement(const MovementInfo& row);
    void ShowAwOddMovement();
    void ShowAwScoreBrMovement();
    void ShowTeamsEventMovement(const EventRecord& event);
    void ShowTeamsLibraryMovement(const MovementInfo& row);
    void HidePairsOnlyControls();
    void ClearMovementSizeBoxes();
    void SetSkipRelayControls();
    void InitPairNoUpDowns();
    bool CheckNoOfTables(int& tables, bool rangeOnly, int parityMode);
    void SetUnlocked(bool unlocked);
    void LockPairsMovementControls(bool locked);
    void LockTeamsMovementControls(const QString& kind, bool locked);
    QString SelectedKind() const;
    qint64 SelectedKey() const;
    bool IsMissingPairChosen() const;
    MovementRequest RequestFromScreen(const QString& kind, qint64 key, bool firstRoundFlag) const;

    // Save and its parameters
    void cmdInsertMovement_Click();
    bool GetMovementParams(const QString& kind, int maxRounds, int& tables, int& rounds,
                           int& boardsPerRound, int& boards, bool& firstRound,
                           QString& arrowSwitch, int& initEWMove);
    // The checked numbers of the screen, or nullopt after the checks' message.
    struct MovementScreenParams {
        int tables = 0, rounds = 0, boardsPerRound = 0, boards = 0, initEWMove = 0;
        bool firstRound = false;
        QString arrowSwitch;
    };
    std::optional<MovementScreenParams> ReadMovementParams(const QString& kind, int maxRounds);
    bool IsArrowSwitchValid(QString& list, int rounds);
    bool DefineFromScreen(const QString& kind, qint64 key, bool reset, int tables, int rounds,
                          int boardsPerRound, int boards, bool firstRound,
                          const QString& arrowSwitch, int initEWMove, QString& direction);
    bool HasRoverPath() const;
    // False, after its message, when the rover path meets a pair or plays a board set twice.
    bool IsRoverPathRepeatFree(const QString& kind, qint64 key, bool firstRound);
    void cmdExit_Click();
    void cmdViewMovement_Click();
    void cmdRover_Click();
    void LoadRoverWindow();
    void cmdViewDescription_Click();
    void cmdTableCards_Click();
    void cmdTravellers_Click();

    // Entry boxes and options
    bool txtNoOfTables_Validate();
    bool txtNoOfRounds_Validate();
    bool txtBoardsPerRound_Validate();
    bool txtInitEWMove_Validate();
    void lblNoOfBoardsV_Click();
    void cboWinners_Click();
    void cboMovements_Click();
    void RefillMovementList();
    void SizeMovementList();
    void chkBdsDealtAtTable_Click();
    void chkDblHow2Div_Click();
    void optUpDown_Click();
    void optRover_Click();
    void optMissingPair_Click();
    void udMissRover_Step(int newValue);

    qint64 m_eventKey = 0;
    bool m_pairs = true;
    bool m_live = false;
    bool m_redefined = false;
    int m_lastMissRover = 0;
    bool m_hasDescription = false;  // the selected library movement has a full description
    QPointer<frmRover> m_rover;  // loaded while a rover path is being kept
};
