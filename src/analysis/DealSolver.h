// Solves deals in solver processes of our own, one deal at a time in each, as many processes as
// the machine has cores. Each deal has a time limit (the solving library has none, and a few
// deals take minutes): a process past it is stopped, its deal given up, and a new process goes
// on with the rest. A process that crashes or answers nonsense costs its deal only. Everything
// runs on the event loop: the caller's window keeps answering.
#pragma once

#include "analysis/DealAnalysis.h"

#include <QObject>
#include <QString>
#include <vector>

class QProcess;
class QTimer;

class DealSolver : public QObject {
    Q_OBJECT
public:
    // program: the solver's executable; processes: at most that many at once (0: one per core).
    DealSolver(QString program, int secondsPerDeal, int processes = 0, QObject* parent = nullptr);
    ~DealSolver() override;

    // Starts solving; each deal ends in solved or givenUp, then finished comes once.
    void start(std::vector<SolveRequest> requests);
    // Stops every process; the deals not yet solved stay unsolved and finished comes.
    void cancel();
    bool isRunning() const { return m_running; }
    int total() const { return int(m_requests.size()); }

signals:
    void solved(int index, const DealAnalysis& analysis);
    void givenUp(int index, const QString& why);
    void progress(int done, int total);
    void finished();

private:
    struct Worker {
        QProcess* process = nullptr;
        QTimer* timer = nullptr;
        int job = -1;
        QByteArray pending;
    };
    void launch(size_t w);
    void feed(size_t w);
    void onOutput(size_t w);
    void onTimeout(size_t w);
    void onStopped(size_t w, const QString& why, bool canRestart);
    void endJob(size_t w);
    void stopProcess(Worker& worker);
    void finishIfDone();

    QString m_program;
    int m_secondsPerDeal;
    int m_processes;
    std::vector<SolveRequest> m_requests;
    std::vector<Worker> m_workers;
    size_t m_next = 0;
    int m_done = 0;
    bool m_running = false;
};

// The solver program: the setting Analysis/SolverProgram when given, else velloscribe-solver
// beside the program or in the package's libexec folder.
QString SolverProgram();
// The time limit per deal in seconds: the setting Analysis/SecondsPerDeal, 60 by default.
int SolverSecondsPerDeal();
