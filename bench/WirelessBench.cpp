// Wireless scoring on the club of twenty years (60,000 names in the register): the start of a
// session for a 15-table Mitchell on all three scorer families (files made and written, the
// servers not started), a changed movement sent to a live section, a section removed from its
// session, and the control panel's poll over three 15-table sections mid-evening, and over four 30-table
// sections scored on phones: each tick's CPU and wall time with the recalculations it makes,
// and its commits of the score database.
#include "BenchDatabase.h"
#include "BenchTimes.h"
#include "TwentyYearClub.h"
#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "events/EventHooks.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"
#include "platform/Settings.h"
#include "platform/UiScript.h"
#include "results/EventRecalculation.h"
#include "results/ResultsContext.h"
#include "wireless/PlayerNumbers.h"
#include "wireless/ReceivedResults.h"
#include "wireless/RoundData.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScrollPages.h"
#include "wireless/SessionFiles.h"
#include "wireless/WlRankings.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"
#include "wireless/frmBrowserPage.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {
constexpr int kNames = TwentyYearClub::kNames;
constexpr int kTables = 15;

struct World {
    QTemporaryDir dir;
    UiScript ui;
    // The club of twenty years, its scorers of the three families enabled, with the evening's
    // events added to it.
    World() {
        AppSettings::useFileForTesting(dir.filePath(QStringLiteral("settings.ini")));
        AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("SmartphoneFolder"),
                              dir.filePath(QStringLiteral("Nimbalink/")));
        TwentyYearClub::installInto(dir.path(), kNames);
        OpenScoreDatabase();
        OpenMoveDatabase();
        BuildConstantTables();
        gCurrentClubKey = GetSystemValue(QStringLiteral("Last_Club_key")).toLongLong();
        UpdateClub({{QStringLiteral("Club_scoring"), 1},
                    {QStringLiteral("Enable_bridgepads"), 1},
                    {QStringLiteral("Enable_bridgemates"), 1},
                    {QStringLiteral("Enable_smartphones"), 1}},
                   gCurrentClubKey);
        gClubFolder = dir.filePath(QStringLiteral("club"));
        gWlDatabaseFolder = gClubFolder + QStringLiteral("/BridgePad/");
        QDir().mkpath(gWlDatabaseFolder);
    }
    ~World() {
        CloseWlDatabase();
        CloseMoveDatabase();
        CloseScoreDatabase();
        AppSettings::useFileForTesting(QString());
    }
    // A Mitchell (15 tables, 8 rounds of 3 boards unless told), its movement taken as defined
    // unless told.
    qint64 mitchell(const QString& name, int rounds = 8, int boardsPerRound = 3,
                    bool movementDefined = true, int tables = kTables) {
        return DbInsert(QStringLiteral("tblEvent"),
                        {{QStringLiteral("Club_key"), gCurrentClubKey},
                         {QStringLiteral("Description"), name},
                         {QStringLiteral("Event_Date"), QStringLiteral("2026-12-08")},
                         {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                         {QStringLiteral("Winners"), QStringLiteral("Two")},
                         {QStringLiteral("Use_wireless"), 1},
                         {QStringLiteral("Movement_defined"), movementDefined ? 1 : 0},
                         {QStringLiteral("Movement_type"), QStringLiteral("Mitchell")},
                         {QStringLiteral("No_of_tables"), tables},
                         {QStringLiteral("No_of_rounds"), rounds},
                         {QStringLiteral("Boards_per_round"), boardsPerRound},
                         {QStringLiteral("No_of_boards"), rounds * boardsPerRound},
                         {QStringLiteral("Skip_ShareRelay"), QStringLiteral("Skip")},
                         {QStringLiteral("First_set_table"), 1},
                         {QStringLiteral("First_NS"), 1},
                         {QStringLiteral("First_EW"), 1}},
                        ScoreDb)
            .value_or(0);
    }
    // What Start does once the scorer has said Yes, up to starting the servers.
    QString start(qint64 event) {
        ClearWlEventIds(event);
        const QString suffix = AllocateWlDatabaseNo(event);
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            CreateWlDatabase(family, suffix);
        }
        OpenScorerFiles(suffix);
        AddWlClient();
        WriteWlSessionData(event, GetWlClientId(), false);
        CloseWlDatabase();
        return suffix;
    }
};

void BM_StartSession(benchmark::State& state) {
    World world;
    const qint64 event = world.mitchell(QStringLiteral("Tuesday Pairs"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.start(event));
    }
}

void BM_RewriteRoundData(benchmark::State& state) {
    World world;
    const qint64 event = world.mitchell(QStringLiteral("Tuesday Pairs"));
    OpenScorerFiles(world.start(event));
    const int section = GetWlSectionId(event);
    for (auto _ : state) {
        RewriteWlRoundData(event, GetWlClientId(), section, GetBpMaxRound(section));
    }
}

void BM_DeleteSection(benchmark::State& state) {
    World world;
    const qint64 first = world.mitchell(QStringLiteral("Tuesday Pairs"));
    const QString suffix = world.start(first);
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 second = world.mitchell(QStringLiteral("Parallel Pairs"));
        UpdateEvent({{QStringLiteral("Bridgepad_file_no"), GetWlFileNo(first)}}, second);
        OpenScorerFiles(suffix);
        WriteWlSessionData(second, GetWlClientId(), true);
        CloseWlDatabase();
        state.ResumeTiming();
        DeleteWlSection(second);
    }
}

// One poll's reading of results: 45 new rows, one per table, over three 15-table sections of
// one session, each row on its traveller line (played at its table in round 1).
void BM_ReadReceivedResults(benchmark::State& state) {
    World world;
    std::vector<qint64> events{world.mitchell(QStringLiteral("Tuesday Pairs"))};
    const QString suffix = world.start(events.front());
    OpenScorerFiles(suffix);
    for (const char* name : {"Parallel Pairs", "Third Pairs"}) {
        const qint64 event = world.mitchell(QLatin1String(name));
        UpdateEvent({{QStringLiteral("Bridgepad_file_no"), GetWlFileNo(events.front())}}, event);
        WriteWlSessionData(event, GetWlClientId(), true);
        events.push_back(event);
    }
    {
        DbTransaction transaction(ScoreDb);
        for (const qint64 event : events) {
            for (int board = 1; board <= 24; ++board) {
                for (int table = 1; table <= kTables; ++table) {
                    DbInsert(QStringLiteral("tblTravellers"),
                             {{QStringLiteral("Event_Key"), event},
                              {QStringLiteral("Board_no"), board},
                              {QStringLiteral("Table_no"), table},
                              {QStringLiteral("Round_no"), 1},
                              {QStringLiteral("Pair_NS"), table},
                              {QStringLiteral("Pair_EW"), table}},
                             ScoreDb);
                }
            }
        }
        transaction.commit();
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int board = round++ % 24 + 1;
        for (const qint64 event : events) {
            for (int table = 1; table <= kTables; ++table) {
                ExecuteCommand(QStringLiteral("insert into ReceivedData ([Section],[Table],Round,"
                                              "Board,PairNS,PairEW,[NS/EW],Contract,Result) "
                                              "values (?,?,1,?,?,?,'N','4S','=')"),
                               BridgepadDb, true,
                               {GetWlSectionId(event), table, board, table, table});
            }
        }
        state.ResumeTiming();
        for (const qint64 event : events) {
            int count = 0;
            ReadWlReceivedData(event, GetWlSectionId(event), false, count);
        }
        state.PauseTiming();
        // The sections share the file's IDs: each event has read up to its section's last row.
        for (const qint64 event : events) {
            const auto last = DbScalar(QStringLiteral("select max(ID) from ReceivedData where "
                                                      "[Section]=?"),
                                       BridgepadDb, {GetWlSectionId(event)});
            if (!last || last->toLongLong() != GetWlLastReadId(BridgepadDb, event)) {
                state.SkipWithError("not every new row was read");
            }
        }
        state.ResumeTiming();
    }
}

// The sections of the evening: full Mitchells, every E/W pair meeting every N/S pair, their
// results sent from one family's scorer file.
struct PanelSize {
    int sections = 3;
    int tables = kTables;
    int boardsPerRound = 2;
    int resultsSlot = BridgepadDb;
};
// Three 15-table sections of two boards a round.
constexpr PanelSize kThreeSections{};
// A large club on phones: four 30-table sections of a board a round, sent to the table server's
// file.
constexpr PanelSize kPhoneSections{4, 30, 1, SmartphoneDb};
// The rounds played before the measuring starts: by then every board in play has been scored at
// more than one table, so the sections can be ranked.
constexpr int kRoundsBefore = 3;
// Ticks measured in one evening, a board each: ten more boards of thirty, short of the last
// round.
constexpr int kTicks = 10;
// What one tick may cost at most: its CPU time with the recalculations it makes, and the times
// it writes the score database to the disk.
constexpr double kTickCpuGoalMs = 50;
constexpr int kTickCommitsGoal = 3;
// The seats of the three sections, each with a number entered at its table.
constexpr int kPlayerSeats = kThreeSections.sections * kTables * 4;

// Counts the commits of the files open in the slots, each one a write that reaches the disk.
class CommitCounter {
public:
    explicit CommitCounter(std::vector<int> watched) : m_slots(std::move(watched)) {
        for (int slot : m_slots) {
            sqlite3_commit_hook(handle(slot), &CommitCounter::onCommit, this);
        }
    }
    ~CommitCounter() {
        for (int slot : m_slots) {
            sqlite3_commit_hook(handle(slot), nullptr, nullptr);
        }
    }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    int take() { return std::exchange(m_commits, 0); }

private:
    static int onCommit(void* self) {
        ++static_cast<CommitCounter*>(self)->m_commits;
        return 0;  // the commit goes ahead
    }
    static sqlite3* handle(int slot) {
        const QVariant handle = Db::connection(slot).driver()->handle();
        return *static_cast<sqlite3* const*>(handle.constData());
    }
    std::vector<int> m_slots;
    int m_commits = 0;
};

const std::vector<int> kScorerSlots{BridgepadDb, BridgemateDb, SmartphoneDb};

// Every measured tick's own figures, for their least, median and most.
struct TickFigures {
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
    std::vector<int> commits;
    std::vector<int> scorerCommits;
};

// The ticks that take results, and those that take player numbers.
TickFigures& tickFigures() {
    static TickFigures figures;
    return figures;
}

TickFigures& phoneTickFigures() {
    static TickFigures figures;
    return figures;
}

TickFigures& playerTickFigures() {
    static TickFigures figures;
    return figures;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Where a table sends the result of one board.
struct TravellerLine {
    int table;
    int round;
    int board;
    int ns;
    int ew;
};

// Mitchells of one session on the three families' files (three of 15 tables unless told), their
// movements defined and pairs named, and the control panel open over them with reading, device
// ranking and scrolling on, as the scorer leaves it early in the evening. The bench ticks it
// itself.
class EveningPanel {
public:
    explicit EveningPanel(PanelSize size = kThreeSections) : m_size(size) {
        events.push_back(definedMitchell(QStringLiteral("Pairs A")));
        OpenScorerFiles(world.start(events.front()));
        for (int section = 1; section < m_size.sections; ++section) {
            const qint64 event =
                definedMitchell(QStringLiteral("Pairs %1").arg(QLatin1Char(char('A' + section))));
            UpdateEvent({{QStringLiteral("Bridgepad_file_no"), GetWlFileNo(events.front())}},
                        event);
            WriteWlSessionData(event, GetWlClientId(), true);
            events.push_back(event);
        }
        CloseWlDatabase();
        for (const qint64 event : events) {
            lines.push_back(linesByTable(event));
        }
        gCurrentEventKey = events.front();
        panel = new frmBPControlPanel;
        panel->timRetrieve.stop();
        for (int i = 0; i < panel->SectionCount(); ++i) {
            panel->sections[size_t(i)].optRankON->click();
            panel->sections[size_t(i)].optScrollON->click();
        }
        panel->timRetrieveTimer();
    }
    ~EveningPanel() {
        delete frmBrowserPage::Loaded();
        delete panel;
        gCurrentEventKey = 0;
    }
    EveningPanel(const EveningPanel&) = delete;
    EveningPanel& operator=(const EveningPanel&) = delete;

    bool ready() const { return panel->SectionCount() == m_size.sections; }

    // The first rounds of the evening, each board's results taken by a tick of their own.
    void playFirstRounds() {
        for (int board = 0; board < kRoundsBefore * m_size.boardsPerRound; ++board) {
            sendNextResults();
            panel->timRetrieveTimer();
        }
    }

    // Every table of every section sends its next board's result, 4S= by North: a row a table.
    void sendNextResults() {
        DbTransaction transaction(m_size.resultsSlot);
        for (size_t s = 0; s < events.size(); ++s) {
            const int sectionId = GetWlSectionId(events[s]);
            for (const std::vector<TravellerLine>& table : lines[s]) {
                const TravellerLine& line = table[size_t(sent) % table.size()];
                ExecuteCommand(
                    QStringLiteral("insert into ReceivedData ([Section],[Table],Round,"
                                   "Board,PairNS,PairEW,Declarer,[NS/EW],Contract,"
                                   "Result) values (?,?,?,?,?,?,?,'N','4S','=')"),
                    m_size.resultsSlot, true,
                    {sectionId, line.table, line.round, line.board, line.ns, line.ew, line.ns});
            }
        }
        transaction.commit();
        ++sent;
    }

    // Every seat of every section has a number entered, each a player of the register, and
    // the events' pairs are unnamed: 180 numbers for a tick to take.
    void enterPlayerNumbers() {
        {
            DbTransaction transaction(ScoreDb);
            for (const qint64 event : events) {
                ExecuteCommand(QStringLiteral("update tblPlayers set First1='', Sur1='', "
                                              "First2='', Sur2='' where Event_Key=?"),
                               ScoreDb, true, {event});
            }
            transaction.commit();
        }
        DbTransaction transaction(BridgepadDb);
        int seat = 0;
        for (const qint64 event : events) {
            for (int table = 1; table <= kTables; ++table) {
                for (const char* direction : {"N", "S", "E", "W"}) {
                    const int number = (entered * kPlayerSeats + seat++) % kNames + 1;
                    ExecuteCommand(QStringLiteral("update PlayerNumbers set [Number]=?, "
                                                  "Processed=0 where [Section]=? and [Table]=? "
                                                  "and [Direction]=?"),
                                   BridgepadDb, true,
                                   {QString::number(number), GetWlSectionId(event), table,
                                    QLatin1String(direction)});
                }
            }
        }
        transaction.commit();
        ++entered;
    }

    // True when every pair of every section has both its players named.
    bool allNamed() const {
        for (const qint64 event : events) {
            const auto unnamed = DbScalar(QStringLiteral("select count(*) from tblPlayers where "
                                                         "Event_Key=? and (First1='' or "
                                                         "First2='')"),
                                          ScoreDb, {event});
            if (!unnamed || unnamed->toInt() != 0) {
                return false;
            }
        }
        return true;
    }

    bool rankable() const {
        for (const qint64 event : events) {
            if (!RecalculateWlEvent(event)) {
                return false;
            }
        }
        return true;
    }

    // True when every section has read up to its last row.
    bool allRead() const {
        for (const qint64 event : events) {
            const auto last =
                DbScalar(QStringLiteral("select max(ID) from ReceivedData where [Section]=?"),
                         m_size.resultsSlot, {GetWlSectionId(event)});
            if (!last || last->toLongLong() != GetWlLastReadId(m_size.resultsSlot, event)) {
                return false;
            }
        }
        return true;
    }

    World world;
    std::vector<qint64> events;
    frmBPControlPanel* panel = nullptr;

private:
    qint64 definedMitchell(const QString& name) {
        const int rounds = m_size.tables;
        const qint64 event = world.mitchell(name, rounds, m_size.boardsPerRound,
                                            /*movementDefined=*/false, m_size.tables);
        MovementRequest request;
        request.eventKey = event;
        request.kind = kMitchell;
        request.tables = m_size.tables;
        request.rounds = rounds;
        request.boardsPerRound = m_size.boardsPerRound;
        request.boards = rounds * m_size.boardsPerRound;
        PairsDefinition definition;
        definition.array = GetMovement(request);
        definition.columns.kind = kMitchell;
        definition.columns.tables = m_size.tables;
        definition.columns.rounds = rounds;
        definition.columns.boardsPerRound = m_size.boardsPerRound;
        definition.columns.boards = rounds * m_size.boardsPerRound;
        definition.columns.winners = QStringLiteral("Two");
        DefinePairsMovement(event, definition);
        ExecuteCommand(QStringLiteral("update tblPlayers set First1='North'||Pair_Number, "
                                      "Sur1='Player', First2='South'||Pair_Number, "
                                      "Sur2='Player' where Event_Key=?"),
                       ScoreDb, true, {event});
        return event;
    }

    // The event's traveller lines, table by table, in the order the boards are played.
    std::vector<std::vector<TravellerLine>> linesByTable(qint64 event) const {
        std::vector<std::vector<TravellerLine>> tables(size_t(m_size.tables));
        auto query = DbSelect(QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, "
                                             "Pair_EW from tblTravellers where Event_Key=? "
                                             "order by Round_no, Board_no"),
                              ScoreDb, {event});
        while (query && query->next()) {
            const TravellerLine line{query->value(0).toInt(), query->value(1).toInt(),
                                     query->value(2).toInt(), query->value(3).toInt(),
                                     query->value(4).toInt()};
            if (line.table >= 1 && line.table <= m_size.tables) {
                tables[size_t(line.table - 1)].push_back(line);
            }
        }
        return tables;
    }

    PanelSize m_size;
    std::vector<std::vector<std::vector<TravellerLine>>> lines;
    int sent = 0;
    int entered = 0;
};

// Times one tick of the panel, called with the timing paused and leaving it paused: its CPU
// and wall time and the commits it makes of the score database and of the scorer files.
void measureTick(benchmark::State& state, EveningPanel& evening, TickFigures& figures) {
    CommitCounter commits({ScoreDb});
    CommitCounter scorerCommits(kScorerSlots);
    QElapsedTimer wall;
    const double cpuBefore = threadCpuMs();
    wall.start();
    state.ResumeTiming();
    evening.panel->timRetrieveTimer();
    state.PauseTiming();
    figures.cpuMs.push_back(threadCpuMs() - cpuBefore);
    figures.wallMs.push_back(double(wall.nsecsElapsed()) / 1e6);
    figures.commits.push_back(commits.take());
    figures.scorerCommits.push_back(scorerCommits.take());
}

// One tick of the poll as the evening goes on: each of the 45 tables has sent a result, which
// the tick stores, then shows the progress, recalculates, sends the device rankings and writes
// the scrolling pages.
void BM_PanelTick(benchmark::State& state) {
    EveningPanel evening;
    evening.playFirstRounds();
    if (!evening.ready() || !evening.rankable()) {
        state.SkipWithError("the sections cannot be ranked yet");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        evening.sendNextResults();
        measureTick(state, evening, tickFigures());
        if (!evening.allRead() || gWlRankingDirty) {
            state.SkipWithError("the tick did not take every new row into the ranking");
        }
        state.ResumeTiming();
    }
}

// One tick of the poll on a large club's night on phones: each of the 120 tables of four
// 30-table sections has had a result stored by the table server, which the tick takes.
void BM_PanelTickPhones(benchmark::State& state) {
    EveningPanel evening(kPhoneSections);
    evening.playFirstRounds();
    if (!evening.ready() || !evening.rankable()) {
        state.SkipWithError("the sections cannot be ranked yet");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        evening.sendNextResults();
        measureTick(state, evening, phoneTickFigures());
        if (!evening.allRead() || gWlRankingDirty) {
            state.SkipWithError("the tick did not take every new row into the ranking");
        }
        state.ResumeTiming();
    }
}

// One tick of the poll after every seat of the three sections has had its player number
// entered: 180 numbers, whose players the tick names in the events' pairs, copies to the other
// families' files and marks read.
void BM_PanelPlayerNumbersTick(benchmark::State& state) {
    EveningPanel evening;
    if (!evening.ready()) {
        state.SkipWithError("the sections are not in the panel");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        evening.enterPlayerNumbers();
        measureTick(state, evening, playerTickFigures());
        if (!evening.allNamed() ||
            GetWlPlNotProcessedCount(BridgepadDb, GetWlSectionId(evening.events.back())) != 0) {
            state.SkipWithError("the tick did not name every player");
        }
        state.ResumeTiming();
    }
}

// A tick when no table has sent anything since the last one.
void BM_PanelIdleTick(benchmark::State& state) {
    EveningPanel evening;
    evening.playFirstRounds();
    if (!evening.ready() || !evening.allRead() || gWlRankingDirty) {
        state.SkipWithError("the panel did not take the first results");
        return;
    }
    for (auto _ : state) {
        evening.panel->timRetrieveTimer();
    }
    if (gWlRankingDirty) {
        state.SkipWithError("an idle tick asked for the ranking again");
    }
}

// The quiet recalculation of the three sections, once each, as a tick with new results does it
// for the device rankings and again for the scrolling pages.
void BM_QuietRecalculation(benchmark::State& state) {
    EveningPanel evening;
    evening.playFirstRounds();
    for (auto _ : state) {
        for (const qint64 event : evening.events) {
            if (!RecalculateWlEvent(event)) {
                state.SkipWithError("a section could not be calculated");
            }
        }
    }
}

// The ranking of one section's 30 pairs sent to the devices, as a tick sends it: the section's
// status and its rows written under the smartphone server's lock.
void BM_DeviceRankings(benchmark::State& state) {
    EveningPanel evening;
    evening.playFirstRounds();
    const qint64 event = evening.events.front();
    const int sectionId = GetWlSectionId(event);
    if (!RecalculateWlEvent(event) || gPairResults.size() != size_t(2 * kTables)) {
        state.SkipWithError("the section was not ranked");
        return;
    }
    for (auto _ : state) {
        if (!LoadWlResults(event, sectionId, SmartphoneDb)) {
            state.SkipWithError("the ranking rows were not written");
        }
    }
}

// The device ranking of one section switched on, as its ranking switches do it.
void BM_RankingSwitch(benchmark::State& state) {
    EveningPanel evening;
    const int sectionId = GetWlSectionId(evening.events.front());
    for (auto _ : state) {
        SetBM2Ranking(sectionId, -1);
    }
}

// The scrolling pages of the three sections, each recalculated and its page written.
void BM_ScrollingPages(benchmark::State& state) {
    EveningPanel evening;
    evening.playFirstRounds();
    for (auto _ : state) {
        MakeScrollingResults(evening.events);
    }
    if (!QFile::exists(ScrollPagePath(kThreeSections.sections))) {
        state.SkipWithError("the pages were not written");
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The measured ticks one by one, the recalculations they make included.
void printTickGoals(const TickFigures& t, const char* what) {
    if (t.cpuMs.empty()) {
        return;
    }
    std::printf(
        "Panel tick, %s, %zu ticks: CPU %.1f / %.1f / %.1f ms (goal < %.0f ms), "
        "wall %.1f / %.1f / %.1f ms (goal < %.0f ms), min / median / max\n",
        what, t.cpuMs.size(), BenchMin(t.cpuMs), median(t.cpuMs), BenchMax(t.cpuMs), kTickCpuGoalMs,
        BenchMin(t.wallMs), median(t.wallMs), BenchMax(t.wallMs), kTickCpuGoalMs);
    std::printf(
        "  commits per tick: score database %d at most (goal <= %d), scorer files %d at "
        "most\n",
        *std::max_element(t.commits.begin(), t.commits.end()), kTickCommitsGoal,
        *std::max_element(t.scorerCommits.begin(), t.scorerCommits.end()));
}

void printGoals(const BenchTimes& times) {
    const struct {
        const char* name;
        const char* what;
        const char* goal;
    } goals[] = {{"BM_StartSession", "Start, 15-table Mitchell, 3 families", "< 1000 ms"},
                 {"BM_RewriteRoundData", "RewriteWlRoundData, 15 tables, 3 families", "< 50 ms"},
                 {"BM_DeleteSection", "DeleteWlSection, 15 tables, 3 families", "< 50 ms"},
                 {"BM_ReadReceivedResults", "ReadWlReceivedData, 45 rows, 3 sections", "< 100 ms"},
                 {"BM_PanelIdleTick", "Panel tick, nothing new", "< 20 ms"},
                 {"BM_QuietRecalculation", "Quiet recalculation of 3 sections", "none"},
                 {"BM_DeviceRankings", "LoadWlResults, 30 pairs", "< 10 ms"},
                 {"BM_RankingSwitch", "SetBM2Ranking, one section", "< 10 ms"},
                 {"BM_ScrollingPages", "MakeScrollingResults, 3 sections", "none"}};
    std::printf("\nWall and CPU ms min / median / max:\n");
    for (const auto& goal : goals) {
        PrintGoalLine(times, goal.name, goal.what, goal.goal);
    }
    printTickGoals(tickFigures(), "45 new rows over three sections, with its recalculations");
    printTickGoals(playerTickFigures(), "180 player numbers over three sections");
    printTickGoals(phoneTickFigures(),
                   "120 new rows from the table server over four 30-table sections");
    // The recalculation's share is left out of the pages' goal.
    const auto pages = times.byName.find("BM_ScrollingPages");
    const auto recalculation = times.byName.find("BM_QuietRecalculation");
    if (pages != times.byName.end() && recalculation != times.byName.end()) {
        std::printf("Scrolling pages less their three recalculations: %.1f ms (goal < 30 ms)\n",
                    pages->second.real - recalculation->second.real);
    }
}
}  // namespace

BENCHMARK(BM_StartSession)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_RewriteRoundData)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_DeleteSection)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_ReadReceivedResults)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_PanelTick)->Iterations(kTicks)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelTickPhones)->Iterations(kTicks)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelPlayerNumbersTick)
    ->Iterations(kTicks)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelIdleTick)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_QuietRecalculation)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_DeviceRankings)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_RankingSwitch)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_ScrollingPages)->Apply(MinMedianMaxMs<7>);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(printGoals);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
