#include "tables/CodeGuesses.h"

namespace {
// Codes with a budget in use at once: a guess is taken from all codes' budget first, so no more
// codes than that budget allows are ever kept.
constexpr std::size_t kMostCodes = 4096;
// Phones and directors known at once, far more than a club's room holds.
constexpr std::size_t kMostKnown = 4096;

QString pairOf(const QString& whichCode, const QString& address) {
    return whichCode + QLatin1Char('\n') + address;
}
}  // namespace

CodeGuesses::CodeGuesses(GuessRate perCode, GuessRate inAll, const std::function<qint64()>& nowMs)
    : m_perCode(perCode.burst, perCode.perSecond, kMostCodes, nowMs),
      m_inAll(inAll.burst, inAll.perSecond, 1, nowMs) {}

GuessTicket CodeGuesses::admit(const QString& whichCode, const QString& address) {
    {
        std::lock_guard guard(m_mutex);
        if (m_known.count(pairOf(whichCode, address))) {
            return {true, false, 0};
        }
    }
    if (!m_inAll.allow(QString())) {
        return {false, false, m_inAll.msUntilToken(QString())};
    }
    if (!m_perCode.allow(whichCode)) {
        m_inAll.giveBack(QString());
        return {false, false, m_perCode.msUntilToken(whichCode)};
    }
    return {true, true, 0};
}

void CodeGuesses::judged(const GuessTicket& ticket, const QString& whichCode, const QString& address,
                         bool right) {
    std::lock_guard guard(m_mutex);
    if (!right) {
        m_known.erase(pairOf(whichCode, address));
        return;
    }
    if (ticket.counted) {
        m_inAll.giveBack(QString());
        m_perCode.giveBack(whichCode);
    }
    if (m_known.size() >= kMostKnown) {
        m_known.erase(m_known.begin());
    }
    m_known.insert(pairOf(whichCode, address));
}
