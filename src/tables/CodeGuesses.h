// Guesses at the codes that open the tables and the director's functions. A club's network
// gives a guesser as many addresses as he likes, so wrong guesses are counted for each code and
// for all codes together, whatever address they come from: each has a budget that refills at a
// steady rate, and a guess beyond it is refused unjudged, with the time to wait. An address
// that has given a code rightly is known for it and never waits behind a guesser.
#pragma once

#include "tables/RateLimiter.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <mutex>
#include <set>

struct GuessRate {
    int burst = 0;
    double perSecond = 0;
};

// Whether a guess may be judged now; when not, how long until it may.
struct GuessTicket {
    bool admitted = false;
    bool counted = false;  // took from the budgets (an address not yet known for the code)
    qint64 waitMs = 0;
};

class CodeGuesses {
public:
    CodeGuesses(GuessRate perCode, GuessRate inAll, const std::function<qint64()>& nowMs);
    GuessTicket admit(const QString& whichCode, const QString& address);
    // The guess the ticket admitted was judged: a right one costs nothing and makes its address
    // known for the code, a wrong one spends its budgets and forgets the address.
    void judged(const GuessTicket& ticket, const QString& whichCode, const QString& address,
                bool right);

private:
    RateLimiter m_perCode;
    RateLimiter m_inAll;
    std::mutex m_mutex;
    std::set<QString> m_known;  // code and address
};
