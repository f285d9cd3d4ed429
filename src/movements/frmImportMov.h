// The "Import Copy Movement" window: the movements of a transfer file beside the library's own,
// from which the marked ones are copied into the library as club movements. The file is open
// on the work slot, read-only, for the window's whole life.
#pragma once

#include <QDialog>

class Grid;
class QLabel;
class QPushButton;

class frmImportMov : public QDialog {
    Q_OBJECT
public:
    // teams: the library window shows teams movements, so those are the ones offered.
    frmImportMov(QWidget* owner, bool teams);

    void ImportMovement();
    void LoadPredMove();     // the library's movements, right
    void LoadImpPredMove();  // the file's movements, left

    Grid* fgImpPredMov = nullptr;
    Grid* fgPredMov = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblFrom1 = nullptr;
    QLabel* lblTo = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void InitPredMove(Grid& grid);
    void fill(Grid& grid, int slot);
    void ImportSelMovements(int firstRow, int lastRow);
    void RemoveFocus(Grid& grid);
    void markCurrentRow();

    bool m_teams = false;
    bool m_exit = false;
    bool m_firstClick = false;
};
