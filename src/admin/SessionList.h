// The English body's list of the sessions it has charged the club for, as the member service
// gives it, and the matching of the club's own events with it by description and date.
#pragma once

#include "national/XmlReply.h"

#include <QDate>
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
// without an ID or a Date cannot be matched or charged and is passed over.
void ReadSessionList(const XmlElement& reply, const QDate& cutoff, SessionList& list);

// The session with the event's description and "dd/mm/yyyy" date (exact comparisons); the
// later one wins when several match. Null when none does.
const NationalSession* GetMatchingSession(const SessionList& list, const QString& description,
                                          const QDate& date);
// PlayerSessions and P2PChargeRate of the first session with the id: 0 and empty when none.
int GetSessionPlayerCount(const SessionList& list, qint64 id);
QString GetSessionChargeRate(const SessionList& list, qint64 id);

// The largest event date of the current club before this year; invalid when there is none.
QDate GetDateOfLastYearsLastEvent();
// Fetches last year's sessions when the cutoff reaches back to last year's last event, then
// this year's. False when a request failed or was refused (its message already shown).
bool GetNationalSessions(QWidget* owner, SessionList& list, const QDate& cutoff);
