/*
 * Solves a list of deals in a child process, several at a time, and tells each result by signal.
 * launch starts the process, feed writes numbered requests to it and onOutput matches the answers
 * by number; a timeout or a stopped process leads through stopProcess to a new launch. A job sits
 * in m_waiting or m_inFlight until settle counts it in m_done, and finishIfDone ends the run when
 * the count is full.
 */
#include "analysis/DealSolver.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

constexpr qsizetype kLongestAnswer = 1024;
constexpr int kStoppedProcessWaitMs = 5000;

}  // namespace

// A time limit below 1 second becomes 1, and a thread count of 0 or less takes the machine's own.
DealSolver::DealSolver(QString program, int secondsPerDeal, int threads, QObject* parent)
    : QObject(parent),
      m_program(std::move(program)),
      m_secondsPerDeal(std::max(1, secondsPerDeal)),
      m_threads(threads > 0 ? threads : std::max(1, QThread::idealThreadCount())) {}

DealSolver::~DealSolver() {
    stopProcess();
    // Every process this solver started is its child and is destroyed with it: one still on its
    // way out is waited for here, so that none is destroyed while it runs.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(kStoppedProcessWaitMs);
        }
    }
}

void DealSolver::start(std::vector<SolveRequest> requests) {
    m_requests = std::move(requests);
    m_waiting.clear();
    for (int job = 0; job < total(); ++job) {
        m_waiting.push_back(job);
    }
    m_suspects.clear();
    m_done = 0;
    m_running = true;
    emit progress(0, total());
    launch();
    // With no requests launch starts nothing, and this reports the end at once.
    finishIfDone();
}

// Deals still open get neither solved nor givenUp, only the closing finished.
void DealSolver::cancel() {
    if (!m_running) {
        return;
    }
    stopProcess();
    m_running = false;
    emit finished();
}

void DealSolver::launch() {
    if (!m_running || m_waiting.empty()) {
        return;
    }
    m_pending.clear();
    auto* process = new QProcess(this);
    m_process = process;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, &DealSolver::onOutput);
    connect(process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        onStopped(status == QProcess::CrashExit
                      ? QStringLiteral("the solver stopped on it")
                      : QStringLiteral("the solver ended before it had solved it"));
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        // A crash is left to the finished handler, which QProcess calls as well; acting on it here
        // too would handle it twice.
        if (e != QProcess::FailedToStart) {
            return;
        }
        // Without a program no other process would start either: every deal goes with the reason.
        const QString why = QStringLiteral("the solver program %1 could not be started (%2)")
                                .arg(m_program, process->errorString());
        // Returns the sent deals to m_waiting first, so the loop below gives them up too. giveUp
        // emits signals whose receiver may cancel, hence the test of m_running in each round.
        sendBackInFlight();
        stopProcess();
        while (m_running && !m_waiting.empty()) {
            const int job = m_waiting.front();
            m_waiting.pop_front();
            giveUp(job, why);
        }
        finishIfDone();
    });
    process->start(m_program, {QString::number(m_threads)});
    feed();
}

void DealSolver::feed() {
    if (!m_running || !m_process) {
        return;
    }
    // While suspects remain, deals go one at a time, so the next stop points to its deal.
    // Otherwise no more are sent than the thread count the program was started with, since a
    // deal's clock runs from the moment it is written.
    const size_t atOnce = m_suspects.empty() ? size_t(m_threads) : 1;
    while (!m_waiting.empty() && m_inFlight.size() < atOnce) {
        const int job = m_waiting.front();
        m_waiting.pop_front();
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, job] { onTimeout(job); });
        m_inFlight[job] = timer;
        m_process->write(QByteArray::number(job) + ' ' +
                         SolverRequestLine(m_requests[size_t(job)]).toLatin1() + '\n');
        timer->start(m_secondsPerDeal * 1000);
    }
    if (m_inFlight.empty()) {
        // Nothing left for it: the solver ends of itself at the end of its input.
        if (QProcess* process = letProcessGo()) {
            process->closeWriteChannel();
        }
    }
}

void DealSolver::onOutput() {
    m_pending += m_process->readAllStandardOutput();
    // A receiver of solved or givenUp may cancel, which clears m_process; both are tested again
    // before each line.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0 && m_running && m_process;
         end = m_pending.indexOf('\n')) {
        const QString line = QString::fromLatin1(m_pending.left(end));
        m_pending.remove(0, end + 1);
        bool numbered = false;
        const int job = line.section(QLatin1Char(' '), 0, 0).toInt(&numbered);
        if (!numbered || !m_inFlight.contains(job)) {
            onStopped(QStringLiteral("the solver's answer could not be read"));
            return;
        }
        settle(job);
        m_suspects.erase(job);
        DealAnalysis analysis;
        QString why;
        if (ReadSolverAnswer(line.section(QLatin1Char(' '), 1), analysis, why)) {
            emit solved(job, analysis);
        } else {
            emit givenUp(job, why);
        }
        emit progress(m_done, total());
    }
    // Only an unfinished line is left here; past the limit it is treated as unreadable instead of
    // being gathered without end.
    if (m_running && m_process && m_pending.size() > kLongestAnswer) {
        onStopped(QStringLiteral("the solver's answer could not be read"));
        return;
    }
    feed();
    finishIfDone();
}

void DealSolver::onTimeout(int job) {
    giveUp(job, QStringLiteral("it took longer than %1 seconds").arg(m_secondsPerDeal));
    // The library cannot be stopped on one deal: the process goes, and the deals it was solving
    // besides start again in a new one.
    sendBackInFlight();
    stopProcess();
    launch();
    finishIfDone();
}

void DealSolver::onStopped(const QString& why) {
    // A lone deal is to blame and is given up. If deals 0 to 3 were in flight, all four become
    // suspects, return to the front of the queue and are tried singly until each is settled.
    if (m_inFlight.size() == 1) {
        giveUp(m_inFlight.begin()->first, why);
    } else {
        // Which of them it failed on is not known: each is tried again alone.
        for (const auto& [job, timer] : m_inFlight) {
            m_suspects.insert(job);
        }
        sendBackInFlight();
    }
    stopProcess();
    launch();
    finishIfDone();
}

void DealSolver::giveUp(int job, const QString& why) {
    settle(job);
    m_suspects.erase(job);
    emit givenUp(job, why);
    emit progress(m_done, total());
}

// Also counts a deal that was not in flight, since without a program giveUp takes deals straight
// from the queue.
void DealSolver::settle(int job) {
    const auto found = m_inFlight.find(job);
    if (found != m_inFlight.end()) {
        found->second->stop();
        found->second->deleteLater();  // it may be the timer whose timeout runs now
        m_inFlight.erase(found);
    }
    ++m_done;
}

void DealSolver::sendBackInFlight() {
    // Walking backwards while pushing at the front keeps the order: 2, 3, 5 in flight wait again
    // as 2, 3, 5.
    for (auto it = m_inFlight.rbegin(); it != m_inFlight.rend(); ++it) {
        it->second->stop();
        it->second->deleteLater();
        m_waiting.push_front(it->first);
    }
    m_inFlight.clear();
}

// Drops the deals in flight without requeueing them, so a caller that goes on with the run must
// call sendBackInFlight or giveUp first, or m_done would fall short of the total.
void DealSolver::stopProcess() {
    for (const auto& [job, timer] : m_inFlight) {
        timer->stop();
        timer->deleteLater();
    }
    m_inFlight.clear();
    if (QProcess* process = letProcessGo()) {
        process->kill();
    }
}

QProcess* DealSolver::letProcessGo() {
    QProcess* process = std::exchange(m_process, nullptr);
    if (!process) {
        return nullptr;
    }
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        // Deletion is put off because this may run inside the process's own finished signal.
        process->deleteLater();
        return nullptr;
    }
    // Gone once reaped; waiting here would hold up the window while the system takes back the
    // solver's memory.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return process;
}

void DealSolver::finishIfDone() {
    if (m_running && m_done >= total()) {
        m_running = false;
        emit finished();
    }
}

// The configured path and the last one are returned unchecked; a wrong one shows up as a failed
// start in launch.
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
