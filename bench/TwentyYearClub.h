// A club of twenty years, built with the program's own inserts and movement functions: 10,000
// events (6,998 pairs, 2,000 teams and 334 multi-sections of three pairs sections), each with 262
// traveller lines and 20 pairs or four teams, except every twentieth pairs evening, a 15-table
// Mitchell with its 450 lines of results (2.69 million lines in all), and a names register whose
// every name plays. Building it takes a while and every cold run is a process of its own, so it
// is built once into a folder under the temporary folder and copied into each run's data path.
#pragma once

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/Files.h"
#include "movements/EventMovementWriter.h"
#include "movements/MovementGenerators.h"
#include "shell/ConstantTables.h"
#include "shell/DatabaseFileSwap.h"

#include <QDir>
#include <QFile>

namespace TwentyYearClub {
constexpr int kPairsEvents = 6998;
constexpr int kTeamsEvents = 2000;
constexpr int kMultiSections = 334;
constexpr int kSectionsPerMulti = 3;
constexpr int kEvents = kPairsEvents + kTeamsEvents + kMultiSections * kSectionsPerMulti;
constexpr int kTravellerLines = 262;
constexpr int kPairs = 10;
constexpr int kTeams = 4;
// The club's biggest evenings, every twentieth pairs evening: a Mitchell of two boards a round.
constexpr int kMitchellEvery = 20;
constexpr int kMitchellTables = 15;
constexpr int kFirstPlainPairsEvent = kMultiSections * kSectionsPerMulti + kTeamsEvents + 1;
constexpr int kMitchells = kEvents / kMitchellEvery - (kFirstPlainPairsEvent - 1) / kMitchellEvery;
// The lines of a club of the current schema: a Mitchell has two boards a round at every table.
constexpr int kLines =
    (kEvents - kMitchells) * kTravellerLines + kMitchells * 2 * kMitchellTables * kMitchellTables;
// The register of a national body's club list.
constexpr int kNames = 60000;
// Bumped whenever the club's contents change, so that an old cached copy is not used.
constexpr int kVersion = 5;

// The register's names, by their number.
inline QString firstname(int n) {
    return QStringLiteral("First%1").arg(n);
}
inline QString surname(int n) {
    return QStringLiteral("Surname%1").arg(n % 997);
}

// Where a club's evening takes its players from: the register goes round the evenings, so that
// every name of it plays.
class Seats {
public:
    Seats(int event, int names) : m_next(int(qint64(event) * 37 % names)), m_names(names) {}
    // The next seat's name number.
    int next() { return m_next++ % m_names + 1; }

private:
    int m_next;
    int m_names;
};

inline qint64 addEventRow(qint64 club, int i, const QDate& date, const QString& kind,
                          qint64 section, ColumnValues movement) {
    ColumnValues values{{QStringLiteral("Club_key"), club},
                        {QStringLiteral("Description"), QStringLiteral("%1 %2").arg(kind).arg(i)},
                        {QStringLiteral("Event_Date"), date.toString(Qt::ISODate)},
                        {QStringLiteral("Event_qual"), kind},
                        {QStringLiteral("P_Section_Key"), section},
                        {QStringLiteral("Data_changed"), i % 50 == 0 ? 1 : 0}};
    values.insert(values.end(), movement.begin(), movement.end());
    return *DbInsert(QStringLiteral("tblEvent"), values, ScoreDb);
}

// Ten pairs each way.
inline void addPairsRows(qint64 event, Seats& seats) {
    for (int pair = 1; pair <= kPairs; ++pair) {
        for (const char* direction : {"N/S", "E/W"}) {
            const int a = seats.next();
            const int b = seats.next();
            DbInsert(QStringLiteral("tblPlayers"),
                     {{QStringLiteral("Event_Key"), event},
                      {QStringLiteral("Pair_Number"), pair},
                      {QStringLiteral("Pair_Direction"), QString::fromLatin1(direction)},
                      {QStringLiteral("First1"), firstname(a)},
                      {QStringLiteral("Sur1"), surname(a)},
                      {QStringLiteral("First2"), firstname(b)},
                      {QStringLiteral("Sur2"), surname(b)},
                      {QStringLiteral("Total_percent"), 40.0 + pair}},
                     ScoreDb);
        }
    }
}

// 262 lines of results, every line a 4S by North.
inline void addTravellerLines(qint64 event) {
    for (int line = 0; line < kTravellerLines; ++line) {
        const int table = line % kPairs + 1;
        const int net = (line * 37 % 15 - 7) * 60;
        DbInsert(QStringLiteral("tblTravellers"),
                 {{QStringLiteral("Event_Key"), event},
                  {QStringLiteral("Board_no"), line / kPairs + 1},
                  {QStringLiteral("Round_no"), line / (kPairs * 3) + 1},
                  {QStringLiteral("Table_no"), table},
                  {QStringLiteral("Pair_NS"), table},
                  {QStringLiteral("Pair_EW"), (table + line / kPairs) % kPairs + 1},
                  {QStringLiteral("Contract"), QStringLiteral("4S")},
                  {QStringLiteral("Declarer"), QStringLiteral("N")},
                  {QStringLiteral("NS_score"), std::max(net, 0)},
                  {QStringLiteral("EW_score"), std::max(-net, 0)}},
                 ScoreDb);
    }
}

// Four teams of four, with the points the first won.
inline void addTeamRows(qint64 event, Seats& seats) {
    for (int team = 1; team <= kTeams; ++team) {
        ColumnValues values{{QStringLiteral("Event_key"), event},
                            {QStringLiteral("Team_no"), team},
                            {QStringLiteral("Master_points"), team == 1 ? 6 : 0}};
        for (const char* seat : {"NS1", "NS2", "EW1", "EW2"}) {
            const int name = seats.next();
            values.push_back({QStringLiteral("First") + QLatin1String(seat), firstname(name)});
            values.push_back({QStringLiteral("Sur") + QLatin1String(seat), surname(name)});
        }
        DbInsert(QStringLiteral("tblTeams"), values, ScoreDb);
    }
}

// The club's biggest evening, made as the movement window makes it: the Mitchell's pairs and
// blank travellers, then the names and every line's result.
inline void addMitchell(qint64 club, int i, const QDate& date, Seats& seats) {
    MitchellArgs args;
    args.tables = kMitchellTables;
    args.rounds = kMitchellTables;
    const qint64 event = addEventRow(club, i, date, QStringLiteral("Pairs"), 0,
                                     {{QStringLiteral("Winners"), kTwoWinners},
                                      {QStringLiteral("No_of_tables"), kMitchellTables},
                                      {QStringLiteral("No_of_rounds"), kMitchellTables},
                                      {QStringLiteral("No_of_boards"), 2 * kMitchellTables},
                                      {QStringLiteral("Boards_per_round"), 2},
                                      {QStringLiteral("Movement_defined"), 1}});
    CreateMitchellPlayers(event, kTwoWinners, 1, 1, kMitchellTables, {});
    CreatePairsTravellers(event, 2, GetMitchellMovement(args));
    for (int pair = 1; pair <= kMitchellTables; ++pair) {
        for (const QString& direction : {kNorthSouth, kEastWest}) {
            const int a = seats.next();
            const int b = seats.next();
            ExecuteCommand(
                QStringLiteral("update tblPlayers set First1 = ?, Sur1 = ?, First2 = ?, "
                               "Sur2 = ? where Event_Key = ? and Pair_Number = ? and "
                               "Pair_Direction = ?"),
                ScoreDb, true,
                {firstname(a), surname(a), firstname(b), surname(b), event, pair, direction});
        }
    }
    ExecuteCommand(QStringLiteral("update tblTravellers set Contract = '4S', Declarer = 'N', "
                                  "NS_score = ((Board_no * 7 + Table_no) % 3) * 210, EW_score = 0 "
                                  "where Event_Key = ?"),
                   ScoreDb, true, {event});
}

inline void addEvent(qint64 club, int i, const QDate& date, const QString& kind, qint64 section,
                     int names, bool currentSchema) {
    Seats seats(i, names);
    const bool teams = kind == QLatin1String("Teams");
    if (currentSchema && !teams && section == 0 && i % kMitchellEvery == 0) {
        addMitchell(club, i, date, seats);
        return;
    }
    const qint64 event = addEventRow(
        club, i, date, kind, section,
        {{QStringLiteral("No_of_tables"), kPairs}, {QStringLiteral("No_of_boards"), 27}});
    if (currentSchema && teams) {
        addTeamRows(event, seats);
    } else {
        addPairsRows(event, seats);
    }
    addTravellerLines(event);
}

// A register of an old schema version has no handicaps yet.
inline void addNames(qint64 club, int names, bool currentSchema) {
    for (int i = 1; i <= names; ++i) {
        ColumnValues name{{QStringLiteral("Club_key"), club},
                          {QStringLiteral("Firstname"), firstname(i)},
                          {QStringLiteral("Surname"), surname(i)},
                          {QStringLiteral("Nickname"), QStringLiteral("F%1").arg(i)},
                          {QStringLiteral("EBU_no"), QString::number(100000 + i)},
                          {QStringLiteral("Player_number"), i}};
        if (currentSchema) {
            name.push_back({QStringLiteral("Handicap"), double(i % 40) - 20});
        }
        DbInsert(QStringLiteral("tblNames"), name, ScoreDb);
    }
}

// Fills the open score database: the club, its twenty years of events and its names. A database
// of an old schema version gets no handicaps, team rows or Mitchells: its teams events keep pair
// rows as the others.
inline void build(int names, bool currentSchema = true) {
    BuildConstantTables();
    DbTransaction transaction(ScoreDb);
    const qint64 club = *DbInsert(QStringLiteral("tblClub"),
                                  {{QStringLiteral("Club_name"), QStringLiteral("Twenty Years")},
                                   {QStringLiteral("Club_folder"), QStringLiteral("twentyyears")}},
                                  ScoreDb);
    const QDate first(2007, 1, 1);
    int event = 0;
    for (int s = 0; s < kMultiSections; ++s) {
        const QDate date = first.addDays(21 * s + 2);
        const qint64 section =
            *DbInsert(QStringLiteral("tblMSections"),
                      {{QStringLiteral("Club_key"), club},
                       {QStringLiteral("Section_Name"), QStringLiteral("Congress %1").arg(s)},
                       {QStringLiteral("Section_Date"), date.toString(Qt::ISODate)}},
                      ScoreDb);
        for (int m = 0; m < kSectionsPerMulti; ++m) {
            addEvent(club, ++event, date, QStringLiteral("Pairs"), section, names, currentSchema);
        }
    }
    for (int i = 0; i < kTeamsEvents; ++i) {
        addEvent(club, ++event, first.addDays(i * 7 / 2 + 1), QStringLiteral("Teams"), 0, names,
                 currentSchema);
    }
    for (int i = 0; i < kPairsEvents; ++i) {
        addEvent(club, ++event, first.addDays(i), QStringLiteral("Pairs"), 0, names, currentSchema);
    }
    addNames(club, names, currentSchema);
    UpdateSystem({{QStringLiteral("Last_Club_key"), club},
                  {QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}});
    transaction.commit();
}

// The folder that keeps the built club with that many names.
inline QString cacheFolder(int names) {
    return QDir::temp().filePath(
        QStringLiteral("velloscribe-bench-twentyyears-%1-%2").arg(kVersion).arg(names));
}

// A data path at dataPath whose databases hold the club; both databases are closed.
inline void installInto(const QString& dataPath, int names) {
    const QString cache = cacheFolder(names);
    AppError error;
    if (!DatabasePair::in(QDir(cache).filePath(QStringLiteral("xdb"))).bothExist()) {
        SetFolderGlobals(cache);
        EnsureDatabaseFiles(&error);
        OpenScoreDatabase();
        build(names);
        CloseScoreDatabase();
    }
    SetFolderGlobals(dataPath);
    EnsureDatabaseFiles(&error);
    const DatabasePair built = DatabasePair::in(QDir(cache).filePath(QStringLiteral("xdb")));
    const DatabasePair live = DatabasePair::in(gDataFolder);
    CopyFileTo(built.score, live.score, true);
    CopyFileTo(built.movement, live.movement, true);
    QDir().mkpath(QDir(dataPath).filePath(QStringLiteral("twentyyears")));
}
}  // namespace TwentyYearClub
