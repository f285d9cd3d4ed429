#include "core/ListRest.h"

#include "platform/Db.h"

#include <QTimer>
#include <limits>

namespace {
constexpr int kWriteWaitMs = 50;
}  // namespace

ListRest::ListRest(QObject* parent, int sliceRows)
    : QObject(parent), m_sliceRows(sliceRows), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ListRest::readSlice);
}

void ListRest::start(ReadMore readMore)
{
    m_readMore = std::move(readMore);
    m_timer->start(0);
}

void ListRest::stop()
{
    m_readMore = nullptr;
    m_timer->stop();
}

void ListRest::readAll()
{
    if (m_readMore) {
        m_readMore(std::numeric_limits<int>::max());
    }
    stop();
}

void ListRest::readSlice()
{
    // Rows read while the score database is being written may yet be rolled back: the next
    // slice waits until the write has ended.
    if (Db::inTransaction(ScoreDb)) {
        m_timer->start(kWriteWaitMs);
        return;
    }
    if (!m_readMore || m_readMore(m_sliceRows)) {
        stop();
        return;
    }
    m_timer->start(0);
}
