/*
 * Reads events from tblEvent, either as a whole record fitted to the database's schema version or
 * one column at a time. The single-column readers go through GetEventValue, whose empty text for a
 * missing value turns into 0 or no further on. Functions that take a section key answer for one
 * event when it is 0 or less; otherwise they combine the members of that multi-section, found
 * through the event tree, by a rule of their own: the largest, the sum, the first or any. Most of
 * these use the current club from the application context, and nothing is cached between calls.
 */
#include "core/EventStore.h"

#include "core/AppContext.h"
#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventTree.h"
#include "core/RowNumbers.h"
#include "core/YesNo.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

// The optional columns of tblEvent and the schema version from which a database has them.
// Their positions follow the fixed columns in this order, so every later one also has the
// earlier ones.
struct OptionalColumns {
    int fromVersion;
    // Begins with a comma, as it is appended to a column list that is already complete.
    const char* columns;
};
// The versions must rise, and a new group goes at the end. The 32 fixed columns take positions 0
// to 31, so these groups start at 32, 34, 35, 36, 37 and 39, the numbers readOptionalColumns uses;
// a column put in between would shift the later reads.
constexpr OptionalColumns kOptional[] = {
    {18, ",P2P_charge_rate,NGS_event_exempt"},
    {19, ",Results_only"},
    {36, ",League"},
    {37, ",MP_colour"},
    {49, ",Master_factor,Restricted_event"},
    {50, ",Event_handicapped,Handicap_file"},
};

// The select of one event at the schema version. Every read of an event runs it, so each of its
// few texts is built once: the version only decides how many optional groups it takes.
const QString& eventSelect(int schemaVersion) {
    // One text more than there are groups, because text 0 has the fixed columns alone.
    constexpr size_t kTexts = std::size(kOptional) + 1;
    // A static local is initialised once, even when several threads arrive together, and is only
    // read afterwards.
    static const std::array<QString, kTexts> texts = [] {
        std::array<QString, kTexts> built;
        QString columns = QStringLiteral(
            "Event_Key,Description,Event_Date,Movement_defined,Movement_Key,Movement_type,"
            "No_of_tables,Skip_ShareRelay,No_of_boards,No_of_rounds,Boards_per_round,Winners,"
            "Arrow_switch,Miss_rover_no,Miss_rover_dir,Miss_or_rover,Sorted_by,Omit_last_zero,"
            "Boards_dealt_at_table,First_NS,First_EW,MP_scale,Scoring,Scores_omitted,DblHow_2Div,"
            "First_set_table,Skip_relay_table,Aw_down,Init_EW_move,Event_vpscale,Section_letter,"
            "Show_contract");
        for (size_t groups = 0; groups < kTexts; ++groups) {
            if (groups > 0) {
                // The list keeps growing through the loop, so text 3 holds the groups of versions
                // 18, 19 and 36.
                columns += QLatin1String(kOptional[groups - 1].columns);
            }
            built[groups] = QStringLiteral("select ") + columns +
                            QStringLiteral(" from tblEvent where Event_key = ?");
        }
        return built;
    }();
    // The count serves as the index because the versions rise: schema 37 satisfies 18, 19, 36 and
    // 37, which gives 4, the text ending with MP_colour. Schema 17 gives 0.
    const auto groups = std::count_if(std::begin(kOptional), std::end(kOptional),
                                      [schemaVersion](const OptionalColumns& optional) {
                                          return schemaVersion >= optional.fromVersion;
                                      });
    return texts[size_t(groups)];
}

bool flag(const QVariant& value) { return IsYes(value); }

// The text columns of tblEvent are declared as text, so SQLite keeps nothing else in them.
void readFixedColumns(const DbRow& r, EventRecord& e)
{
    // The numbers are positions in the select built by eventSelect; a change in the order of its
    // columns must be made here too.
    e.Event_Key = WholeAt(r, 0);
    e.Description = r.text(1);
    e.Event_Date = r.text(2);
    e.Movement_defined = IsYes(r, 3);
    e.Movement_Key = WholeAt(r, 4);
    e.Movement_type = r.text(5);
    e.No_of_tables = IntAt(r, 6);
    e.Skip_ShareRelay = r.text(7);
    e.No_of_boards = IntAt(r, 8);
    e.No_of_rounds = IntAt(r, 9);
    e.Boards_per_round = IntAt(r, 10);
    e.Winners = r.text(11);
    e.Arrow_switch = r.text(12);
    e.Miss_rover_no = IntAt(r, 13);
    e.Miss_rover_dir = r.text(14);
    e.Miss_or_rover = IsYes(r, 15);
    e.Sorted_by = r.text(16);
    e.Omit_last_zero = IntAt(r, 17);
    e.Boards_dealt_at_table = IntAt(r, 18);
    e.First_NS = IntAt(r, 19);
    e.First_EW = IntAt(r, 20);
    e.MP_scale = IntAt(r, 21);
    e.Scoring = IntAt(r, 22);
    e.Scores_omitted = IntAt(r, 23);
    e.DblHow_2Div = IntAt(r, 24);
    e.First_set_table = IntAt(r, 25);
    e.Skip_relay_table = IntAt(r, 26);
    e.Aw_down = IsYes(r, 27);
    e.Init_EW_move = IntAt(r, 28);
    e.Event_vpscale = IntAt(r, 29);
    e.Section_letter = r.text(30);
    e.Show_contract = IntAt(r, 31);
}

void readOptionalColumns(const DbRow& r, int schemaVersion, EventRecord& e)
{
    // An older database has no charge rate, and 1 stands in for it. The other optional fields keep
    // what the record was constructed with. The version tests here must agree with kOptional, or a
    // position past the end of the row would be read.
    e.P2P_charge_rate = schemaVersion >= 18 ? IntAt(r, 32) : 1;
    if (schemaVersion >= 18) {
        e.NGS_event_exempt = IntAt(r, 33);
    }
    if (schemaVersion >= 19) {
        e.Results_only = IntAt(r, 34);
    }
    if (schemaVersion >= 36) {
        e.League = IntAt(r, 35);
    }
    if (schemaVersion >= 37) {
        e.MP_colour = IntAt(r, 36);
    }
    if (schemaVersion >= 49) {
        e.Master_factor = RealAt(r, 37);
        e.Restricted_event = IsYes(r, 38);
    }
    if (schemaVersion >= 50) {
        e.Event_handicapped = IsYes(r, 39);
        e.Handicap_file = r.text(40);
    }
}

AppError noRowError(const QString& what)
{
    return AppError{QStringLiteral("No such ") + what + QStringLiteral(" in the database."), 0};
}

AppError readError(const QString& what)
{
    return AppError{QStringLiteral("The ") + what + QStringLiteral(" could not be read (see the log)."), 0};
}

// Goes through text, so a missing value gives 0, and so does one with a fraction, such as "2.5",
// which toInt does not accept.
int eventInt(qint64 eventKey, const QString& column, int slot = ScoreDb)
{
    return GetEventValue(eventKey, column, slot).toInt();
}

// Keeps the order in which the event tree lists the members; firstMemberInt depends on it.
std::vector<qint64> memberKeys(qint64 clubKey, qint64 sectionKey)
{
    std::vector<qint64> keys;
    for (const EventTreeItem& member : GetEvBlobsInfo(clubKey, sectionKey, 0, 0)) {
        keys.push_back(member.NodeKey);
    }
    return keys;
}

// A single event's answer when sectionKey <= 0, else the first member's.
int firstMemberInt(qint64 clubKey, qint64 eventKey, qint64 sectionKey, const QString& column)
{
    if (sectionKey <= 0) {
        return eventInt(eventKey, column);
    }
    const std::vector<qint64> members = memberKeys(clubKey, sectionKey);
    // A multi-section without members answers 0, the same as a stored 0.
    return members.empty() ? 0 : eventInt(members.front(), column);
}

// A missing pair leaves one table idle. With 7 tables, Miss_rover_no 3 and Miss_or_rover yes the
// answer is 6; with Miss_or_rover no it stays 7.
int tablesInPlay(qint64 eventKey)
{
    const int tables = eventInt(eventKey, QStringLiteral("No_of_tables"));
    const bool missingPair = flag(GetEventValue(eventKey, QStringLiteral("Miss_or_rover")));
    return eventInt(eventKey, QStringLiteral("Miss_rover_no")) > 0 && missingPair ? tables - 1 : tables;
}

// The first table from 1 to tables that has no traveller rows (in round 1 only when asked).
std::optional<int> firstTableWithoutRows(qint64 eventKey, int tables, bool roundOneOnly)
{
    auto query = DbSelect(QStringLiteral("select Table_no, count(*) from tblTravellers where Event_Key = ?") +
                              (roundOneOnly ? QStringLiteral(" and Round_no=1") : QString()) +
                              QStringLiteral(" group by Table_no"),
                          ScoreDb, {eventKey});
    // A failed query looks the same to the caller as no empty table found.
    if (!query) {
        return std::nullopt;
    }
    // One element more than the tables, so a table number is its own index and element 0 stays
    // unused.
    std::vector<bool> used(size_t(tables) + 1, false);
    while (query->next()) {
        const int table = query->value(0).toInt();
        // Rows with a table number outside the event's range are passed over, which also keeps the
        // index within the vector.
        if (table >= 1 && table <= tables) {
            used[size_t(table)] = true;
        }
    }
    // With 5 tables and rows for 1, 2 and 4 the answer is 3.
    for (int table = 1; table <= tables; ++table) {
        if (!used[size_t(table)]) {
            return table;
        }
    }
    return std::nullopt;
}

}  // namespace

// The version must not be higher than that of the database in the slot, or the select names
// columns it lacks and fails. A failed read and a missing event both show the user a message and
// still return a record, so the caller cannot tell them from the result type.
EventRecord GetEvent(qint64 eventKey, int schemaVersion, int slot)
{
    EventRecord event;
    bool found = false;
    // Read straight from the statement: a general query object costs more than the row.
    const bool read = DbReadRows(eventSelect(schemaVersion), slot, {eventKey},
                                 [&](const DbRow& row) {
                                     // Only the first row fills the record; a further one would be
                                     // ignored.
                                     if (!found) {
                                         readFixedColumns(row, event);
                                         readOptionalColumns(row, schemaVersion, event);
                                         found = true;
                                     }
                                 });
    if (!read) {
        ReportError(QStringLiteral("GetEvent"), readError(QStringLiteral("event")));
    } else if (!found) {
        ReportError(QStringLiteral("GetEvent"), noRowError(QStringLiteral("event")));
    }
    return event;
}

// Fills only the key, description and date of each record; use GetEvent for the rest. The newest
// events come first, and those of one date go by description. The work database is listed whole,
// whatever club key is given.
std::vector<EventRecord> GetEventsInfo(qint64 clubKey, int slot)
{
    const QString order = QStringLiteral(" order by Event_Date desc, Description asc");
    const QString select = QStringLiteral("select Event_Key,Description,Event_Date from tblEvent");
    auto query = slot == WorkDb ? DbSelect(select + order, slot)
                                : DbSelect(select + QStringLiteral(" where Club_key = ?") + order, slot, {clubKey});
    std::vector<EventRecord> events;
    // A failed read shows a message and gives an empty list; a club without events gives the same
    // list with no message.
    if (!query) {
        ReportError(QStringLiteral("GetEventsInfo"), readError(QStringLiteral("events")));
        return events;
    }
    while (query->next()) {
        EventRecord& event = events.emplace_back();
        event.Event_Key = query->value(0).toLongLong();
        event.Description = query->value(1).toString();
        event.Event_Date = query->value(2).toString();
    }
    return events;
}

// Empty text stands for no value as well as for a stored Null or empty text, so callers cannot
// tell these apart. The column is named by the caller and may belong to any schema version.
QString GetEventValue(qint64 eventKey, const QString& column, int slot)
{
    const auto value = ReadKeyedColumn(QStringLiteral("tblEvent"), QStringLiteral("Event_Key"), eventKey, column, slot);
    return value ? value->toString() : QString();
}

bool IsMovementDefined(qint64 eventKey) { return flag(GetEventValue(eventKey, QStringLiteral("Movement_defined"))); }

int GetOmitLastZero(qint64 eventKey) { return eventInt(eventKey, QStringLiteral("Omit_last_zero")); }

int GetNoOfRounds(qint64 eventKey) { return eventInt(eventKey, QStringLiteral("No_of_rounds")); }

int GetBoardsPerRound(qint64 eventKey) { return eventInt(eventKey, QStringLiteral("Boards_per_round")); }

QString GetHandicapFile(qint64 eventKey) { return GetEventValue(eventKey, QStringLiteral("Handicap_file")); }

// The result is a list of columns to order by; sorting by round still puts the pairs in order
// within a round.
QString GetTravellerSortKey(qint64 eventKey)
{
    // Exact comparison: the column compares without case in SQL, but the choice here does not.
    return GetEventValue(eventKey, QStringLiteral("Sorted_by")) == QLatin1String("Round")
               ? QStringLiteral("Round_no,Pair_NS")
               : QStringLiteral("Pair_NS");
}

// For a multi-section a single member with "One" decides the whole, and the search stops there.
// Without such a member, or with no members, the answer is "Two". A single event returns its
// stored text, which may be empty.
QString GetEventWinners(qint64 eventKey, qint64 sectionKey)
{
    if (sectionKey <= 0) {
        return GetEventValue(eventKey, QStringLiteral("Winners"));
    }
    for (qint64 member : memberKeys(gCurrentClubKey, sectionKey)) {
        if (GetEventValue(member, QStringLiteral("Winners")) == QLatin1String("One")) {
            return QStringLiteral("One");
        }
    }
    return QStringLiteral("Two");
}

// Members are compared, not added: sections of 24 and 26 boards give 26, and no members give 0.
int GetNoOfBoards(qint64 eventKey, qint64 sectionKey)
{
    if (sectionKey <= 0) {
        return eventInt(eventKey, QStringLiteral("No_of_boards"));
    }
    int most = 0;
    for (qint64 member : memberKeys(gCurrentClubKey, sectionKey)) {
        most = std::max(most, eventInt(member, QStringLiteral("No_of_boards")));
    }
    return most;
}

// Each member's idle table is taken off before adding: 7 tables with a missing pair and 6 full
// ones give 6 + 6 = 12.
int GetTablesInPlay(qint64 eventKey, qint64 sectionKey)
{
    if (sectionKey <= 0) {
        return tablesInPlay(eventKey);
    }
    int sum = 0;
    for (qint64 member : memberKeys(gCurrentClubKey, sectionKey)) {
        sum += tablesInPlay(member);
    }
    return sum;
}

int GetMpScale(qint64 eventKey, qint64 sectionKey)
{
    return firstMemberInt(gCurrentClubKey, eventKey, sectionKey, QStringLiteral("MP_scale"));
}

int GetMpColour(qint64 eventKey, qint64 sectionKey)
{
    return firstMemberInt(gCurrentClubKey, eventKey, sectionKey, QStringLiteral("MP_colour"));
}

// The club comes from the caller here, while GetMpScale and GetMpColour use the current one. It
// matters only when a section key above 0 is given.
int GetDblHowDivisor(qint64 clubKey, qint64 eventKey, qint64 sectionKey)
{
    return firstMemberInt(clubKey, eventKey, sectionKey, QStringLiteral("DblHow_2Div"));
}

// A section key above 0 takes the place of the event key, and the list is empty when that
// multi-section has no members.
std::vector<qint64> GetEventKeys(qint64 eventKey, qint64 sectionKey)
{
    return sectionKey <= 0 ? std::vector<qint64>{eventKey} : memberKeys(gCurrentClubKey, sectionKey);
}

// Keys are joined without spaces, such as "12,15"; no members give empty text.
QString GetEventKeyList(qint64 eventKey, qint64 sectionKey)
{
    QStringList keys;
    for (qint64 key : GetEventKeys(eventKey, sectionKey)) {
        keys << QString::number(key);
    }
    return keys.join(QLatin1Char(','));
}

// A multi-section counts as changed as soon as one member is. Other kinds of node, sessions
// included, answer false.
bool IsEventDataChanged(qint64 key, const QString& nodeKind)
{
    if (nodeKind == QLatin1String("1")) {
        return flag(GetEventValue(key, QStringLiteral("Data_changed")));
    }
    if (nodeKind == QLatin1String("2")) {
        for (qint64 member : memberKeys(gCurrentClubKey, key)) {
            if (flag(GetEventValue(member, QStringLiteral("Data_changed")))) {
                return true;
            }
        }
    }
    return false;
}

// Returns the stored pair number, or 0 when there is none or the read failed. With 0 only
// missingPair is set, to true; the other results keep the caller's values, so the caller must
// initialise them first.
int GetMissingPairInfo(qint64 eventKey, bool& missingPair, int& firstEmptyTable, QString& missingDirection,
                       int& sitOutTable)
{
    int missing = 0;
    auto query = DbSelect(QStringLiteral("select Miss_or_rover,Miss_rover_no,Miss_rover_dir from tblEvent where "
                                         "Miss_rover_no>0 and Event_Key = ?"),
                          ScoreDb, {eventKey});
    if (query && query->next()) {
        // A Null in Miss_or_rover counts as a missing pair, not as a rover.
        missingPair = query->value(0).isNull() || flag(query->value(0));
        missing = query->value(1).toInt();
        missingDirection = query->value(2).toString();
    } else {
        missingPair = true;
    }
    if (missing == 0) {
        return 0;
    }
    const int tables = eventInt(eventKey, QStringLiteral("No_of_tables"));
    // This looks at all rounds, while the sit-out table below looks at round 1 alone. When no
    // table is empty the result is left as it was.
    if (const auto table = firstTableWithoutRows(eventKey, tables, false)) {
        firstEmptyTable = *table;
    }
    if (!missingPair) {
        // With a rover the sit-out gets a number one past the real tables: 8 in an event of 7
        // tables.
        sitOutTable = tables + 1;
    } else if (const auto table = firstTableWithoutRows(eventKey, tables, true)) {
        sitOutTable = *table;
    }
    return missing;
}

// Only events ("1") and multi-sections ("2") are known; for another kind, or when the row cannot
// be read, name and date keep what the caller put in them.
void GetEventInfo(qint64 key, QString& name, QString& date, const QString& nodeKind)
{
    const bool isEvent = nodeKind == QLatin1String("1");
    if (!isEvent && nodeKind != QLatin1String("2")) {
        return;
    }
    const QString table = isEvent ? QStringLiteral("tblEvent") : QStringLiteral("tblMSections");
    const QString keyColumn = isEvent ? QStringLiteral("Event_Key") : QStringLiteral("Section_Key");
    // Both selects put the date first and the name second, so the reads below serve either table.
    auto query = DbSelect(QStringLiteral("select ") +
                              (isEvent ? QStringLiteral("Event_Date,Description") : QStringLiteral("Section_Date,Section_Name")) +
                              QStringLiteral(" from ") + table + QStringLiteral(" where ") + keyColumn + QStringLiteral(" = ?"),
                          ScoreDb, {key});
    if (!query || !query->next()) {
        ReportError(QStringLiteral("GetEventInfo"),
                    query ? noRowError(isEvent ? QStringLiteral("event") : QStringLiteral("multi-section"))
                          : readError(QStringLiteral("event")));
        return;
    }
    date = query->value(0).toString();
    name = query->value(1).toString();
}

// The multi-section, when one is current, goes before the current event.
QString GetEventTitle(const QString& caption)
{
    QString name;
    QString date;
    if (gCurrentSectionKey > 0) {
        GetEventInfo(gCurrentSectionKey, name, date, QStringLiteral("2"));
    } else {
        GetEventInfo(gCurrentEventKey, name, date, QStringLiteral("1"));
    }
    // Ten characters hold the ISO date and drop a time after it: "2024-03-05 00:00:00" becomes 5
    // Mar 2024 in an English locale. Text that is no date gives an invalid QDate, which prints as
    // nothing, so the title then ends after the comma.
    const QDate day = QDate::fromString(date.left(10), Qt::ISODate);
    return caption + QStringLiteral("  -  ") + name + QStringLiteral(", ") +
           QLocale().toString(day, QStringLiteral("d MMM yyyy"));
}
