// The yes/no questions asked of one event column. The numeric options count only when they are
// exactly 1; the Yes/No columns count when they are not 0.
#include "core/YesNo.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/EventStore.h"

namespace {
// An exact match of the whole text, so "Teams" and "TeamsT" exclude each other. An event without a
// value matches none of the kinds.
bool qualIs(qint64 eventKey, const char* qual)
{
    return GetEventValue(eventKey, QStringLiteral("Event_qual")) == QLatin1String(qual);
}

// Text that is empty or not a number becomes 0, so an option that cannot be read fails a test for
// 1.
double number(qint64 eventKey, const QString& column, int slot = ScoreDb)
{
    return GetEventValue(eventKey, column, slot).toDouble();
}
}  // namespace

bool IsPairsEvent(qint64 eventKey) { return qualIs(eventKey, "Pairs"); }

bool IsTeamsEvent(qint64 eventKey) { return qualIs(eventKey, "Teams"); }

bool IsTeamsTEvent(qint64 eventKey) { return qualIs(eventKey, "TeamsT"); }

bool IsSwissTeamsEvent(qint64 eventKey) { return qualIs(eventKey, "SwissT"); }

bool IsLeagueEvent(qint64 eventKey, int slot) { return number(eventKey, QStringLiteral("League"), slot) == 1.0; }

bool IsResultsOnly(qint64 eventKey, int slot) { return number(eventKey, QStringLiteral("Results_only"), slot) == 1.0; }

bool IsBwebCsvXml(qint64 eventKey, int slot) { return number(eventKey, QStringLiteral("BwebCsvXml"), slot) == 0.0; }

// Not limited to 1: a stored 2 also gives true.
bool IsShowContract(qint64 eventKey) { return number(eventKey, QStringLiteral("Show_contract")) != 0.0; }

bool IsNGSEventExempt(qint64 eventKey) { return number(eventKey, QStringLiteral("NGS_Event_Exempt")) == 1.0; }

bool IsWirelessEvent(qint64 eventKey) { return number(eventKey, QStringLiteral("Use_wireless")) == 1.0; }

// Only a pairs event with Scoring 0 and a DblHow_2Div of 0 can be handicapped; otherwise the
// Event_handicapped column is not even read. Section key 0 makes GetDblHowDivisor read the event
// itself, and the club key then plays no part.
bool IsHandicappedEvent(qint64 eventKey)
{
    const int scoring = GetEventValue(eventKey, QStringLiteral("Scoring")).toInt();
    if (GetDblHowDivisor(gCurrentClubKey, eventKey, 0) != 0 || !IsPairsEvent(eventKey) || scoring != 0) {
        return false;
    }
    return IsYes(GetEventValue(eventKey, QStringLiteral("Event_handicapped")));
}

// This setting belongs to the club, so the key is a club's and not an event's.
bool IsShowTravellers(qint64 clubKey)
{
    return IsYes(GetClubValue(clubKey, QStringLiteral("Show_travellers")));
}
