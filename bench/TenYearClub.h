// A club of ten years, built with the program's own inserts: 5,000 events (3,499 pairs, 1,000
// teams and 167 multi-sections of three pairs sections), 262 traveller lines and 20 pairs each
// (1.31 million lines) and a names register, whose first 400 names play the events' seats.
// Building it takes a while and every cold run is a process of its own, so it is built once into
// a folder under the temporary folder and copied into each run's data path.
#pragma once

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/Files.h"
#include "shell/ConstantTables.h"
#include "shell/DatabaseFileSwap.h"

#include <QDir>
#include <QFile>

namespace TenYearClub {
constexpr int kPairsEvents = 3499;
constexpr int kTeamsEvents = 1000;
constexpr int kMultiSections = 167;
constexpr int kSectionsPerMulti = 3;
constexpr int kEvents = kPairsEvents + kTeamsEvents + kMultiSections * kSectionsPerMulti;
constexpr int kTravellerLines = 262;
constexpr int kPairs = 10;
// The names of the register who play, the first of it.
constexpr int kRegulars = 400;
// Bumped whenever the club's contents change, so that an old cached copy is not used.
constexpr int kVersion = 2;

// The register's names, by their number.
inline QString firstname(int n) {
    return QStringLiteral("First%1").arg(n);
}
inline QString surname(int n) {
    return QStringLiteral("Surname%1").arg(n % 997);
}

inline void addEvent(qint64 club, int i, const QDate& date, const QString& kind, qint64 section) {
    const qint64 event =
        *DbInsert(QStringLiteral("tblEvent"),
                  {{QStringLiteral("Club_key"), club},
                   {QStringLiteral("Description"), QStringLiteral("%1 %2").arg(kind).arg(i)},
                   {QStringLiteral("Event_Date"), date.toString(Qt::ISODate)},
                   {QStringLiteral("Event_qual"), kind},
                   {QStringLiteral("P_Section_Key"), section},
                   {QStringLiteral("No_of_tables"), kPairs},
                   {QStringLiteral("No_of_boards"), 27},
                   {QStringLiteral("Data_changed"), i % 50 == 0 ? 1 : 0}},
                  ScoreDb);
    // The seats go round the club's regulars, so every seat is a name of the register.
    const int first = i * 37 % kRegulars;
    int seat = 0;
    const auto regular = [&] { return (first + seat++) % kRegulars + 1; };
    for (int pair = 1; pair <= kPairs; ++pair) {
        for (const char* direction : {"N/S", "E/W"}) {
            const int a = regular();
            const int b = regular();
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

// A register of an old schema version has no handicaps yet.
inline void addNames(qint64 club, int names, bool withHandicaps) {
    for (int i = 1; i <= names; ++i) {
        ColumnValues name{{QStringLiteral("Club_key"), club},
                          {QStringLiteral("Firstname"), firstname(i)},
                          {QStringLiteral("Surname"), surname(i)},
                          {QStringLiteral("Nickname"), QStringLiteral("F%1").arg(i)},
                          {QStringLiteral("EBU_no"), QString::number(100000 + i)},
                          {QStringLiteral("Player_number"), i}};
        if (withHandicaps) {
            name.push_back({QStringLiteral("Handicap"), double(i % 40) - 20});
        }
        DbInsert(QStringLiteral("tblNames"), name, ScoreDb);
    }
}

// Fills the open score database: the club, its ten years of events and its names (without
// handicaps in a database of a schema version before they were kept).
inline void build(int names, bool withHandicaps = true) {
    BuildConstantTables();
    DbTransaction transaction(ScoreDb);
    const qint64 club = *DbInsert(QStringLiteral("tblClub"),
                                  {{QStringLiteral("Club_name"), QStringLiteral("Ten Years")},
                                   {QStringLiteral("Club_folder"), QStringLiteral("tenyears")}},
                                  ScoreDb);
    const QDate first(2016, 1, 4);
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
            addEvent(club, ++event, date, QStringLiteral("Pairs"), section);
        }
    }
    for (int i = 0; i < kTeamsEvents; ++i) {
        addEvent(club, ++event, first.addDays(i * 7 / 2 + 1), QStringLiteral("Teams"), 0);
    }
    for (int i = 0; i < kPairsEvents; ++i) {
        addEvent(club, ++event, first.addDays(i), QStringLiteral("Pairs"), 0);
    }
    addNames(club, names, withHandicaps);
    UpdateSystem({{QStringLiteral("Last_Club_key"), club},
                  {QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}});
    transaction.commit();
}

// The folder that keeps the built club with that many names.
inline QString cacheFolder(int names) {
    return QDir::temp().filePath(
        QStringLiteral("velloscribe-bench-tenyears-%1-%2").arg(kVersion).arg(names));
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
    QDir().mkpath(QDir(dataPath).filePath(QStringLiteral("tenyears")));
}
}  // namespace TenYearClub
