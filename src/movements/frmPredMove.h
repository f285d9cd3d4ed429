// The "Movement Library" window: the club's view of the library's movements, from which one is
// opened in the movement editor or a new one started.
#pragma once

#include "core/WindowChain.h"

class Grid;
class QLabel;
class QPushButton;
class QRadioButton;

class frmPredMove : public WorkForm {
    Q_OBJECT
public:
    explicit frmPredMove(QWidget* parentForm);

    // Refills the list by the Supplied/User and Pairs/Teams choice.
    void LoadPredMove();
    void SortMovements(int col);
    // Opens the editor on the movement; nothing for key 0.
    void LoadMoveDef(qint64 key);
    void NewMovement();
    bool PairsChosen() const;

    QRadioButton* optSupplied;
    QRadioButton* optUser;
    QRadioButton* optPairs;
    QRadioButton* optTeams;
    QPushButton* cmdNewMovement;
    QPushButton* cmdImportCopyMov;
    QPushButton* cmdExport;
    QPushButton* cmdExit;
    QPushButton* picHelp;
    QLabel* lblSort;
    QLabel* lblOpen;
    Grid* fgPredMove;

private:
    void InitPredMove();
    void OpenEditor();
    void HeadingClicked(int col);
};
