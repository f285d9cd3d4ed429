/*
 * Reads one event and its play rows from the database on one slot and writes them under a new key
 * to the database on another, where the source may have an older schema. CopyEventWithRows opens a
 * transaction on the target, lets CopyEvent insert the event row, then passes each table that the
 * new event calls for to copyTable. The source's schema version decides which columns are read and
 * which take fixed values. A failure puts its text in the caller's AppError and travels back as
 * false or nullopt, so the commit is reached only when every table has been copied.
 */
#include "events/EventCopy.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "events/EventPlayRows.h"

#include <QSqlQuery>

namespace {

// Returns false in every case, so a bool function can report and leave in one statement; CopyEvent
// and CopyEventWithRows ignore the result and return their own value. A caller that wants no
// message may pass a null error.
bool fail(AppError* error, const QString& text)
{
    if (error) {
        *error = AppError{text, 0};
    }
    return false;
}

// Copies the event's rows of one table, in the order they were stored, under the new key.
// Values pass through as the source holds them, so a total or a fine arrives to the last digit.
bool copyRows(const PlayTable& table, qint64 sourceKey, qint64 newKey, int sourceSlot,
              int targetSlot, AppError* error) {
    // This must be the same version that ReadColumns is given below, because the loop uses it to
    // work out which columns the select holds.
    const int version = SourceSchemaVersion(sourceSlot);
    auto query = DbSelect(QStringLiteral("select ") + ReadColumns(table, version) +
                              QStringLiteral(" from ") + table.name + QStringLiteral(" where ") +
                              table.keyColumn + QStringLiteral(" = ? order by rowid"),
                          sourceSlot, {sourceKey});
    if (!query) {
        return fail(
            error,
            QStringLiteral("The rows of %1 could not be read (see the log).").arg(table.name));
    }
    while (query->next()) {
        ColumnValues values{{table.keyColumn, newKey}};
        // Counts the columns really selected, not those of the table's list. With a version 17
        // source and three columns dating from versions 0, 18 and 0, the first takes value 0, the
        // second its fallback, and the third value 1. Advancing for the skipped column would shift
        // every later value by one.
        int at = 0;
        for (const CopiedColumn& column : table.columns) {
            QVariant value = column.fallback;
            if (version >= column.fromVersion) {
                const QVariant stored = query->value(at++);
                // A Null in the source is replaced by the column's fallback too, just like a
                // column that the source is too old to have.
                if (!stored.isNull()) {
                    value = stored;
                }
            }
            values.emplace_back(QLatin1String(column.name), value);
        }
        if (!DbInsert(table.name, values, targetSlot)) {
            return fail(
                error,
                QStringLiteral("A row of %1 could not be written (see the log).").arg(table.name));
        }
    }
    return true;
}

// An adjustment of a file older than version 18 carries the two percentages at positions 2 to
// 5 ("A6040"); today's average writes each in three digits ("060040").
QString averageFromAdjustment(const QString& adjustment)
{
    // Without this test an empty adjustment would become "00", which is no longer an empty
    // average.
    if (adjustment.isEmpty()) {
        return QString();
    }
    return QLatin1Char('0') + adjustment.mid(1, 2) + QLatin1Char('0') + adjustment.mid(3, 2);
}

// Builds today's traveller row from the older columns: the scores pass through, the average is
// worked out from the adjustment, and the fines, contract, tricks, declarer and lead, which this
// select does not read, get zero or empty text. Unlike copyRows, it writes a Null score or pair
// number as it was read.
bool copyOldTravellers(qint64 sourceKey, qint64 newKey, int sourceSlot, int targetSlot, AppError* error)
{
    // The values below are fetched by position, 0 for Table_no up to 7 for Adjustment, so a change
    // to this column order must be made there as well.
    auto query = DbSelect(QStringLiteral("select Table_no,Round_no,Board_no,Pair_NS,Pair_EW,NS_score,EW_score,"
                                         "Adjustment from tblTravellers where Event_key = ? order by rowid"),
                          sourceSlot, {sourceKey});
    if (!query) {
        return fail(error, QStringLiteral("The rows of tblTravellers could not be read (see the log)."));
    }
    while (query->next()) {
        const ColumnValues values{
            {QStringLiteral("Event_Key"), newKey},
            {QStringLiteral("Table_no"), query->value(0)},
            {QStringLiteral("Round_no"), query->value(1)},
            {QStringLiteral("Board_no"), query->value(2)},
            {QStringLiteral("Pair_NS"), query->value(3)},
            {QStringLiteral("Pair_EW"), query->value(4)},
            {QStringLiteral("NS_score"), query->value(5)},
            {QStringLiteral("EW_score"), query->value(6)},
            {QStringLiteral("Average"), averageFromAdjustment(query->value(7).toString())},
            {QStringLiteral("Fine_NS"), 0},
            {QStringLiteral("Fine_EW"), 0},
            {QStringLiteral("Contract"), QString()},
            {QStringLiteral("Result_tricks"), 0},
            {QStringLiteral("Declarer"), QString()},
            {QStringLiteral("Lead_card"), QString()},
        };
        if (!DbInsert(QStringLiteral("tblTravellers"), values, targetSlot)) {
            return fail(error, QStringLiteral("A row of tblTravellers could not be written (see the log)."));
        }
    }
    return true;
}

// A traveller table older than version 18 has its own columns; every other table is copied by
// its column list.
bool copyTable(const PlayTable& table, qint64 sourceKey, qint64 newKey, int sourceSlot,
               int targetSlot, AppError* error) {
    // The table is recognised by its address, not its name, so the caller must hand on the very
    // object that TravellersTable() returns; a copy of it would go to copyRows even for an old
    // source.
    if (&table == &TravellersTable() && SourceSchemaVersion(sourceSlot) < 18) {
        return copyOldTravellers(sourceKey, newKey, sourceSlot, targetSlot, error);
    }
    return copyRows(table, sourceKey, newKey, sourceSlot, targetSlot, error);
}

// A column of the source event taken when the source is at least that version, else the value.
QVariant sinceVersion(int version, int fromVersion, qint64 key, const char* column, int slot, const QVariant& otherwise)
{
    // Only the chosen side is evaluated, so a column the source does not have yet is never asked
    // for. For a version 38 source, League (36) and MP_colour (37) are read, while BwebEventID
    // (39) becomes empty text and BwebCsvXml (41) becomes 1.
    return version >= fromVersion ? QVariant(GetEventValue(key, QLatin1String(column), slot)) : otherwise;
}

// Both a column newer than the source and a text that is not a whole number come out as 0.
int intSince(int version, int fromVersion, qint64 key, const char* column, int slot)
{
    return sinceVersion(version, fromVersion, key, column, slot, 0).toInt();
}

// Puts the new row together from three places: the record e that the caller has read, single reads
// by key for further columns, and constants for what must not follow the event, such as its
// wireless ids and hand-record file. The version must be that of the database on this slot, since
// it decides which columns may be read there.
ColumnValues copiedEventRow(const EventRecord& e, qint64 key, int version, int slot)
{
    // Both cPreDef and Howell are stored as PreDef; any other movement type is kept as it is.
    const QString type = e.Movement_type == QLatin1String("cPreDef") || e.Movement_type == QLatin1String("Howell")
                             ? QStringLiteral("PreDef")
                             : e.Movement_type;
    const auto text = [&](const char* column) { return GetEventValue(key, QLatin1String(column), slot); };
    // A source older than version 19 gives Results_only 0, and CopyEventWithRows later picks the
    // tables to copy by that stored value.
    const bool hasResultsOnly = version >= 19;
    return {
        {QStringLiteral("Club_key"), gCurrentClubKey},
        {QStringLiteral("Description"), e.Description},
        {QStringLiteral("Event_Date"), e.Event_Date},
        {QStringLiteral("Movement_type"), type},
        {QStringLiteral("Movement_Defined"), e.Movement_defined},
        {QStringLiteral("Movement_key"), e.Movement_Key},
        {QStringLiteral("Skip_ShareRelay"), e.Skip_ShareRelay},
        {QStringLiteral("No_of_tables"), e.No_of_tables},
        {QStringLiteral("No_of_boards"), e.No_of_boards},
        {QStringLiteral("No_of_rounds"), e.No_of_rounds},
        {QStringLiteral("Boards_per_round"), e.Boards_per_round},
        {QStringLiteral("Winners"), e.Winners},
        {QStringLiteral("Arrow_switch"), e.Arrow_switch},
        {QStringLiteral("Miss_rover_no"), e.Miss_rover_no},
        {QStringLiteral("Miss_rover_dir"), e.Miss_rover_dir},
        {QStringLiteral("Miss_or_rover"), e.Miss_or_rover},
        {QStringLiteral("Sorted_by"), e.Sorted_by},
        {QStringLiteral("Omit_Last_Zero"), e.Omit_last_zero},
        {QStringLiteral("Boards_dealt_at_table"), e.Boards_dealt_at_table},
        {QStringLiteral("First_NS"), e.First_NS},
        {QStringLiteral("First_EW"), e.First_EW},
        {QStringLiteral("MP_scale"), e.MP_scale},
        {QStringLiteral("MP_file_ser_no"), 0},
        {QStringLiteral("Scoring"), e.Scoring},
        {QStringLiteral("Scores_Omitted"), e.Scores_omitted},
        {QStringLiteral("DblHow_2Div"), e.DblHow_2Div},
        {QStringLiteral("First_set_table"), e.First_set_table},
        {QStringLiteral("Skip_relay_table"), e.Skip_relay_table},
        {QStringLiteral("Section_letter"), QString()},
        {QStringLiteral("Bridgepad_section_id"), 0},
        {QStringLiteral("Bridgepad_file_no"), 0},
        {QStringLiteral("Bridgepad_recdata_id"), 0},
        {QStringLiteral("Bridgemates_recdata_id"), 0},
        {QStringLiteral("Smartphones_recdata_id"), 0},
        {QStringLiteral("Use_wireless"), 0},
        {QStringLiteral("Show_contract"), e.Show_contract},
        {QStringLiteral("Data_changed"), 1},
        {QStringLiteral("Hand_records_file"), QString()},
        {QStringLiteral("View_hand_records"), 0},
        {QStringLiteral("Enter_hand_records"), 0},
        {QStringLiteral("Allow_validation"), 0},
        {QStringLiteral("Play_hands"), 0},
        {QStringLiteral("Results_only"), hasResultsOnly ? text("Results_only").toInt() : 0},
        {QStringLiteral("P2P_charge_rate"), e.P2P_charge_rate},
        {QStringLiteral("NGS_event_exempt"), e.NGS_event_exempt},
        {QStringLiteral("Event_vpscale"), text("Event_vpscale").toInt()},
        {QStringLiteral("Aw_down"), text("Aw_down").toInt()},
        {QStringLiteral("Init_EW_move"), text("Init_EW_move").toInt()},
        {QStringLiteral("Event_qual"), text("Event_qual")},
        {QStringLiteral("Event_ivimps"), text("Event_ivimps")},
        {QStringLiteral("Event_ovimps"), text("Event_ovimps")},
        {QStringLiteral("League"), intSince(version, 36, key, "League", slot)},
        {QStringLiteral("MP_colour"), intSince(version, 37, key, "MP_colour", slot)},
        {QStringLiteral("BwebEventID"), sinceVersion(version, 39, key, "BwebEventID", slot, QString())},
        {QStringLiteral("BwebCsvXml"), sinceVersion(version, 41, key, "BwebCsvXml", slot, 1).toInt()},
        // read as text and converted here, so "1.5" is 1.5 whatever the machine's decimal point
        {QStringLiteral("Master_factor"), sinceVersion(version, 49, key, "Master_factor", slot, 0).toDouble()},
        {QStringLiteral("Restricted_event"), intSince(version, 49, key, "Restricted_event", slot)},
        {QStringLiteral("Event_handicapped"), intSince(version, 50, key, "Event_handicapped", slot)},
        {QStringLiteral("Handicap_file"), sinceVersion(version, 50, key, "Handicap_file", slot, QString())},
    };
}

}  // namespace

// The version is read from the database at each call. A text that is not a number gives 0, which
// lies below every version limit here, so such a source is handled as the oldest kind.
int SourceSchemaVersion(int slot)
{
    bool ok = false;
    const int version = GetSystemValue(QStringLiteral("Db_version"), slot).trimmed().toInt(&ok);
    return ok ? version : 0;
}

std::optional<qint64> CopyEvent(qint64 sourceKey, int sourceSlot, int targetSlot, AppError* error)
{
    const int version = SourceSchemaVersion(sourceSlot);
    // Tested before anything of the event is read, because the column lists here cover schemas
    // only up to the current version.
    if (version > kCurrentSchemaVersion) {
        fail(error, QStringLiteral("This version of Velloscribe is out of date. Please upgrade."));
        return std::nullopt;
    }
    // Counting first keeps a missing event apart from one without tables: the former is an error,
    // the latter returns 0 with no message. A count that fails is treated as 0 and so ends as an
    // error too.
    if (!DbScalar(QStringLiteral("select count(*) from tblEvent where Event_Key = ?"), sourceSlot, {sourceKey})
             .value_or(0)
             .toInt()) {
        fail(error, QStringLiteral("The event could not be read (see the log)."));
        return std::nullopt;
    }
    const EventRecord event = GetEvent(sourceKey, version, sourceSlot);
    if (event.No_of_tables == 0) {
        return 0;
    }
    const auto newKey = DbInsert(QStringLiteral("tblEvent"), copiedEventRow(event, sourceKey, version, sourceSlot),
                                 targetSlot);
    // The empty key is still returned below, so a failed insert reaches the caller as nullopt.
    if (!newKey) {
        fail(error, QStringLiteral("The event could not be written (see the log)."));
    }
    return newKey;
}

std::optional<qint64> CopyEventWithRows(qint64 sourceKey, int sourceSlot, int targetSlot, AppError* error)
{
    // Opened before CopyEvent so that the event row and its play rows stand or fall together. Each
    // return before the commit leaves the target unchanged.
    DbTransaction transaction(targetSlot);
    if (!transaction.isActive()) {
        fail(error, QStringLiteral("The copy could not be started on the target database."));
        return std::nullopt;
    }
    const auto newKey = CopyEvent(sourceKey, sourceSlot, targetSlot, error);
    if (!newKey || *newKey == 0) {
        return newKey;
    }
    // Type and flag are read back from the new row on the target, where Results_only is always
    // filled in; an older source may not have that column.
    const QString type = GetEventValue(*newKey, QStringLiteral("Event_qual"), targetSlot);
    const bool resultsOnly = GetEventValue(*newKey, QStringLiteral("Results_only"), targetSlot).toInt() == 1;
    for (const PlayTable* table : PlayTablesOfEvent(type, resultsOnly)) {
        if (!copyTable(*table, sourceKey, *newKey, sourceSlot, targetSlot, error)) {
            return std::nullopt;
        }
    }
    // The new key counts only once this succeeds; until then the inserted rows are not kept.
    if (!transaction.commit()) {
        fail(error, QStringLiteral("The copy could not be stored."));
        return std::nullopt;
    }
    return newKey;
}
