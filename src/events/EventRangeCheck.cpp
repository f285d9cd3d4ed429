/*
 * Looks for the first number of an event that lies outside its range and turns it into a refusal
 * to import or to score. EventOutsideRange does the looking, on whichever database slot it is
 * given: first the event's own row, then the play tables its type calls for. CheckEventToImport
 * puts the fault into an AppError for the caller, while CheckStoredEventInRange goes through the
 * stored events and tells the scorer or the log itself.
 */
#include "events/EventRangeCheck.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/NumberLimits.h"
#include "events/EventCopy.h"
#include "events/EventPlayRows.h"
#include "platform/Messages.h"

#include <QSqlQuery>

namespace {

// These columns carry no version and are asked of every source, so one that older schemas lack
// cannot simply be added here.
const std::vector<RangedColumn>& eventColumns() {
    static const std::vector<RangedColumn> columns = {
        {QStringLiteral("No_of_tables"), {0, kMostTables, "its number of tables"}},
        {QStringLiteral("No_of_boards"), {0, kMostBoards, "its number of boards"}},
        {QStringLiteral("No_of_rounds"), {0, kMostRounds, "its number of rounds"}},
        {QStringLiteral("Boards_per_round"),
         {0, kMostBoardsPerRound, "its number of boards per round"}},
        {QStringLiteral("First_NS"), {0, kMostFirstPairNo, "its first N/S pair number"}},
        {QStringLiteral("First_EW"), {0, kMostFirstPairNo, "its first E/W pair number"}},
        {QStringLiteral("Miss_rover_no"), {0, kMostPairNo, "its missing or rover pair"}},
        {QStringLiteral("Init_EW_move"), {0, kMostRounds, "its initial EW move"}},
        {QStringLiteral("First_set_table"), {0, kMostTables, "its first table of a set"}},
        {QStringLiteral("Skip_relay_table"), {0, kMostTables, "its relay table"}},
        {QStringLiteral("Scores_omitted"),
         {0, kMostScoresOmitted, "its number of scores left out"}},
    };
    return columns;
}

// The numbered columns of the play table that a source of that version has.
std::vector<RangedColumn> rangedColumns(const PlayTable& table, int version) {
    std::vector<RangedColumn> ranged;
    for (const CopiedColumn& column : table.columns) {
        // Texts and flags have no range and drop out. The version test is the one ReadColumns
        // uses, so a column missing from the source is not asked for.
        if (column.range && version >= column.fromVersion) {
            ranged.push_back({QLatin1String(column.name), *column.range});
        }
    }
    return ranged;
}

}  // namespace

std::optional<EventRangeFault> EventOutsideRange(qint64 eventKey, int slot) {
    const int version = SourceSchemaVersion(slot);
    // Before version 19 a constant 0 stands in for Results_only, which keeps the later values at
    // the same positions.
    auto row = DbSelect(QStringLiteral("select Description,Event_qual,") +
                            (version >= 19 ? QStringLiteral("Results_only") : QStringLiteral("0")) +
                            QStringLiteral(",No_of_tables from tblEvent where Event_Key = ?"),
                        slot, {eventKey});
    // An event that cannot be read counts as a fault, so it is refused rather than passed
    // unchecked.
    if (!row || !row->next()) {
        return EventRangeFault{QString::number(eventKey),
                               QStringLiteral("no row that can be read")};
    }
    const QString event = row->value(0).toString();
    // Comes before the test for no tables, so an event with 0 tables is still refused for, say,
    // too many boards.
    if (const auto why = RowsOutsideRange(QStringLiteral("tblEvent"), QStringLiteral("Event_Key"),
                                          eventKey, eventColumns(), slot)) {
        return EventRangeFault{event, *why};
    }
    if (row->value(3).toInt() == 0) {
        return std::nullopt;
    }
    for (const PlayTable* table :
         PlayTablesOfEvent(row->value(1).toString(), row->value(2).toInt() == 1)) {
        if (const auto why = RowsOutsideRange(table->name, table->keyColumn, eventKey,
                                              rangedColumns(*table, version), slot)) {
            return EventRangeFault{event, *why};
        }
    }
    return std::nullopt;
}

bool CheckEventToImport(qint64 sourceKey, int sourceSlot, AppError* error) {
    const auto fault = EventOutsideRange(sourceKey, sourceSlot);
    // The error may be null: the result alone then carries the refusal.
    if (fault && error) {
        *error = AppError{ItemOfFileRefusal(QStringLiteral("event"), fault->event, fault->why), 0};
    }
    return !fault;
}

bool CheckStoredEventInRange(qint64 eventKey, qint64 sectionKey, bool quiet) {
    // Stops at the first faulty event, so a multi-section gives one message at most.
    for (const qint64 key : GetEventKeys(eventKey, sectionKey)) {
        const auto fault = EventOutsideRange(key, ScoreDb);
        if (!fault) {
            continue;
        }
        // Both texts go into one arg call, so a "%2" within an event's name is not taken for a
        // placeholder.
        const QString text = QStringLiteral("The event \"%1\" cannot be scored: it has %2.")
                                 .arg(ShownItemName(fault->event), fault->why);
        if (quiet) {
            WriteLog(QStringLiteral(" ") + text);
        } else {
            MsgBox(text, MsgStyle::Exclamation, QStringLiteral("Event Cannot Be Scored"));
        }
        return false;
    }
    return true;
}
