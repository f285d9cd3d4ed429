/*
 * Keeps a token bucket for each key and refills it only when it is looked at, from the time passed
 * since the last look, so no timer is needed. The public methods take the mutex; refill and
 * forgetIdle expect it to be held already and must not lock it again.
 */
#include "tables/RateLimiter.h"

#include <algorithm>
#include <cmath>

RateLimiter::RateLimiter(int burst, double perSecond, std::size_t mostKeys,
                         std::function<qint64()> nowMs)
    : m_burst(burst), m_perSecond(perSecond), m_mostKeys(mostKeys), m_nowMs(std::move(nowMs)) {}

void RateLimiter::refill(Bucket& bucket, qint64 now) const {
    // At 2 tokens a second, 500 ms bring 1 token. A clock that steps back gains nothing rather
    // than taking tokens away.
    const double gained = double(std::max<qint64>(now - bucket.lastMs, 0)) * m_perSecond / 1000.0;
    bucket.tokens = std::min<double>(m_burst, bucket.tokens + gained);
    bucket.lastMs = now;
}

// A key whose bucket has filled again has nothing to remember.
void RateLimiter::forgetIdle(qint64 now) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        refill(it->second, now);
        it = it->second.tokens >= m_burst ? m_buckets.erase(it) : std::next(it);
    }
}

bool RateLimiter::allow(const QString& key) {
    std::lock_guard guard(m_mutex);
    const qint64 now = m_nowMs();
    auto it = m_buckets.find(key);
    if (it == m_buckets.end()) {
        if (m_buckets.size() >= m_mostKeys) {
            forgetIdle(now);
        }
        // Tested again because forgetIdle may have freed nothing. Then a new key is refused, while
        // keys already held go on as before.
        if (m_buckets.size() >= m_mostKeys) {
            return false;
        }
        it = m_buckets.emplace(key, Bucket{double(m_burst), now}).first;
    }
    refill(it->second, now);
    if (it->second.tokens < 1) {
        return false;
    }
    it->second.tokens -= 1;
    return true;
}

void RateLimiter::giveBack(const QString& key) {
    std::lock_guard guard(m_mutex);
    const auto it = m_buckets.find(key);
    // A key forgotten in the meantime needs nothing back: it starts with a full bucket when it
    // returns.
    if (it != m_buckets.end()) {
        it->second.tokens = std::min<double>(m_burst, it->second.tokens + 1);
    }
}

qint64 RateLimiter::msUntilToken(const QString& key) {
    std::lock_guard guard(m_mutex);
    const auto it = m_buckets.find(key);
    if (it == m_buckets.end()) {
        // An unknown key would start full, unless there is no room for it; then the time of one
        // token is given as the wait.
        return m_buckets.size() >= m_mostKeys ? qint64(std::ceil(1000.0 / m_perSecond)) : 0;
    }
    refill(it->second, m_nowMs());
    // Rounded up, so that waiting this long is enough: with 0.25 tokens at 0.5 a second, 0.75 are
    // lacking and the wait is 1500 ms. The rate must be above zero.
    return it->second.tokens >= 1
               ? 0
               : qint64(std::ceil((1 - it->second.tokens) * 1000.0 / m_perSecond));
}
