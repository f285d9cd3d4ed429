// The English body's list of the sessions it has charged the club for, as the member service
// gives it, and the matching of the club's own events with it by description and date.
#pragma once

#include "national/XmlReply.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

class QWidget;

struct NationalSession {
    QString date;  // "dd/mm/yyyy"
    QString description;
    qint64 id = 0;  // the session number, all six digits of it
    QString playerSessions;
    QString chargeRate;
    QString invoice;
    QString ngs;
};
using SessionList = std::vector<NationalSession>;

// Appends the reply's sessions from the first one dated on or after the cutoff. A Session
// without an ID, a Date or a Description cannot be matched or charged and is passed over.
void ReadSessionList(const XmlElement& reply, const QDate& cutoff, SessionList& list);

// The session list looked up by what an event is matched on and by id, made once for a fill of
// the grid rather than searched for every event.
class SessionIndex {
public:
    explicit SessionIndex(const SessionList& list);

    // The session with the event's description and "dd/mm/yyyy" date (exact comparisons); the
    // later one wins when several match. Null when none does.
    const NationalSession* match(const QString& description, const QDate& date) const;
    // PlayerSessions and P2PChargeRate of the first session with the id: 0 and empty when none.
    int playerCount(qint64 id) const;
    QString chargeRate(qint64 id) const;

private:
    QHash<QString, const NationalSession*> m_byNameAndDate;
    QHash<qint64, const NationalSession*> m_byId;
};

// The largest event date of the current club before this year; invalid when there is none.
QDate GetDateOfLastYearsLastEvent();
// Fetches last year's sessions when the cutoff reaches back to last year's last event, then
// this year's. False when a request failed or was refused (its message already shown).
bool GetNationalSessions(QWidget* owner, SessionList& list, const QDate& cutoff);
