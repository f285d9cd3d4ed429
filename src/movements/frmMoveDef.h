// The "Movement Editor": a library movement's header, the way into its matrix, its description
// and its printing.
#pragma once

#include "core/MovementReaders.h"
#include "core/WindowChain.h"

class frmPredMove;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMoveDef : public WorkForm {
    Q_OBJECT
public:
    frmMoveDef(QWidget* parentForm, frmPredMove* library);

    // The header checks, in order; a failed one with a message puts the focus back in its box.
    bool IsMoveDefDataValid();
    bool IsNoOfSetsValid(int& sets);
    bool IsMoveNameValid();
    // Stores a new movement's header and matrix together; false (nothing stored) when the skip
    // round typed in the matrix editor is no whole number or a write failed.
    bool InsertMovDef(const MovementArray& matrix, const QString& skipRound);
    void DisableControls();
    void cmdMatrix_Click();
    void cmdExit_Click();

    bool IsPairs() const { return m_pairs; }
    bool IsReadOnly() const;

    QLineEdit* txtDescription;
    QLineEdit* txtNoOfTables;
    QLineEdit* txtNoOfRounds;
    QLineEdit* txtNoOfSets;
    QLineEdit* txtBdsPerSet;
    QComboBox* cboWinners;
    QLabel* lblTables;
    QLabel* lblRounds;
    QLabel* lblSets;
    QLabel* lblWinners;
    QPushButton* cmdFullDescr;
    QPushButton* cmdTableCards;
    QPushButton* cmdTravellers;
    QPushButton* cmdMatrix;
    QPushButton* cmdExit;
    QPushButton* picHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BoxLeft(QLineEdit* box);
    void SaveName();
    void SaveBoardsPerSet();
    void ViewDescription();
    void PrintTableCards();
    void PrintTravellers();

    frmPredMove* m_library;
    bool m_pairs = true;
    bool m_edited = false;
    bool m_libraryChanged = false;
    bool m_supplied = false;
};
