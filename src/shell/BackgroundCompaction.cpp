#include "shell/BackgroundCompaction.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/ProgramEnd.h"
#include "platform/Db.h"

#include <QThread>

namespace {
// How often the swap is tried again while a window holds the databases.
constexpr int kRetryMs = 250;

BackgroundCompaction::Compactor& compactorForTesting() {
    static BackgroundCompaction::Compactor compactor;
    return compactor;
}

PairCompaction compact() {
    return compactorForTesting() ? compactorForTesting()() : CompactLivePair();
}
}  // namespace

void BackgroundCompaction::SetCompactorForTesting(Compactor compactor) {
    compactorForTesting() = std::move(compactor);
}

BackgroundCompaction::BackgroundCompaction(std::function<bool()> isIdle, QObject* parent)
    : QObject(parent), m_isIdle(std::move(isIdle)) {
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &BackgroundCompaction::tryFinish);
}

BackgroundCompaction::~BackgroundCompaction() {
    waitForWorker();
    if (m_remover) {
        m_remover->wait();
    }
    if (!m_finished) {
        SetProgramEndWork({});
    }
}

void BackgroundCompaction::start() {
    m_worker.reset(QThread::create([this] { m_result = compact(); }));
    connect(m_worker.get(), &QThread::finished, this, &BackgroundCompaction::tryFinish);
    SetProgramEndWork([this] { finishAtProgramEnd(); });
    m_worker->start();
}

bool BackgroundCompaction::isRunning() const {
    return m_worker && m_worker->isRunning();
}

void BackgroundCompaction::waitForWorker() {
    if (m_worker) {
        m_worker->wait();
    }
}

void BackgroundCompaction::tryFinish() {
    if (m_finished || isRunning()) {
        return;
    }
    if (!m_isIdle()) {
        m_retry.start();
        return;
    }
    m_retry.stop();
    if (!m_result.ok) {
        m_finished = true;
        SetProgramEndWork({});
        SwapInCompactedPair(m_result);
        RecordCompaction(false);
    } else if (!LivePairUnchangedSince(m_result)) {
        // A compacted copy missing what was saved since would lose it: the end of the program,
        // where nothing is saved any more, compacts again.
        m_result.ok = false;
        DiscardCompaction();
        WriteLog(
            QStringLiteral(" CompactDatabase - the database changed while it was compacted; it is "
                           "compacted when Velloscribe closes"));
    } else {
        m_finished = true;
        SetProgramEndWork({});
        CloseDatabases();
        const bool compacted = SwapInCompactedPair(m_result);
        if (OpenDatabase()) {
            RecordCompaction(compacted);
        }
        // Freeing the old files' blocks takes as long as the disk needs, and a commit's journal
        // sync waits on it meanwhile: not on the window thread, and only once the compaction's
        // own record is committed.
        m_remover.reset(
            QThread::create([folder = RetiredFilesFolder()] { RemoveRetiredFiles(folder); }));
        m_remover->start();
    }
    emit finished();
}

void BackgroundCompaction::finishAtProgramEnd() {
    waitForWorker();
    if (m_finished) {
        return;
    }
    m_finished = true;
    CloseDatabases();
    if (!m_result.ok || !LivePairUnchangedSince(m_result)) {
        m_result = compact();
    }
    const bool compacted = SwapInCompactedPair(m_result);
    RemoveRetiredFiles(RetiredFilesFolder());
    if (Db::open(ScoreDb, DatabasePair::in(gDataFolder).score)) {
        RecordCompaction(compacted);
        Db::close(ScoreDb);
    }
}
