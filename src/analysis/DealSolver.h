// Solves deals in a solver process of our own, started once for the whole run: its threads each
// solve one deal at a time, and no more deals are sent than it has threads. Each deal has a time
// limit (the solving library has none, and a few deals take minutes): past it the deal is given
// up, the process is stopped, and a new one goes on with the rest, the deals it was solving sent
// again. A process that crashes or answers nonsense costs one deal only: the deals it was solving
// are sent again one at a time, and the one it fails on alone is given up. Everything runs on the
// event loop: the caller's window keeps answering.
#pragma once

#include "analysis/DealAnalysis.h"

#include <QObject>
#include <QString>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QProcess;
class QTimer;

class DealSolver : public QObject {
    Q_OBJECT
public:
    // program: the solver's executable; threads: deals solved at once (0: one per core).
    DealSolver(QString program, int secondsPerDeal, int threads = 0, QObject* parent = nullptr);
    ~DealSolver() override;

    // Starts solving; each deal ends in solved or givenUp, then finished comes once.
    void start(std::vector<SolveRequest> requests);
    // Stops the process; the deals not yet solved stay unsolved and finished comes.
    void cancel();
    bool isRunning() const { return m_running; }
    int total() const { return int(m_requests.size()); }

signals:
    void solved(int index, const DealAnalysis& analysis);
    void givenUp(int index, const QString& why);
    void progress(int done, int total);
    void finished();

private:
    void launch();
    void feed();
    void onOutput();
    void onTimeout(int job);
    void onStopped(const QString& why);
    void giveUp(int job, const QString& why);
    void settle(int job);
    void sendBackInFlight();
    void stopProcess();
    // The running process, no longer this solver's to feed or hear, deleted once it has ended;
    // null when none runs.
    QProcess* letProcessGo();
    void finishIfDone();

    QString m_program;
    int m_secondsPerDeal;
    int m_threads;
    std::vector<SolveRequest> m_requests;
    std::deque<int> m_waiting;          // deals not yet sent, in order
    std::map<int, QTimer*> m_inFlight;  // deals sent, each with its time limit
    std::set<int> m_suspects;  // deals being solved when a process failed: sent one at a time
    QProcess* m_process = nullptr;
    QByteArray m_pending;
    int m_done = 0;
    bool m_running = false;
};

// The solver program: the setting Analysis/SolverProgram when given, else velloscribe-solver
// beside the program or in the package's libexec folder.
QString SolverProgram();
// The time limit per deal in seconds: the setting Analysis/SecondsPerDeal, 60 by default.
int SolverSecondsPerDeal();

// One deal's outcome: its analysis, or why it was given up (empty after a Cancel).
struct SolveOutcome {
    std::optional<DealAnalysis> analysis;
    QString givenUp;
};
