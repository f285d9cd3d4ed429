// The small window shown while deals are solved: how many of how many are done, the boards
// given up so far, and Cancel. It is modal to the application, so nothing else starts while it
// waits, but the program keeps drawing and answering; closing it is Cancel.
#pragma once

#include "analysis/DealSolver.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

class frmAnalysisProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmAnalysisProgress(DealSolver& solver, QWidget* parent = nullptr);

    QLabel* lblProgress;
    QLabel* lblGivenUp;
    QProgressBar* prgSolve;
    QPushButton* cmdCancel;

    // Lists the boards given up so far under the bar, the window growing to hold them.
    void showGivenUp(const QStringList& boards);

private:
    void showProgress(int done, int total);
};

// Solves the deals in the solver process with the progress window shown, and returns when all
// are done or the scorer cancelled. labels name each deal for the window ("Board 7"). Returns
// nothing (every deal unsolved) when a solving run is already under way.
std::vector<SolveOutcome> SolveDeals(const std::vector<SolveRequest>& requests,
                                     const QStringList& labels);
