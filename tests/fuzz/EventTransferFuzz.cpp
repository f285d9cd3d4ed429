// An event transfer file as the event list imports it. An input whose first byte is even changes
// the rows of a whole file the program wrote (a scored pairs event and a teams event), so that
// every value of every table is met; an odd one is the file's bytes themselves. Whatever is
// imported must pass the check every stored event meets before it is scored, and an import
// that fails keeps nothing.
#include "FuzzClub.h"
#include "FuzzSupport.h"
#include "SqliteRowChanges.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/TransferFile.h"
#include "events/EventRangeCheck.h"
#include "events/EventTransfer.h"

namespace {
// Clearing and counting both walk this list. A table left out would carry rows from one input to
// the next and hide what a failed import left behind.
const QStringList kEventTables = {QStringLiteral("tblEvent"),      QStringLiteral("tblPlayers"),
                                  QStringLiteral("tblTravellers"), QStringLiteral("tblRover"),
                                  QStringLiteral("tblTeams"),      QStringLiteral("tblTeamScores"),
                                  QStringLiteral("tblSwissTeams")};

// Removes the events but leaves the club in place, since the session makes it only once and later
// imports still need it.
void clearEvents() {
    for (const QString& table : kEventTables) {
        ExecuteCommand(QStringLiteral("delete from ") + table, ScoreDb);
    }
}

// Counts the rows over all event tables, so that a half-finished import shows even when its
// tblEvent row is gone. A count that cannot be read adds 0.
int storedRows() {
    int rows = 0;
    for (const QString& table : kEventTables) {
        rows += DbScalar(QStringLiteral("select count(*) from ") + table).value_or(0).toInt();
    }
    return rows;
}

// Setup must not fail quietly: without these rows the inputs would have nothing to change. The
// dereference relies on the check just before it.
qint64 insert(const QString& table, const ColumnValues& values) {
    const std::optional<qint64> key = DbInsert(table, values, ScoreDb);
    FuzzCheck(key.has_value(), "the session's events are made");
    return *key;
}

// A five-table two-winner Mitchell with its names and results, and a four-team match.
std::vector<qint64> makeEvents() {
    const qint64 pairs = insert(QStringLiteral("tblEvent"),
                                {{QStringLiteral("Club_key"), gCurrentClubKey},
                                 {QStringLiteral("Description"), QStringLiteral("Monday Pairs")},
                                 {QStringLiteral("Event_Date"), QStringLiteral("2026-12-14")},
                                 {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                 {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                                 {QStringLiteral("No_of_tables"), 5},
                                 {QStringLiteral("Winners"), QStringLiteral("Two")},
                                 {QStringLiteral("Miss_rover_no"), 11}});
    // Makes ten players, pairs 1 to 5 in both directions, and five travellers. In round 1 pair n
    // sits N/S against E/W pair n at table n and plays board n, which gives consistent rows to
    // start from.
    for (int pair = 1; pair <= 5; ++pair) {
        for (const char* direction : {"N/S", "E/W"}) {
            insert(QStringLiteral("tblPlayers"),
                   {{QStringLiteral("Event_Key"), pairs},
                    {QStringLiteral("Pair_Number"), pair},
                    {QStringLiteral("Pair_Direction"), QLatin1String(direction)},
                    {QStringLiteral("Sur1"), QStringLiteral("Lee")},
                    {QStringLiteral("Sur2"), QStringLiteral("Smith")},
                    {QStringLiteral("Total_percent"), 45.5}});
        }
        insert(QStringLiteral("tblTravellers"),
               {{QStringLiteral("Event_Key"), pairs},
                {QStringLiteral("Board_no"), pair},
                {QStringLiteral("Round_no"), 1},
                {QStringLiteral("Table_no"), pair},
                {QStringLiteral("Pair_NS"), pair},
                {QStringLiteral("Pair_EW"), pair},
                {QStringLiteral("Contract"), QStringLiteral("3NT")},
                {QStringLiteral("Declarer"), QStringLiteral("S")},
                {QStringLiteral("Lead_card"), QStringLiteral("SK")},
                {QStringLiteral("Result_tricks"), 9},
                {QStringLiteral("NS_score"), 400},
                {QStringLiteral("EW_score"), 0}});
    }
    // One row is enough here, as in the two score tables below: it gives the changes something to
    // work on in a table that would otherwise be empty.
    insert(QStringLiteral("tblRover"), {{QStringLiteral("Event_key"), pairs},
                                        {QStringLiteral("Round_no"), 2},
                                        {QStringLiteral("Table_no"), 3},
                                        {QStringLiteral("Direction"), QStringLiteral("E/W")}});
    const qint64 teams = insert(QStringLiteral("tblEvent"),
                                {{QStringLiteral("Club_key"), gCurrentClubKey},
                                 {QStringLiteral("Description"), QStringLiteral("Teams of Four")},
                                 {QStringLiteral("Event_Date"), QStringLiteral("2026-12-15")},
                                 {QStringLiteral("Event_qual"), QStringLiteral("Teams")},
                                 {QStringLiteral("No_of_tables"), 2}});
    for (int team = 1; team <= 4; ++team) {
        insert(QStringLiteral("tblTeams"),
               {{QStringLiteral("Event_key"), teams}, {QStringLiteral("Team_no"), team}});
    }
    insert(QStringLiteral("tblTeamScores"), {{QStringLiteral("Event_key"), teams},
                                             {QStringLiteral("Team1_no"), 1},
                                             {QStringLiteral("Team2_no"), 2}});
    insert(QStringLiteral("tblSwissTeams"), {{QStringLiteral("Event_key"), teams},
                                             {QStringLiteral("Round_no"), 1},
                                             {QStringLiteral("Team1_no"), 1}});
    return {pairs, teams};
}

// The file the program writes for those events, made once.
QString writtenFile() {
    // The first call makes the file and later calls return its path. It needs the club key and
    // folder, so StartFuzzClub() has to come first. The events are cleared once exported, leaving
    // the file as their only copy.
    static const QString path = [] {
        const QString file = gClubFolder + QStringLiteral("/written.otx");
        AppError error;
        FuzzCheck(WriteEventTransferFile(makeEvents(), file, &error), "the export is written");
        clearEvents();
        return file;
    }();
    return path;
}
}  // namespace

// Takes one input through the steps of an import: write the received file, open and check it,
// import its events, then test the result. A refused file and a failed import are both normal
// outcomes; only a broken promise fails a check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzClub();
    // The first byte chooses how the input is used, so an empty input has nothing to say.
    if (size == 0) {
        return 0;
    }
    const QString path = gClubFolder + QStringLiteral("/received.otx");
    WriteReceivedFile(writtenFile(), data, size, path);
    // Drops what the input before imported. Without this the count of 0 after a failed import
    // would prove nothing.
    clearEvents();
    const std::optional<std::vector<qint64>> fileKeys =
        OpenReceivedTransferFile(path, EventTransferFileRules());
    if (!fileKeys) {
        return 0;
    }
    AppError error;
    // The keys passed in are those in the file; the ones returned are looked up in the score
    // database below.
    const std::optional<std::vector<qint64>> imported = ImportTransferEvents(*fileKeys, &error);
    // Closed before the result is looked at, so both outcomes leave the received file free for the
    // next input, which is written to the same path.
    CloseWorkDatabase();
    if (!imported) {
        FuzzCheck(storedRows() == 0, "an import that fails keeps nothing");
        return 0;
    }
    for (const qint64 key : *imported) {
        // EventOutsideRange() returns a value when something is out of range, so an empty result
        // is the pass.
        FuzzCheck(!EventOutsideRange(key, ScoreDb).has_value(),
                  "every event imported passes the check of a stored event");
    }
    return 0;
}
