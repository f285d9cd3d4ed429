/*
 * Turns the settings of a new event into one row of tblEvent and stores it. AddEvent lets
 * NewEventColumns build the column list, which takes the values that depend on the kind of event
 * from KindValues and several defaults from the current club's record; after the insert it
 * remembers the masterpoint scale and logs what was written. EventQualOf and EventKindOf convert
 * between the enum and its stored text. The club key and club folder are read from globals, so the
 * current club has to be set before an event is added.
 */
#include "events/EventTable.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"

#include <QDir>
#include <QStringList>

QString EventQualOf(EventKind kind)
{
    switch (kind) {
    case EventKind::Teams: return QStringLiteral("Teams");
    case EventKind::TeamsT: return QStringLiteral("TeamsT");
    case EventKind::SwissT: return QStringLiteral("SwissT");
    // Pairs shares the return after the switch with a value outside the enum. As there is no
    // default label, a compiler that checks enum switches can point out a kind added later.
    case EventKind::Pairs: break;
    }
    return QStringLiteral("Pairs");
}

EventKind EventKindOf(const QString& eventQual)
{
    const QString qual = eventQual.trimmed();
    // Comparing with EventQualOf keeps one spelling for both directions: " swisst " is trimmed and
    // matches SwissT. Pairs is not tried because it is the fallback anyway.
    for (EventKind kind : {EventKind::Teams, EventKind::TeamsT, EventKind::SwissT}) {
        if (qual.compare(EventQualOf(kind), Qt::CaseInsensitive) == 0) {
            return kind;
        }
    }
    return EventKind::Pairs;
}

EventKindValues KindValues(EventKind kind, bool rankByVPs, bool league, int pairsScoring,
                           int scoresOmitted)
{
    const QString imps = QStringLiteral("IMPs");
    const QString vps = QStringLiteral("VPs");
    // rankByVPs changes only this value, and SwissT does not use it, since both of its columns are
    // VPs whatever the flag says.
    const QString ovimps = rankByVPs ? vps : imps;
    const QString aw = QStringLiteral("AwOdd");
    const QString one = QStringLiteral("One");
    switch (kind) {
    // The teams kinds ignore pairsScoring and scoresOmitted. Teams with rankByVPs set and
    // pairsScoring 2 still gets scoring 3 (kScoringImps), 0 scores omitted, ivimps "IMPs" and
    // ovimps "VPs".
    case EventKind::Teams:
        return {EventQualOf(kind), aw, imps, ovimps, kScoringImps, 0, one};
    case EventKind::TeamsT:
        // This is the one kind whose movement type depends on the league flag.
        return {EventQualOf(kind), league ? QStringLiteral("PreDef") : aw, imps, ovimps,
                kScoringImps, 0, one};
    case EventKind::SwissT:
        return {EventQualOf(kind), aw, vps, vps, kScoringVps, 0, one};
    case EventKind::Pairs: break;
    }
    // Only a pairs event takes its scoring code and its number of omitted scores from the caller.
    return {EventQualOf(kind), QStringLiteral("Mitchell"), imps, ovimps, pairsScoring,
            scoresOmitted, QStringLiteral("Two")};
}

QString EnteredHandsPath(const QString& clubFolder, const QDate& date, const QString& name)
{
    // "Monday Pairs 2" on 15 January 2024 gives hands240115mondaypairs2.pbn. Only the file name is
    // lowered; the club folder keeps its case, which matters where file names are case sensitive.
    const QString file = QStringLiteral("hands") + date.toString(QStringLiteral("yyMMdd")) +
                         KeepAlphanumeric(name.trimmed());
    return QDir(clubFolder).filePath(QStringLiteral("hands_entered/") + file.toLower() +
                                     QStringLiteral(".pbn"));
}

namespace {
int clubFlag(const char* column)
{
    // Text that is not a number reads as 0, and a number other than 1 also becomes 0, so the new
    // row gets a plain 0 or 1.
    return GetClubValue(gCurrentClubKey, QLatin1String(column)).toInt() == 1 ? 1 : 0;
}

double masterFactorValue(const QString& text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}
}  // namespace

ColumnValues NewEventColumns(const NewEventSettings& s)
{
    // A club that does not score with wireless scorers never creates a wireless event.
    const int wireless = (s.useWireless && !IsClubScoringForNewEvent()) ? 1 : 0;
    const EventKindValues kind =
        KindValues(s.kind, s.rankByVPs, s.league, s.pairsScoring, s.scoresOmitted);
    // Read once and used twice, so the row's Enter_hand_records flag and its file name agree: with
    // the flag at 0 the file name stays empty.
    const int enterHands = clubFlag("Enter_hand_records");
    const QString handsFile =
        enterHands == 1 ? EnteredHandsPath(gClubFolder, s.date, s.name) : QString();
    return {
        {QStringLiteral("Club_key"), gCurrentClubKey},
        {QStringLiteral("Description"), s.name.trimmed()},
        {QStringLiteral("Event_Date"), s.date.toString(Qt::ISODate)},
        {QStringLiteral("MP_scale"), s.mpScale},
        {QStringLiteral("MP_colour"), s.mpColour},
        {QStringLiteral("Aw_down"), 1},
        {QStringLiteral("Init_EW_move"), 0},
        {QStringLiteral("Event_qual"), kind.eventQual},
        {QStringLiteral("Section_letter"), QString()},
        {QStringLiteral("Bridgepad_section_id"), 0},
        {QStringLiteral("Bridgepad_file_no"), 0},
        {QStringLiteral("Bridgepad_recdata_id"), 0},
        {QStringLiteral("Bridgemates_recdata_id"), 0},
        {QStringLiteral("Smartphones_recdata_id"), 0},
        {QStringLiteral("Show_contract"), wireless},
        {QStringLiteral("Movement_type"), kind.movementType},
        {QStringLiteral("Event_ivimps"), kind.ivimps},
        {QStringLiteral("Event_ovimps"), kind.ovimps},
        {QStringLiteral("Event_vpscale"), s.vpScale},
        {QStringLiteral("DblHow_2Div"), 0},
        {QStringLiteral("Scores_omitted"), kind.scoresOmitted},
        {QStringLiteral("Scoring"), kind.scoring},
        {QStringLiteral("MP_file_ser_no"), 0},
        {QStringLiteral("Winners"), kind.winners},
        {QStringLiteral("Use_wireless"), wireless},
        {QStringLiteral("P2P_charge_rate"), s.chargeRate},
        {QStringLiteral("NGS_event_exempt"), s.ngsExempt ? 1 : 0},
        {QStringLiteral("Results_only"), s.resultsOnly ? 1 : 0},
        {QStringLiteral("League"), s.league ? 1 : 0},
        {QStringLiteral("Data_changed"), 1},
        {QStringLiteral("BwebEventID"), QString()},
        {QStringLiteral("BwebCsvXml"), 1},
        {QStringLiteral("Hand_records_file"), handsFile},
        {QStringLiteral("View_hand_records"), clubFlag("View_hand_records")},
        {QStringLiteral("Enter_hand_records"), enterHands},
        {QStringLiteral("Allow_validation"), clubFlag("Allow_validation")},
        {QStringLiteral("Play_hands"), clubFlag("Play_hands")},
        {QStringLiteral("Master_factor"), masterFactorValue(s.masterFactor)},
        {QStringLiteral("Restricted_event"), s.restricted ? 1 : 0},
        {QStringLiteral("Event_handicapped"), 0},
        {QStringLiteral("Handicap_file"), QString()},
    };
}

std::optional<qint64> AddEvent(const NewEventSettings& settings)
{
    // Built before the insert because the same list is logged afterwards, so the log shows the
    // values handed to the insert.
    const ColumnValues columns = NewEventColumns(settings);
    // The key comes from the insert itself: reading back the largest key after a failed insert
    // would hand over another event.
    const std::optional<qint64> key = DbInsert(QStringLiteral("tblEvent"), columns, ScoreDb);
    if (!key) {
        ReportError(QStringLiteral("AddEvent"),
                    AppError{QStringLiteral("The new event could not be stored."), 0});
        return std::nullopt;
    }
    // Reached only after a successful insert, so an event that could not be stored does not change
    // the scale the club's next event starts from.
    UpdateLastMpScale(gCurrentClubKey, settings.mpScale);
    QStringList names;
    QStringList values;
    // Names and values are collected in the same pass, so the third name in the log belongs to the
    // third value.
    for (const auto& [column, value] : columns) {
        names << column;
        values << value.toString();
    }
    WriteLog(QStringLiteral(" AddEvent strNames=") + names.join(QLatin1Char(',')) +
             QStringLiteral(" strValues=") + values.join(QLatin1Char(',')));
    return key;
}

bool UpdateEventSetting(qint64 eventKey, ColumnValues values, bool changesResults)
{
    // values is this function's own copy, so the caller's list stays as it was. Without
    // changesResults the update leaves Data_changed alone.
    if (changesResults) {
        values.insert(values.begin(), {QStringLiteral("Data_changed"), 1});
    }
    return UpdateEvent(values, eventKey);
}

void UpdateLastMpScale(qint64 clubKey, int listIndex)
{
    // Position 4, for example, writes nothing, and the club keeps the position remembered earlier.
    if (listIndex == 0 || listIndex == 1) {
        UpdateClub({{QStringLiteral("Last_mp_scale"), listIndex}}, clubKey);
    }
}

// The limit itself belongs to the lower step: 10 tables give 1, 11 tables give 2.
int DefaultScoresOmitted(int tablesInPlay) { return tablesInPlay > 10 ? 2 : 1; }
