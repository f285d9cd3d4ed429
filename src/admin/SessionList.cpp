/*
 * Fetches the body's session list in one or two parts, reads them into a single vector and makes
 * that searchable. GetNationalSessions decides which parts are needed, and ReadSessionList appends
 * the usable sessions of each. SessionIndex holds pointers into the vector, not copies, so the
 * list must outlive the index and must not grow or be reordered while the index is in use.
 */
#include "admin/SessionList.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "national/MemberServiceClient.h"

namespace {
// Only the first eight characters count, so 20240305 with or without a time after it gives
// 05/03/2024. A stamp that is no real date gives an empty string, by which ReadSessionList knows
// to pass the session over.
QString dateOfSession(const QString& stamp) {
    const QString digits = stamp.trimmed().left(8);
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// True when the part was read; a failed request or a refusal (shown) is false.
bool fetchSessions(QWidget* owner, const QString& resource, const QDate& cutoff,
                   SessionList& list) {
    MemberReply reply;
    if (!EbuApiGet(owner, resource, reply)) {
        return false;
    }
    QString failure;
    // A reply that arrived can still carry a refusal. The list is touched only after both tests,
    // so a failed part adds nothing to it.
    if (IsXmlFailure(reply, failure, false)) {
        return false;
    }
    ReadSessionList(reply.root, cutoff, list);
    return true;
}
}  // namespace

void ReadSessionList(const XmlElement& reply, const QDate& cutoff, SessionList& list) {
    // Once one session reaches the cutoff, the later ones are taken without comparing their dates.
    // With a cutoff of 1 March, the dates 28 February, 2 March and 27 February give the last two.
    bool reached = false;
    for (const XmlElement* element : reply.childrenNamed(QStringLiteral("Session"))) {
        const XmlElement* idElement = element->child(QStringLiteral("ID"));
        const XmlElement* dateElement = element->child(QStringLiteral("Date"));
        if (!idElement || !dateElement) {
            continue;
        }
        NationalSession session;
        session.description = element->value(QStringLiteral("Description")).trimmed();
        if (session.description.isEmpty()) {
            continue;  // it would match a local event that has no name
        }
        bool numeric = false;
        // Only the last six characters form the number, so ABC123456 gives 123456. The second trim
        // removes blanks that fall inside those six; anything else that is not a digit makes the
        // session unusable.
        session.id = idElement->text.trimmed().right(6).trimmed().toLongLong(&numeric);
        session.date = dateOfSession(dateElement->text);
        if (!numeric || session.date.isEmpty()) {
            continue;
        }
        if (!reached) {
            reached = QDate::fromString(session.date, QStringLiteral("dd/MM/yyyy")) >= cutoff;
            if (!reached) {
                continue;
            }
        }
        session.playerSessions = element->value(QStringLiteral("PlayerSessions")).trimmed();
        session.chargeRate = element->value(QStringLiteral("P2PChargeRate")).trimmed();
        session.invoice = element->value(QStringLiteral("Invoice")).trimmed();
        session.ngs = element->value(QStringLiteral("NGS")).trimmed();
        list.push_back(session);
    }
}

namespace {
// The day holds no line break, so the first one in the key always parts day from description and
// two different pairs cannot share a key.
QString nameAndDate(const QString& description, const QString& day) {
    return day + QLatin1Char('\n') + description;
}
}  // namespace

SessionIndex::SessionIndex(const SessionList& list) {
    for (const NationalSession& session : list) {
        // insert replaces the value of an equal key, which makes the later session win here; the
        // contains test below keeps the first one for each id.
        m_byNameAndDate.insert(nameAndDate(session.description, session.date), &session);
        if (!m_byId.contains(session.id)) {
            m_byId.insert(session.id, &session);
        }
    }
}

const NationalSession* SessionIndex::match(const QString& description, const QDate& date) const {
    // An invalid date gives a key with an empty day, which matches none of the sessions
    // ReadSessionList lets through.
    return m_byNameAndDate.value(
        nameAndDate(description, date.toString(QStringLiteral("dd/MM/yyyy"))), nullptr);
}

int SessionIndex::playerCount(qint64 id) const {
    const NationalSession* session = m_byId.value(id, nullptr);
    // A count that is not a whole number also comes out as 0.
    return session ? session->playerSessions.toInt() : 0;
}

QString SessionIndex::chargeRate(qint64 id) const {
    const NationalSession* session = m_byId.value(id, nullptr);
    return session ? session->chargeRate : QString();
}

// The bound is 1 January of this year as ISO text, and an event on that day is not counted. With
// no earlier event, a null result has empty text and so also ends as an invalid date.
QDate GetDateOfLastYearsLastEvent() {
    const auto last =
        DbScalar(QStringLiteral(
                     "select max(Event_Date) from tblEvent where Event_Date < ? and Club_key = ?"),
                 ScoreDb, {QDate(Today().year(), 1, 1).toString(Qt::ISODate), gCurrentClubKey});
    return last ? QDate::fromString(last->toString().left(10), Qt::ISODate) : QDate();
}

bool GetNationalSessions(QWidget* owner, SessionList& list, const QDate& cutoff) {
    bool ok = true;
    const QDate lastYears = GetDateOfLastYearsLastEvent();
    // With a last event on 20 December, a cutoff of 27 December needs no request for last year.
    // Last year's part goes first to keep the list in date order.
    if (lastYears.isValid() && cutoff <= lastYears) {
        ok = fetchSessions(owner, QStringLiteral("session?from=lastyear"), cutoff, list);
    }
    // This year is fetched even when last year's request failed, so the list may hold sessions
    // although the result is false.
    const bool thisYear =
        fetchSessions(owner, QStringLiteral("session?from=thisyear"), cutoff, list);
    return ok && thisYear;
}
