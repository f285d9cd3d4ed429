#include "tables/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(int burst, int perSecond, std::size_t mostAddresses,
                         std::function<qint64()> nowMs)
    : m_burst(burst),
      m_perSecond(perSecond),
      m_mostAddresses(mostAddresses),
      m_nowMs(std::move(nowMs)) {}

void RateLimiter::refill(Bucket& bucket, qint64 now) const {
    const double gained = double(std::max<qint64>(now - bucket.lastMs, 0)) * m_perSecond / 1000.0;
    bucket.tokens = std::min<double>(m_burst, bucket.tokens + gained);
    bucket.lastMs = now;
}

// An address whose bucket has filled again has nothing to remember.
void RateLimiter::forgetIdle(qint64 now) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        refill(it->second, now);
        it = it->second.tokens >= m_burst ? m_buckets.erase(it) : std::next(it);
    }
}

bool RateLimiter::allow(const QString& address) {
    std::lock_guard guard(m_mutex);
    const qint64 now = m_nowMs();
    auto it = m_buckets.find(address);
    if (it == m_buckets.end()) {
        if (m_buckets.size() >= m_mostAddresses) {
            forgetIdle(now);
        }
        if (m_buckets.size() >= m_mostAddresses) {
            return false;
        }
        it = m_buckets.emplace(address, Bucket{double(m_burst), now}).first;
    }
    refill(it->second, now);
    if (it->second.tokens < 1) {
        return false;
    }
    it->second.tokens -= 1;
    return true;
}
