// The "Movement Library" window: the club's view of the library's movements, from which one is
// opened in the movement editor or a new one started.
#pragma once

#include "core/WindowChain.h"

#include <vector>

class ListGrid;
class QLabel;
class QPushButton;
class QRadioButton;

class frmPredMove : public WorkForm {
    Q_OBJECT
public:
    explicit frmPredMove(QWidget* parentForm);

    static constexpr int kDescriptionCol = 3;
    static constexpr int kMarkCol = 4;  // hidden: its colour says whether a row is marked

    // Refills the list by the Supplied/User and Pairs/Teams choice.
    void LoadPredMove();
    void SortMovements(int col);
    // Opens the editor on the movement; nothing for key 0.
    void LoadMoveDef(qint64 key);
    void NewMovement();
    bool PairsChosen() const;
    // The Delete key: the marked club movements go, after a backup file has gone to the trash.
    void DeleteMovements();
    // Export: the marked movements are written to a transfer file that is handed to the mail.
    void ExportMovements();
    // Import: the movements of a chosen transfer file are offered in the import window.
    void ImportMovements();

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
    ListGrid* fgPredMove;

private:
    void InitPredMove();
    void OpenEditor();
    void HeadingClicked(int col);
    std::vector<qint64> markedKeys(int firstRow, int lastRow);
    QString exportRowText(int row) const;
    void removeMarkedRows(int firstRow, int lastRow);
};
