// The monthly compaction of the start-up, run on a worker thread so that the program answers
// while a large file is compacted. The compacted pair is swapped in on the window thread once no
// window holds the databases; when the live files were written meanwhile, or the program ends
// before the swap, the compaction is finished as the program closes.
#pragma once

#include "shell/DatabaseMaintenance.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QThread;

class BackgroundCompaction : public QObject {
    Q_OBJECT
public:
    // isIdle: true when the databases may be closed for the swap.
    explicit BackgroundCompaction(std::function<bool()> isIdle, QObject* parent = nullptr);
    ~BackgroundCompaction() override;

    // Starts compacting; the program's end then waits for the compaction and finishes it.
    void start();
    bool isRunning() const;
    // Waits for the worker, then puts the compacted pair in place (compacting again when the live
    // files changed) with the databases closed.
    void finishAtProgramEnd();

    // Tests replace the compaction itself (empty: the real one) to hold it or make it fail.
    using Compactor = std::function<PairCompaction()>;
    static void SetCompactorForTesting(Compactor compactor);

signals:
    // The compaction has been swapped in, failed, or was put off to the program's end.
    void finished();

private:
    void tryFinish();
    void waitForWorker();

    std::function<bool()> m_isIdle;
    std::unique_ptr<QThread> m_worker;
    // Frees the blocks of the files the swap replaced.
    std::unique_ptr<QThread> m_remover;
    PairCompaction m_result;
    QTimer m_retry;
    bool m_finished = false;
};
