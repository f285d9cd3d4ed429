// The "Movement Matrix" editor: a library movement typed table by table and round by round in
// the three columns of a table card (NS pair, board set, EW pair), checked and stored on Exit.
#pragma once

#include "movements/MatrixChecks.h"

#include <QDialog>

class frmMoveDef;
class Grid;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMatrix : public QDialog {
    Q_OBJECT
public:
    explicit frmMatrix(frmMoveDef* editor);

    // Shapes the grid and fills it from the movement being edited.
    void LoadMatrixGrid();
    // Checks and stores the matrix; false keeps the window open on the faulty cell.
    bool SaveMatrix();
    // The question after a failed check: false when the scorer chose to correct.
    bool IsMatrixValid();
    MatrixTexts GridTexts() const;
    void cmdExit_Click();
    void cmdClear_Click();

    bool dbChanged = false;
    bool dbExit = false;

    Grid* fgMatrix;
    QLineEdit* txtSkipRound;
    QLineEdit* txtMaxPairNo;
    QLabel* lblSkipRound;
    QLabel* lblPrint;
    QPushButton* cmdClear;
    QPushButton* cmdExit;
    QPushButton* picHelp;

    // Escape leaves as Exit does, never dropping typed cells unasked.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<int> MaxPairNo() const;
    bool EditorKey(int key);
    void OpenCellEditor(const QString& proposed);
    void StoreCell(int row, int col, QString& text);
    void SaveSkipRound();

    frmMoveDef* m_editor;
    int m_rounds = 0;
    int m_tables = 0;
    int m_sets = 0;
    bool m_readOnly = false;
    bool m_skipEdited = false;
};
