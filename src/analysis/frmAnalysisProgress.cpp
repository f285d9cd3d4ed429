/*
 * Runs a batch of deals as one blocking call that still lets events through. SolveDeals creates
 * the solver and the window, connects the signals that fill the outcomes, starts the solver and
 * waits in a local event loop. Counts and given-up deals travel by signal from solver to window;
 * Cancel, Esc and the close box go back to the solver's cancel. Only finished ends the wait, not
 * the window closing.
 */
#include "analysis/frmAnalysisProgress.h"

#include "platform/Ui.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

frmAnalysisProgress::frmAnalysisProgress(DealSolver& solver, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAnalysisProgress"));
    setWindowTitle(QStringLiteral("Analysing Hands"));
    setWindowModality(Qt::ApplicationModal);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setText(QStringLiteral("Working out the makeable contracts and par"));
    lblGivenUp = new QLabel(this);
    lblGivenUp->setObjectName(QStringLiteral("lblGivenUp"));
    lblGivenUp->setWordWrap(true);
    lblGivenUp->setStyleSheet(QStringLiteral("color: #b00000"));
    lblGivenUp->hide();
    prgSolve = new QProgressBar(this);
    prgSolve->setObjectName(QStringLiteral("prgSolve"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblProgress);
    layout->addWidget(prgSolve);
    layout->addWidget(lblGivenUp);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
    showProgress(0, solver.total());
    connect(&solver, &DealSolver::progress, this, &frmAnalysisProgress::showProgress);
    connect(cmdCancel, &QPushButton::clicked, &solver, &DealSolver::cancel);
    connect(this, &QDialog::rejected, &solver, &DealSolver::cancel);  // Esc and the close box
}

void frmAnalysisProgress::showProgress(int done, int total) {
    // The count lives in the bar, whose width is the window's, so that no count cuts it off.
    prgSolve->setFormat(QStringLiteral("%1 of %2 deals done").arg(done).arg(total));
    // A range of 0 to 0 would turn the bar into a busy indicator, so a total of 0, as when
    // SolveDeals builds the window before start, gives 0 to 1. The range is set before the value
    // because the bar ignores values outside it.
    prgSolve->setRange(0, std::max(total, 1));
    prgSolve->setValue(done);
}

void frmAnalysisProgress::showGivenUp(const QStringList& boards) {
    lblGivenUp->setText(QStringLiteral("Given up: ") + boards.join(QStringLiteral("; ")));
    lblGivenUp->show();
    adjustSize();  // a wrapped label does not grow its window by itself
}

std::vector<SolveOutcome> SolveDeals(const std::vector<SolveRequest>& requests,
                                     const QStringList& labels) {
    static bool solving = false;  // the window's loop lets events in; one run at a time
    std::vector<SolveOutcome> outcomes(requests.size());
    if (solving || requests.empty()) {
        return outcomes;
    }
    solving = true;
    DealSolver solver(SolverProgram(), SolverSecondsPerDeal());
    frmAnalysisProgress window(solver, DialogOwner());
    QStringList givenUp;
    QObject::connect(&solver, &DealSolver::solved, &window,
                     [&outcomes](int index, const DealAnalysis& analysis) {
                         outcomes[size_t(index)].analysis = analysis;
                     });
    QObject::connect(&solver, &DealSolver::givenUp, &window, [&](int index, const QString& why) {
        outcomes[size_t(index)].givenUp = why;
        // showGivenUp replaces the label's whole text, so the list collects every entry so far,
        // such as "Board 7: " and the reason. A missing label gives an empty name.
        givenUp << labels.value(index) + QStringLiteral(": ") + why;
        window.showGivenUp(givenUp);
    });
    QEventLoop loop;
    QObject::connect(&solver, &DealSolver::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    window.show();
    solver.start(requests);
    // A run that is already over when start returns must not enter the loop, since no later
    // finished would end it.
    if (solver.isRunning()) {
        loop.exec();
    }
    window.hide();
    solving = false;
    return outcomes;
}
