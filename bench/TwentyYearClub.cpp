/*
 * Builds a bridge club's databases through the program's own event, movement, scoring and name
 * functions, keeps them in a folder under the temporary folder and copies them into a given data
 * path. installInto asks builtScoreDatabase for the kept copy, which opens new databases and runs
 * the build when there is none. buildAll stores the names and then has one ClubBuilder make the
 * pairs evenings, the teams events and the multi-sections. An event is added, given its movement
 * and its names, played with random results and then scored. The builder's event count and random
 * engine run on from one event to the next, so the order of the events is part of what the club
 * contains.
 */
#include "TwentyYearClub.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/Files.h"
#include "events/EventTable.h"
#include "game/ContractScoring.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"
#include "names/NameRegister.h"
#include "players/PlayersRegistration.h"
#include "results/CalculateResults.h"
#include "shell/DatabaseFileSwap.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/WlSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cstdio>
#include <random>
#include <vector>

namespace TwentyYearClub {
namespace {
// The seed of every random choice, so that every build makes the same club.
constexpr std::mt19937::result_type kSeed = 20070101;

// Scored and closed, as the scorer's No to correcting leaves an evening: a club's past events
// are closed, and the month's national files take only closed ones.
bool scoreAndClose(qint64 eventKey, qint64 sectionKey) {
    // Whatever the calculation reports here is dropped; the caller learns from the result whether
    // it worked.
    QString missing;
    return CalculateAndCloseResults(eventKey, sectionKey, missing);
}

// The declared size must match the list, because a missing entry would be a null pointer. It also
// sets how names are numbered: the first 60 share one surname, the next 60 have the following one.
const std::array<const char*, 60> kFirstnames{
    "Adam",   "Alice",  "Andrew", "Anne",    "Barbara", "Brian",  "Carol",   "Catherine",
    "Charles", "Claire", "Colin",  "David",   "Deborah", "Derek",  "Diana",   "Edward",
    "Eileen", "Elizabeth", "Frank", "Gillian", "Gordon",  "Graham", "Helen",   "Hugh",
    "Ian",    "Jane",   "Janet",  "Jean",    "John",    "Judith", "Julia",   "Keith",
    "Kenneth", "Laura", "Linda",  "Margaret", "Mark",   "Martin", "Mary",    "Michael",
    "Nancy",  "Neil",   "Nicola", "Patricia", "Paul",   "Peter",  "Philip",  "Rachel",
    "Richard", "Robert", "Rosemary", "Ruth", "Sarah",   "Simon",  "Stephen", "Susan",
    "Thomas", "Valerie", "William", "Yvonne"};
// Surnames of three parts, 20 x 10 x 5 = 1,000 of them, no two alike.
const std::array<const char*, 20> kSurnameStarts{"Ash",  "Brad", "Carr",  "Dal",  "Elm",
                                                 "Fair", "Gold", "Hart",  "Iver", "Kent",
                                                 "Lang", "Mor",  "North", "Oak",  "Pen",
                                                 "Ross", "Stan", "Thorn", "Wal",  "York"};
const std::array<const char*, 10> kSurnameMiddles{"",   "a",   "en", "er", "ing",
                                                  "le", "ow", "ri", "st", "wood"};
const std::array<const char*, 5> kSurnameEnds{"", "by", "field", "ham", "son"};

// The random choices of the whole build, in the order the build makes them.
class Chance {
public:
    // One of n, each as likely.
    int pick(int n) { return int(m_engine() % std::mt19937::result_type(n)); }
    // An entry that is repeated in the table is drawn more often, which is how the tables below
    // set their weights: 4 stands four times among the 15 levels, so about 4 contracts in 15 are
    // at that level.
    template <class T, size_t N>
    const T& pick(const std::array<T, N>& values) {
        return values[size_t(pick(int(N)))];
    }

private:
    // The standard fixes this engine's numbers for a given seed, and pick takes a plain remainder,
    // so the choices do not depend on the library's distributions. One draw more, fewer or moved
    // changes everything drawn after it, while a cached club stays as it was until kVersion
    // changes.
    std::mt19937 m_engine{kSeed};
};

// A table's contract and result as a scorer types them: "4SX" by "N", "-2".
struct TypedResult {
    QString contract;
    QString declarer;
    // "=" for just made, a signed number of tricks over or under, or empty when the board was
    // passed out.
    QString result;
};

// A contract as clubs bid them, part scores and games the most, and a result near it.
TypedResult randomResult(Chance& chance) {
    // One board in 40 is passed out. It takes this single draw, where a played board takes six.
    if (chance.pick(40) == 0) {
        return {QStringLiteral("passed"), QString(), QString()};
    }
    static const std::array<int, 15> levels{1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 6, 7};
    static const std::array<const char*, 8> strains{"C", "D", "H", "H", "S", "S", "NT", "NT"};
    static const std::array<const char*, 4> seats{"N", "E", "S", "W"};
    static const std::array<int, 15> offsets{-3, -2, -2, -1, -1, -1, 0, 0, 0, 0, 0, 1, 1, 1, 2};
    // Level and doubling are drawn in statements of their own: the operands of + may be evaluated
    // in any order, so several draws in one expression could come out differently with another
    // compiler.
    const int level = chance.pick(levels);
    const int doubling = chance.pick(50);
    // Of the 50 values of doubling, 0 gives a redouble, 1 to 3 give a double and the other 46
    // leave the contract undoubled.
    const QString contract = QString::number(level) + QLatin1String(chance.pick(strains)) +
                             (doubling == 0 ? QStringLiteral("XX")
                              : doubling < 4 ? QStringLiteral("X")
                                             : QString());
    const QString declarer = QLatin1String(chance.pick(seats));
    // The tricks made stay within the thirteen.
    const int offset = std::clamp(chance.pick(offsets), -(6 + level), 7 - level);
    // At level 7 the upper limit is 7 - 7 = 0, so a drawn +2 becomes "=". At level 6 it becomes
    // +1. A negative number brings its own sign, a positive one needs the plus written.
    const QString result = offset == 0  ? QStringLiteral("=")
                           : offset > 0 ? QStringLiteral("+%1").arg(offset)
                                        : QString::number(offset);
    return {contract, declarer, result};
}

// Every line of the event's travellers given a table's result, scored as the traveller window
// scores a typed line.
bool playTravellers(qint64 event, Chance& chance) {
    struct Line {
        qint64 rowid;
        int board;
    };
    // The lines are collected before the first update, so the table is not changed while it is
    // being read. The sort fixes which line gets which draw; without it the club would depend on
    // the order the database returns rows in.
    std::vector<Line> lines;
    if (!DbReadRows(QStringLiteral("select rowid, Board_no from tblTravellers where Event_Key = ? "
                                   "order by Board_no, Round_no, Table_no"),
                    ScoreDb, {event}, [&](const DbRow& row) {
                        lines.push_back({row.integer(0), int(row.integer(1))});
                    })) {
        return false;
    }
    for (const Line& line : lines) {
        TypedResult typed = randomResult(chance);
        int tricks = 0;
        int nsScore = -1;
        int ewScore = -1;
        QString average;
        bool notPlayed = false;
        // The board number goes in with the contract because in duplicate bridge it fixes the
        // vulnerability, so the same contract and result can score differently on two boards.
        if (!ParseContractResult(typed.contract, typed.result, typed.declarer, tricks, line.board,
                                 nsScore, ewScore, average, notPlayed) ||
            !ExecuteCommand(QStringLiteral("update tblTravellers set Contract = ?, Declarer = ?, "
                                           "Result_tricks = ?, NS_score = ?, EW_score = ? "
                                           "where rowid = ?"),
                            ScoreDb, true,
                            {typed.contract, typed.declarer, tricks, nsScore, ewScore,
                             line.rowid})) {
            // A false here is passed up through the builder to buildAll, which then returns before
            // its commit.
            return false;
        }
    }
    // An event with no traveller lines also ends up here. The count of lines at the end of
    // buildAll is what notices it.
    return true;
}

// Where an evening takes its players from: the register goes round the evenings, so that every
// name of it plays.
class Seats {
public:
    // Successive events start 37 names apart, wrapping at the end of the register: with 5,000
    // names event 1 starts at name 38 and event 136 at name 33, as 136 * 37 = 5032. The number of
    // names must not be zero.
    Seats(int event, int names) : m_next(int(qint64(event) * 37 % names)), m_names(names) {}
    // The next seat's name number.
    int next() { return m_next++ % m_names + 1; }

private:
    // Counted from 0 and left to grow past the register's size; next() wraps it and adds the 1
    // that name numbers start from.
    int m_next;
    int m_names;
};

// Each of the event's pairs named, in the order of their pair numbers.
bool namePairs(qint64 event, Seats& seats) {
    // The row ids are read first and the rows updated afterwards. Of two pairs with the same
    // number E/W is named before N/S, because the directions sort as text.
    std::vector<qint64> pairs;
    DbReadRows(QStringLiteral("select rowid from tblPlayers where Event_Key = ? order by "
                              "Pair_Number, Pair_Direction"),
               ScoreDb, {event}, [&](const DbRow& row) { pairs.push_back(row.integer(0)); });
    for (const qint64 pair : pairs) {
        const int a = seats.next();
        const int b = seats.next();
        if (!ExecuteCommand(QStringLiteral("update tblPlayers set First1 = ?, Sur1 = ?, "
                                           "First2 = ?, Sur2 = ? where rowid = ?"),
                            ScoreDb, true, {firstname(a), surname(a), firstname(b), surname(b), pair})) {
            return false;
        }
    }
    // No rows means that the movement made no pairs or that the read failed. Either counts as a
    // failure, otherwise an event without players would go on to be scored.
    return !pairs.empty();
}

// Updates rows and adds none, so the event's team rows must exist before it runs.
bool nameTeams(qint64 event, Seats& seats) {
    for (int team = 1; team <= kTeams; ++team) {
        SqlParams values;
        for (int seat = 0; seat < 4; ++seat) {
            const int name = seats.next();
            // Four seats give eight values in the order of the statement's columns, both N/S
            // players and then both E/W players. The event and team number follow for the where
            // clause.
            values << firstname(name) << surname(name);
        }
        values << event << team;
        if (!ExecuteCommand(QStringLiteral("update tblTeams set FirstNS1 = ?, SurNS1 = ?, "
                                           "FirstNS2 = ?, SurNS2 = ?, FirstEW1 = ?, SurEW1 = ?, "
                                           "FirstEW2 = ?, SurEW2 = ? where Event_key = ? and "
                                           "Team_no = ?"),
                            ScoreDb, true, values)) {
            return false;
        }
    }
    return true;
}

// Settings not named here keep their defaults. The result may be empty, so callers test it before
// they use the key.
std::optional<qint64> addEvent(const QString& name, const QDate& date, EventKind kind,
                               bool wireless) {
    NewEventSettings settings;
    settings.name = name;
    settings.date = date;
    settings.kind = kind;
    settings.useWireless = wireless;
    return AddEvent(settings);
}

// Defines the event's pairs movement from the generator's answer to the request, with the
// event's columns taken from the same request.
bool definePairs(MovementRequest request, bool samePlayersArray) {
    // The request must be complete before this call: it drives the generator and also fills the
    // stored columns, so the movement and the event's description of it come from the same
    // numbers.
    PairsDefinition definition;
    definition.array = GetMovement(request);
    // The Howell hands its array over a second time as the players' array; the Mitchell leaves
    // that one as the definition starts it.
    if (samePlayersArray) {
        definition.playersArray = definition.array;
    }
    PairsMovementColumns& columns = definition.columns;
    columns.movementKey = request.movementKey;
    columns.kind = request.kind;
    columns.tables = request.tables;
    columns.rounds = request.rounds;
    columns.boardsPerRound = request.boardsPerRound;
    columns.boards = request.boards;
    columns.winners = request.winners;
    return DefinePairsMovement(request.eventKey, definition);
}

// As many rounds as tables, so each N/S pair has a round for every E/W pair. With 2 boards a
// round, 15 tables would give 15 rounds and 30 boards.
bool defineMitchell(qint64 event, int tables, int boardsPerRound) {
    MovementRequest request;
    request.eventKey = event;
    request.kind = kMitchell;
    request.tables = tables;
    request.rounds = tables;
    request.boardsPerRound = boardsPerRound;
    request.boards = tables * boardsPerRound;
    request.winners = kTwoWinners;
    return definePairs(request, false);
}

// The movement library's complete Howell for the club's 14 pairs.
std::optional<qint64> libraryHowell() {
    // Needs the movement database open. The fixed Winners value keeps out a two-winner movement of
    // the same size.
    const auto key = DbScalar(QStringLiteral("select Movement_Key from tblMovement where "
                                             "No_of_tables = ? and No_of_rounds = ? and "
                                             "Boards_per_set = ? and Winners = 'One'"),
                              MoveDb, {kHowellTables, kHowellRounds, kHowellBoardsPerRound});
    return key ? std::optional<qint64>(key->toLongLong()) : std::nullopt;
}

// Names a stored movement by its key instead of having one generated from the numbers. Tables,
// rounds and boards are still set, because definePairs copies them into the event's columns.
bool defineHowell(qint64 event, qint64 movement) {
    MovementRequest request;
    request.eventKey = event;
    request.kind = kPreDef;
    request.movementKey = movement;
    request.tables = kHowellTables;
    request.rounds = kHowellRounds;
    request.boardsPerRound = kHowellBoardsPerRound;
    request.boards = kHowellRounds * kHowellBoardsPerRound;
    request.winners = kOneWinner;
    return definePairs(request, true);
}

bool defineTeams(qint64 event) {
    TeamsDefinition definition;
    definition.array = GetAwOddMovement(kTeams, kTeamRounds, false, true);
    // The columns are filled by position. Teams, boards in all, rounds and boards a round are
    // neighbouring numbers, so two of them swapped would still compile.
    definition.columns = TeamsMovementColumns{0,
                                              kTeams,
                                              kTeamRounds * kTeamBoardsPerRound,
                                              kTeamRounds,
                                              kTeamBoardsPerRound,
                                              0,
                                              kAwOdd,
                                              true,
                                              false};
    return DefineTeamsMovement(event, definition);
}

// What Start does once the scorer has said Yes, short of starting the scorer programs.
bool startSession(qint64 event) {
    // The order matters: old ids go before a new database number is allocated, the files are
    // created and opened under that number, and the client is added before its id is used for
    // writing the session.
    ClearWlEventIds(event);
    const QString suffix = AllocateWlDatabaseNo(event);
    if (!CreateWlDatabase(BridgepadDb, suffix) || !OpenScorerFiles(suffix)) {
        return false;
    }
    AddWlClient();
    // The result is kept until the database is closed, so that the next session can open its own.
    // When opening fails above, the close in builtScoreDatabase ends the work.
    const bool written = WriteWlSessionData(event, GetWlClientId(), false) > 0;
    CloseWlDatabase();
    return written;
}

// The N/S pairs' percentages of a two-winner event as the results calculation stored them,
// checked against matchpoints by their definition: on each board a pair scores 2 for every
// other N/S score it beats and 1 for every one it ties, out of 2 for each of the others.
bool percentagesByDefinition(qint64 event) {
    std::map<int, std::vector<std::pair<int, int>>> boards;  // board: (pair, N/S net score)
    DbReadRows(QStringLiteral("select Board_no, Pair_NS, NS_score - EW_score from tblTravellers "
                              "where Event_Key = ?"),
               ScoreDb, {event}, [&](const DbRow& row) {
                   boards[int(row.integer(0))].push_back({int(row.integer(1)), int(row.integer(2))});
               });
    std::map<int, std::pair<int, int>> totals;  // pair: (matchpoints, top)
    for (const auto& [board, lines] : boards) {
        for (const auto& [pair, net] : lines) {
            // Compares each line with the board's others. For net scores 420, 420 and -50 the
            // first pair gets 1 for the tie and 2 for the win, 3 out of 4 or 75%, and the last
            // pair gets 0.
            for (const auto& [other, otherNet] : lines) {
                if (other != pair) {
                    totals[pair].first += net > otherNet ? 2 : net == otherNet ? 1 : 0;
                    totals[pair].second += 2;
                }
            }
        }
    }
    // With no traveller lines there is nothing to compare, and that counts as a disagreement.
    bool agrees = !totals.empty();
    DbReadRows(QStringLiteral("select Pair_Number, Total_percent from tblPlayers where "
                              "Event_Key = ? and Pair_Direction = 'N/S'"),
               ScoreDb, {event}, [&](const DbRow& row) {
                   // A pair without traveller lines gets a new zero entry here, so its top is 0
                   // and its percentage -1, which no real percentage matches. The 0.01 leaves room
                   // for rounding.
                   const auto& [points, top] = totals[int(row.integer(0))];
                   const double percent = top > 0 ? 100.0 * points / top : -1;
                   agrees = agrees && std::abs(row.real(1) - percent) < 0.01;
               });
    return agrees;
}

// Holds what must carry over between events, so one builder has to make the whole club. Each
// method stops at its first failed step and returns false.
class ClubBuilder {
public:
    ClubBuilder(int names, qint64 howell) : m_names(names), m_howell(howell) {}

    // The section's row must already exist, as its key is written into each event. The events are
    // played one by one but scored together at the end, by the section key with event key 0.
    bool section(qint64 sectionKey, int number, const QDate& date) {
        for (int s = 0; s < kSectionsPerMulti; ++s) {
            const auto event = addEvent(
                QStringLiteral("Congress %1 %2").arg(number).arg(QLatin1Char(char('A' + s))), date,
                EventKind::Pairs, false);
            // Raised before the event is used, so the first event has number 1, and counted across
            // all kinds of event, which keeps the seats moving round the register.
            ++m_events;
            Seats seats(m_events, m_names);
            if (!event || !UpdateEvent({{QStringLiteral("P_Section_Key"), sectionKey}}, *event) ||
                !defineMitchell(*event, kSectionTables, kSectionBoardsPerRound) ||
                !namePairs(*event, seats) || !playTravellers(*event, m_chance)) {
                return false;
            }
        }
        return scoreAndClose(0, sectionKey);
    }

    bool teams(int number, const QDate& date) {
        const auto event =
            addEvent(QStringLiteral("Teams %1").arg(number), date, EventKind::TeamsT, false);
        ++m_events;
        Seats seats(m_events, m_names);
        // The steps depend on each other from left to right: the movement comes before the names
        // and the results, and scoring comes last. Section key 0 marks an event that stands alone.
        return event && defineTeams(*event) && nameTeams(*event, seats) &&
               playTravellers(*event, m_chance) && scoreAndClose(*event, 0);
    }

    // The i-th pairs evening from 0, as the constants say.
    bool evening(int i, const QDate& date) {
        // The last evening of every kMitchellEvery is a big Mitchell. Of the others the even ones
        // are small Mitchells and the odd ones Howells.
        const bool big = i % kMitchellEvery == kMitchellEvery - 1;
        const bool mitchell = big || i % 2 == 0;
        // The stretch at the end is twice kWirelessEvenings long because only the small Mitchells
        // in it are wireless, about every other evening.
        const bool wireless = !big && mitchell && i >= kPairsEvents - 2 * kWirelessEvenings;
        const auto event =
            addEvent(QStringLiteral("Pairs %1").arg(i + 1), date, EventKind::Pairs, wireless);
        ++m_events;
        if (m_events % 1000 == 0) {
            std::fprintf(stderr, "  %d events\n", m_events);
        }
        Seats seats(m_events, m_names);
        if (!event) {
            return false;
        }
        const bool defined = big ? defineMitchell(*event, kMitchellTables, 2)
                             : mitchell ? defineMitchell(*event, kEveningTables,
                                                         kEveningBoardsPerRound)
                                        : defineHowell(*event, m_howell);
        // The session is written once the pairs have their names but before any result exists, as
        // at the start of a real evening. The percentage check below reads stored results, so it
        // has to follow the scoring.
        if (!defined || !namePairs(*event, seats) || (wireless && !startSession(*event)) ||
            !playTravellers(*event, m_chance) || !scoreAndClose(*event, 0)) {
            return false;
        }
        // The first evening's results stand for the rest: the build stops when they are wrong.
        if (i == 0 && !percentagesByDefinition(*event)) {
            std::fprintf(stderr, "The first evening's percentages are not its matchpoints.\n");
            return false;
        }
        return true;
    }

private:
    int m_names;
    qint64 m_howell;
    int m_events = 0;
    // Shared by all events, so an event's results depend on every draw made before it.
    Chance m_chance;
};

// Numbers run from 1, as Seats gives them out, and the texts come from the same two functions that
// name the players, so each player matches a name of the register.
bool addNames(int names) {
    for (int i = 1; i <= names; ++i) {
        NameRecord name;
        name.Firstname = firstname(i);
        name.Surname = surname(i);
        name.Nickname = QStringLiteral("F%1").arg(i);
        name.EBU_no = QString::number(100000 + i);
        name.Player_number = i;
        // Runs from -20 to 19: name 1 has -19, name 39 has 19 and name 40 starts again at -20.
        name.Handicap = float(i % 40 - 20);
        if (InsertName(name) == 0) {
            return false;
        }
    }
    return true;
}

// Expects the score and movement databases to be open and the score database to be new, because
// the check near the end counts every traveller line in it.
bool buildAll(int names) {
    BuildConstantTables();
    RegisterPlayersWindows();  // a teams movement makes its match rows through it
    // Looked up before the transaction, so a library without the movement stops the build before
    // any row of the club is written.
    const auto howell = libraryHowell();
    if (!howell) {
        std::fprintf(stderr, "The movement library has no 7-table Howell.\n");
        return false;
    }
    DbTransaction transaction(ScoreDb);
    const auto club = DbInsert(QStringLiteral("tblClub"),
                               {{QStringLiteral("Club_name"), QStringLiteral("Twenty Years")},
                                {QStringLiteral("Club_folder"), QStringLiteral("twentyyears")},
                                {QStringLiteral("Club_scoring"), 1},
                                {QStringLiteral("Enable_bridgepads"), 1}},
                               ScoreDb);
    if (!club) {
        return false;
    }
    // The calls that add names and events pass no club key, so the current club is set before the
    // first of them.
    gCurrentClubKey = *club;
    gClubFolder = QDir(gDataPath).filePath(QStringLiteral("twentyyears"));
    // The folder has to exist before the first wireless evening creates its scorer database.
    gWlDatabaseFolder = gClubFolder + QStringLiteral("/BridgePad/");
    QDir().mkpath(gWlDatabaseFolder);
    if (!addNames(names)) {
        return false;
    }
    ClubBuilder builder(names, *howell);
    const QDate first(2007, 1, 1);
    for (int i = 0; i < kPairsEvents; ++i) {
        if (!builder.evening(i, first.addDays(i))) {
            return false;
        }
    }
    for (int i = 0; i < kTeamsEvents; ++i) {
        // Whole-number division makes the gaps 3 and 4 days in turn: the offsets are 1, 4, 8 and
        // 11, which from a Monday are Tuesdays and Fridays.
        if (!builder.teams(i + 1, first.addDays(i * 7 / 2 + 1))) {
            return false;
        }
    }
    for (int s = 0; s < kMultiSections; ++s) {
        const QDate date = first.addDays(21 * s + 2);
        const auto section =
            DbInsert(QStringLiteral("tblMSections"),
                     {{QStringLiteral("Club_key"), *club},
                      {QStringLiteral("Section_Name"), QStringLiteral("Congress %1").arg(s)},
                      {QStringLiteral("Section_Date"), date.toString(Qt::ISODate)}},
                     ScoreDb);
        if (!section || !builder.section(*section, s, date)) {
            return false;
        }
    }
    // Guards the club's size: a movement that came out with other rounds or boards would change
    // this count, and the build is then refused before the commit.
    const auto lines = DbScalar(QStringLiteral("select count(*) from tblTravellers"));
    if (!lines || lines->toInt() != kLines) {
        std::fprintf(stderr, "The club has %d traveller lines, not %d.\n",
                     lines ? lines->toInt() : -1, kLines);
        return false;
    }
    // Compacted this month, so that a start-up on the club is not a month's first.
    return UpdateSystem({{QStringLiteral("Last_Club_key"), *club},
                         {QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}}) &&
           transaction.commit();
}
}  // namespace

// Takes numbers from 1: 1 is Adam, 60 is Yvonne and 61 is Adam again. Zero would give an index
// outside the list.
QString firstname(int n) {
    return QLatin1String(kFirstnames[size_t((n - 1) % int(kFirstnames.size()))]);
}

// Changes once in 60 names, the end part fastest and the start slowest: 1 to 60 are Ash, 61 is
// Ashby, 301 is Asha and 3001 is Brad. First name and surname together repeat after 60,000
// numbers.
QString surname(int n) {
    const int index = (n - 1) / int(kFirstnames.size());
    const int middles = int(kSurnameMiddles.size());
    const int ends = int(kSurnameEnds.size());
    return QLatin1String(kSurnameStarts[size_t(index / (middles * ends) % int(kSurnameStarts.size()))]) +
           QLatin1String(kSurnameMiddles[size_t(index / ends % middles)]) +
           QLatin1String(kSurnameEnds[size_t(index % ends)]);
}

bool build(int names) {
    QElapsedTimer timer;
    timer.start();
    const bool built = buildAll(names);
    // Printed for a failed build too; the event and line counts are the planned ones from the
    // constants.
    std::fprintf(stderr, "The club of twenty years (%d events, %d traveller lines, %d names) %s in "
                 "%.1f s.\n",
                 kEvents, kLines, names, built ? "built" : "failed", double(timer.elapsed()) / 1e3);
    return built;
}

// Version and number of names are part of the folder's name, so a club of another size or with
// changed contents never picks up this one.
QString cacheFolder(int names) {
    return QDir::temp().filePath(
        QStringLiteral("velloscribe-bench-twentyyears-%1-%2").arg(kVersion).arg(names));
}

QString builtScoreDatabase(int names) {
    const QString cache = cacheFolder(names);
    const DatabasePair built = DatabasePair::in(QDir(cache).filePath(QStringLiteral("xdb")));
    if (built.bothExist()) {
        return built.score;
    }
    // Built beside the cache and renamed into it whole, so that a failed build is never reused.
    const QString building = cache + QStringLiteral(".building");
    // Clears what an interrupted or failed build left, which would otherwise be built upon.
    QDir(building).removeRecursively();
    // Must come before the files are made and opened, so that they land in the building folder.
    SetFolderGlobals(building);
    AppError error;
    EnsureDatabaseFiles(&error);
    OpenScoreDatabase();
    OpenMoveDatabase();
    const bool made = build(names);
    // All three are closed before the rename, since some systems will not move a folder with open
    // files. The club key is reset because it belongs to the database just closed.
    CloseWlDatabase();
    CloseMoveDatabase();
    CloseScoreDatabase();
    gCurrentClubKey = 0;
    // The rename also fails when the cache folder already exists, for instance with just one of
    // its two databases in it. An empty path tells the caller that there is no club.
    if (!made || !QDir().rename(building, cache)) {
        return QString();
    }
    return built.score;
}

void installInto(const QString& dataPath, int names) {
    // Comes first because a build points the folder globals at its own folder; the next line then
    // sets them to the data path.
    const QString score = builtScoreDatabase(names);
    SetFolderGlobals(dataPath);
    AppError error;
    EnsureDatabaseFiles(&error);
    // Without a club the data path keeps the databases that were just ensured, and nothing is
    // copied over them.
    if (score.isEmpty()) {
        return;
    }
    const DatabasePair built = DatabasePair::in(QFileInfo(score).path());
    const DatabasePair live = DatabasePair::in(gDataFolder);
    // Both files are replaced as a pair, because the Howell evenings were defined with a key from
    // this movement database.
    CopyFileTo(built.score, live.score, true);
    CopyFileTo(built.movement, live.movement, true);
    // The name must stay the same as the Club_folder stored in the club's row.
    QDir().mkpath(QDir(dataPath).filePath(QStringLiteral("twentyyears")));
}
}  // namespace TwentyYearClub
