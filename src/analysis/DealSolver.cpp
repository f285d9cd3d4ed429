#include "analysis/DealSolver.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

constexpr qsizetype kLongestAnswer = 1024;

}  // namespace

DealSolver::DealSolver(QString program, int secondsPerDeal, int processes, QObject* parent)
    : QObject(parent),
      m_program(std::move(program)),
      m_secondsPerDeal(std::max(1, secondsPerDeal)),
      m_processes(processes > 0 ? processes : std::max(1, QThread::idealThreadCount())) {}

DealSolver::~DealSolver() {
    for (Worker& worker : m_workers) {
        stopProcess(worker);
    }
}

void DealSolver::start(std::vector<SolveRequest> requests) {
    m_requests = std::move(requests);
    m_next = 0;
    m_done = 0;
    m_running = true;
    m_workers.assign(size_t(std::min<qsizetype>(m_processes, qsizetype(m_requests.size()))), {});
    emit progress(0, total());
    for (size_t w = 0; w < m_workers.size(); ++w) {
        launch(w);
    }
    finishIfDone();
}

void DealSolver::cancel() {
    if (!m_running) {
        return;
    }
    for (Worker& worker : m_workers) {
        stopProcess(worker);
    }
    m_running = false;
    emit finished();
}

void DealSolver::launch(size_t w) {
    if (!m_running) {
        return;
    }
    Worker& worker = m_workers[w];
    worker.process = new QProcess(this);
    worker.timer = new QTimer(this);
    worker.timer->setSingleShot(true);
    worker.pending.clear();
    QProcess* process = worker.process;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, [this, w] { onOutput(w); });
    connect(process, &QProcess::finished, this, [this, w](int code, QProcess::ExitStatus status) {
        onStopped(w,
                  status == QProcess::CrashExit
                      ? QStringLiteral("the solver stopped on it")
                      : QStringLiteral("the solver ended with status %1 on it").arg(code),
                  true);
    });
    connect(process, &QProcess::errorOccurred, this, [this, w, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            onStopped(w,
                      QStringLiteral("the solver program %1 could not be started (%2)")
                          .arg(m_program, process->errorString()),
                      false);
        }
    });
    connect(worker.timer, &QTimer::timeout, this, [this, w] { onTimeout(w); });
    process->start(m_program, {});
    feed(w);
}

void DealSolver::feed(size_t w) {
    Worker& worker = m_workers[w];
    if (!worker.process) {
        return;  // it could not be started
    }
    if (!m_running || m_next >= m_requests.size()) {
        stopProcess(worker);
        return;
    }
    worker.job = int(m_next++);
    worker.process->write(
        (SolverRequestLine(m_requests[size_t(worker.job)]) + QLatin1Char('\n')).toLatin1());
    worker.timer->start(m_secondsPerDeal * 1000);
}

void DealSolver::onOutput(size_t w) {
    Worker& worker = m_workers[w];
    worker.pending += worker.process->readAllStandardOutput();
    qsizetype end = worker.pending.indexOf('\n');
    if (end < 0 && worker.pending.size() > kLongestAnswer) {
        onStopped(w, QStringLiteral("the solver's answer could not be read"), true);
        return;
    }
    if (end < 0 || worker.job < 0) {
        return;
    }
    const QString line = QString::fromLatin1(worker.pending.left(end));
    worker.pending.remove(0, end + 1);
    DealAnalysis analysis;
    QString why;
    const int job = worker.job;
    endJob(w);
    if (ReadSolverAnswer(line, analysis, why)) {
        emit solved(job, analysis);
    } else {
        emit givenUp(job, why);
    }
    emit progress(m_done, total());
    feed(w);
    finishIfDone();
}

void DealSolver::onTimeout(size_t w) {
    onStopped(w, QStringLiteral("it took longer than %1 seconds").arg(m_secondsPerDeal), true);
}

void DealSolver::onStopped(size_t w, const QString& why, bool canRestart) {
    Worker& worker = m_workers[w];
    const int job = worker.job;
    stopProcess(worker);
    if (job >= 0) {
        emit givenUp(job, why);
        emit progress(m_done, total());
    }
    if (!canRestart) {
        // Without a program no other process would start either: the rest go with the reason.
        while (m_running && m_next < m_requests.size()) {
            ++m_done;
            emit givenUp(int(m_next++), why);
        }
    } else if (m_running && m_next < m_requests.size()) {
        launch(w);
    }
    finishIfDone();
}

void DealSolver::endJob(size_t w) {
    m_workers[w].job = -1;
    m_workers[w].timer->stop();
    ++m_done;
}

void DealSolver::stopProcess(Worker& worker) {
    if (worker.job >= 0) {
        ++m_done;
        worker.job = -1;
    }
    if (worker.timer) {
        worker.timer->stop();
        worker.timer->deleteLater();
        worker.timer = nullptr;
    }
    if (worker.process) {
        QProcess* process = worker.process;
        worker.process = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);  // a killed process ends at once; no zombie kept
        }
        process->deleteLater();
    }
}

void DealSolver::finishIfDone() {
    if (m_running && m_done >= total()) {
        m_running = false;
        emit finished();
    }
}

QString SolverProgram() {
    const QString set =
        AppSettings::value(QStringLiteral("Analysis"), QStringLiteral("SolverProgram")).toString();
    if (!set.isEmpty()) {
        return set;
    }
    const QString here = QCoreApplication::applicationDirPath();
    const QString beside = here + QStringLiteral("/velloscribe-solver");
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    return here + QStringLiteral("/../libexec/velloscribe/velloscribe-solver");
}

int SolverSecondsPerDeal() {
    return AppSettings::value(QStringLiteral("Analysis"), QStringLiteral("SecondsPerDeal"), 60)
        .toInt();
}
