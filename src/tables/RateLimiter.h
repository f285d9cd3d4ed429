// How often each key (a sender's address, a table's code) may be used: a bucket of tokens per
// key that refills at a steady rate, so that bursts pass and a flood is refused. The number of
// keys kept is bounded, so that a sender of many addresses cannot grow it without end.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <mutex>

class RateLimiter {
public:
    // nowMs gives a steady clock in milliseconds (a test sets its own).
    RateLimiter(int burst, double perSecond, std::size_t mostKeys, std::function<qint64()> nowMs);
    // Takes one token of the key; false when it has none left.
    bool allow(const QString& key);
    // Returns a token taken for something that turned out to cost nothing.
    void giveBack(const QString& key);
    // How long until the key has a token again; 0 when it has one now.
    qint64 msUntilToken(const QString& key);

private:
    struct Bucket {
        double tokens = 0;
        qint64 lastMs = 0;
    };
    void refill(Bucket& bucket, qint64 now) const;
    void forgetIdle(qint64 now);

    int m_burst;
    double m_perSecond;
    std::size_t m_mostKeys;
    std::function<qint64()> m_nowMs;
    std::mutex m_mutex;
    std::map<QString, Bucket> m_buckets;
};
