// The event row: the kinds of event with the values each is created with, the creating insert
// of a new event, and the updates of its settings that set Data_changed with the change.
#pragma once

#include "platform/Db.h"

#include <QDate>
#include <QString>
#include <optional>

enum class EventKind { Pairs, Teams, TeamsT, SwissT };

// The stored Event_qual of a kind, and the kind of a stored (trimmed) text; Pairs for unknown.
QString EventQualOf(EventKind kind);
EventKind EventKindOf(const QString& eventQual);

// Scoring codes of tblEvent.Scoring; the pairs codes are positions in the pairs scoring list.
inline constexpr int kScoringMatchPoints = 0;
inline constexpr int kScoringButler = 1;
inline constexpr int kScoringCrossImps = 2;
inline constexpr int kScoringImps = 3;
inline constexpr int kScoringVps = 4;
inline constexpr int kScoringNone = 99;

// The columns that follow from the kind of event and the scoring controls.
struct EventKindValues {
    QString eventQual;
    QString movementType;
    QString ivimps;
    QString ovimps;
    int scoring = 0;
    int scoresOmitted = 0;
    QString winners;
};
EventKindValues KindValues(EventKind kind, bool rankByVPs, bool league, int pairsScoring,
                           int scoresOmitted);

// Everything the event window holds for a new event when Save is pressed.
struct NewEventSettings {
    QString name;
    QDate date;
    int mpScale = 0;
    int mpColour = 0;
    EventKind kind = EventKind::Pairs;
    bool rankByVPs = false;
    int vpScale = 0;
    int pairsScoring = 0;  // position in the pairs scoring list
    int scoresOmitted = 0;
    bool useWireless = false;
    int chargeRate = 0;
    bool ngsExempt = false;
    bool resultsOnly = false;
    bool league = false;
    QString masterFactor;  // as typed; blank stores 0
    bool restricted = false;
};

// The file that entered hands of the event go to:
// <club folder>/hands_entered/hands<yymmdd><letters and digits of the name>.pbn, in lower case.
QString EnteredHandsPath(const QString& clubFolder, const QDate& date, const QString& name);

// The 41 columns of a new event's row for the current club, in insert order.
ColumnValues NewEventColumns(const NewEventSettings& settings);

// Inserts the new event's row and returns its key. A failed insert is reported under "AddEvent"
// and gives no key, so that the caller never goes on with another event's key.
std::optional<qint64> AddEvent(const NewEventSettings& settings);

// Writes settings of a saved event; with changesResults the same statement sets Data_changed
// so that the event is scored again.
bool UpdateEventSetting(qint64 eventKey, ColumnValues values, bool changesResults);

// Remembers the masterpoint scale a club's next new event starts from; only "None" and "Club"
// (positions 0 and 1) are remembered.
void UpdateLastMpScale(qint64 clubKey, int listIndex);

// The number of top and bottom scores a Butler datum leaves out: 2 with more than 10 tables in
// play, else 1.
int DefaultScoresOmitted(int tablesInPlay);
