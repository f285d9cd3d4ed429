// How many requests each address may make: a bucket of tokens per address that refills at a
// steady rate, so that a phone's bursts pass and a flood is refused. The number of addresses
// kept is bounded, so that a sender of many addresses cannot grow it without end.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <mutex>

class RateLimiter {
public:
    // nowMs gives a steady clock in milliseconds (a test sets its own).
    RateLimiter(int burst, int perSecond, std::size_t mostAddresses, std::function<qint64()> nowMs);
    // Takes one token of the address; false when it has none left.
    bool allow(const QString& address);

private:
    struct Bucket {
        double tokens = 0;
        qint64 lastMs = 0;
    };
    void refill(Bucket& bucket, qint64 now) const;
    void forgetIdle(qint64 now);

    int m_burst;
    int m_perSecond;
    std::size_t m_mostAddresses;
    std::function<qint64()> m_nowMs;
    std::mutex m_mutex;
    std::map<QString, Bucket> m_buckets;
};
