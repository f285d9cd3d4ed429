// The traveller window: the results of a pairs event (or a teams event scored with travellers)
// typed one board at a time from the paper travellers.
#pragma once

#include "core/WindowChain.h"
#include "platform/Grid.h"
#include "scoring/AttainableScores.h"
#include "scoring/TravellerEntry.h"

#include <QTimer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

class frmTraveller : public WorkForm {
    Q_OBJECT
public:
    explicit frmTraveller(QWidget* parentForm);
    ~frmTraveller() override;

    // The Exit button's work; also what the wireless control panel presses.
    void ExitForm();
    // Saves the board shown and shows board boardNo; false when the save was refused.
    bool GetNext(int boardNo);
    // Checks and writes the board shown; false when nothing may change on screen.
    bool SaveTraveller(int boardNo, bool pairs);
    // Shows the board with the line of those pairs current.
    void ShowLine(int boardNo, int pairNS, int pairEW);
    void NextTravellerBoard();
    void PreviousTravellerBoard();
    // The Show Contract command.
    void ToggleShowContract();
    // Opens the cell editor on the current cell as a key on the grid would.
    void BeginTravellerCellEdit(int key);

    bool dbMoveDef = false;
    QString dstrRepeatValue;
    QString dstrSortedBy;
    AttainableScores tables;
    TravellerEntryState entry;
    int iIdleSeconds = 300;

    Grid* fgTraveller;
    QSpinBox* udTraveller;
    QLabel* lblBoard;
    QLabel* lblBoardNo;
    QLabel* lblSortedBy;
    QComboBox* cboSortedBy;
    QCheckBox* chkOmitLastZero;
    QLabel* lblVul;
    QLabel* lblVulnerability;
    QPushButton* cmdExit;
    QToolButton* picHelp;
    QAction* mnuShowContract;
    QTimer timWirelessMonitor;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void InitTravellerForm();
    void showBoard(int boardNo);
    void armEditor();
    void sortChosen();
    void omitLastZeroClicked();
    void spinnerMoved(int value);
    void idleTick();
    bool gridKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    void gridClick();
    void commitCell(int row, int col, QString& text);
    void moveCellDown();
    void moveCellRight();
    void moveCellLeft();
    // The move of an arrow key, the editor open or not.
    void moveByArrow(int key);
    void rescoreAtEmptyRow();
    void setSpinner(int value);
    void openWithOffer(int row, const QString& offer);
    bool scoreAttainable(int row) const;
    void dropOffer();

    bool bFormReady = false;
    bool bPairsEvent = true;
    bool m_stepping = false;
    QString strSortKey;
    QString m_committedText;
    // The editor holds an offer nobody has typed over yet; the row's cells from the contract to
    // the scores as they were before the offer copied the row above into them.
    bool m_offerOpen = false;
    int m_offerRow = 0;
    QStringList m_offerRowBefore;
    // The commit under way comes from Enter or an arrow key: the scorer accepts the cell.
    bool m_accepting = false;
    EntryOutcome m_outcome = EntryOutcome::Stored;
    // A refused text that the editor reopens with on its cell, for correction.
    struct Refused {
        int row = 0;
        int col = 0;
        QString text;
    } m_refused;
};
