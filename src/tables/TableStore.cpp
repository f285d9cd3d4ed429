/*
 * Keeps the tables' results, codes and player numbers in SQLite files, and works out from them
 * what a table may see and enter. A result passes from submitResult through a queue to
 * writeQueued, which stores a whole batch in one transaction, calling submit to judge each entry
 * and writeResult to write its rows. The public readers and writers take m_mutex, while the
 * helpers beneath them expect it to be held already. File writes to the scorer file also take the
 * lock file, after the mutex and before the transaction. open must succeed first, and ensureCodes
 * must run before a table's code can be matched.
 */
#include "tables/TableStore.h"

#include "game/ContractScoring.h"
#include "platform/ProcessLock.h"
#include "tables/ConstantTimeCompare.h"
#include "tables/RandomCode.h"
#include "tables/TableProgress.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

namespace {
// The pause between two tries for the lock, so that waiting for another holder does not spin.
constexpr auto kLockRetry = std::chrono::milliseconds(20);
// A table's code, carried by its QR and guessed only at the rate the server allows.
constexpr int kCodeLength = 6;
constexpr int kMostTricks = 13;
// The directions setPlayers accepts as keys; anything else is refused before the file is touched.
const QStringList kSeats = {QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("E"),
                            QStringLiteral("W")};

// Holds the lock file for the length of a scope. Taking it can fail, so held() must be asked
// before anything is written. It is declared ahead of the SqliteTransaction in each function that
// uses both, so it is destroyed after it and the lock outlasts the transaction.
class ServerFileLock {
public:
    ServerFileLock(const QString& path, std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        // Tries at least once, even with a wait of zero, and measures on the steady clock so that
        // a change of the computer's time neither shortens nor prolongs the wait. The last sleep
        // may run slightly past the limit.
        while ((m_handle = LockFileExclusive(path, nullptr)) < 0 &&
               std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~ServerFileLock() { UnlockFile(m_handle); }
    bool held() const { return m_handle >= 0; }

private:
    int m_handle = -1;
};

// Tricks against the contract's target of level plus six: at level 4, 10 tricks give "=", 11 give
// "+1" and 9 give "-1". The minus sign comes from the number itself, so only the plus is added.
QString relativeResult(int tricks, int level) {
    const int over = tricks - level - 6;
    return over == 0 ? QStringLiteral("=")
                     : (over > 0 ? QStringLiteral("+") : QString()) + QString::number(over);
}

bool isOneOf(const QString& value, std::initializer_list<const char*> allowed) {
    for (const char* one : allowed) {
        if (value == QLatin1String(one)) {
            return true;
        }
    }
    return false;
}

// Reads by position, in the order of kResultColumns: a column added or moved there must be moved
// here too. The false is the open flag, which no column holds and tableState works out later; the
// table number comes last.
StoredResult storedFrom(const SqliteRow& row) {
    return {int(row.integer(0)),
            int(row.integer(1)),
            int(row.integer(2)),
            int(row.integer(3)),
            row.text(4),
            row.text(5),
            row.text(6),
            row.text(7),
            int(row.integer(8)),
            int(row.integer(9)),
            false,
            int(row.integer(10))};
}

// The tables' codes as the state file holds them, into codes; false when they cannot be read.
bool readCodes(SqliteFile& state, std::map<std::pair<int, int>, QString>& codes) {
    // Adds to the map given, replacing the code of a place already in it.
    return state.run(QStringLiteral("select Section, TableNo, Code from TableCodes"), {},
                     [&](const SqliteRow& row) {
                         codes[{int(row.integer(0)), int(row.integer(1))}] = row.text(2);
                     });
}

// The director may write a board ahead of its round: that moves no table on.
const QString kNotByDirector = QStringLiteral(
    "not exists (select 1 from TableServerDirectorBoards d where d.Section = r.Section and "
    "d.Board = r.Board and d.PairNS = r.PairNS and d.PairEW = r.PairEW)");

// The order is the one storedFrom reads by index, with TableNo as column 10.
const QString kResultColumns = QStringLiteral(
    "Round, Board, PairNS, PairEW, Contract, Declarer, Result, Lead, NsScore, EwScore, TableNo");
}  // namespace

QString TableStateFile(const QString& scorerFile) {
    return scorerFile + QStringLiteral(".tables");
}

// With no state file, or one that does not open, the map comes back empty and no error is
// reported.
std::map<std::pair<int, int>, QString> ReadTableCodes(const QString& scorerFile) {
    std::map<std::pair<int, int>, QString> codes;
    SqliteFile state;
    if (QFile::exists(TableStateFile(scorerFile)) && state.open(TableStateFile(scorerFile))) {
        readCodes(state, codes);
    }
    return codes;
}

// Checks what a table typed and turns it into the texts and scores that are stored. On refusal it
// returns nullopt and puts the reason in why; on success why is left as it was.
std::optional<ScoredEntry> ScoreEntry(const ResultEntry& entry, bool leadAsked, QString& why) {
    ScoredEntry scored;
    // Level 0 stands for a passed-out board: strain, doubling, declarer, tricks and lead are then
    // not looked at, and the stored declarer, result and lead stay empty.
    const bool passed = entry.level == 0;
    if (passed) {
        scored.contract = QStringLiteral("PASS");
    } else {
        if (entry.level < 1 || entry.level > 7 ||
            !isOneOf(entry.strain, {"C", "D", "H", "S", "NT"}) ||
            !isOneOf(entry.doubling, {"", "x", "xx"})) {
            why = QStringLiteral("no contract of the game");
            return std::nullopt;
        }
        if (!isOneOf(entry.declarer, {"N", "E", "S", "W"})) {
            why = QStringLiteral("no declarer N, S, E or W");
            return std::nullopt;
        }
        // Both ends are allowed: 0 tricks and 13 tricks are real results.
        if (entry.tricks < 0 || entry.tricks > kMostTricks) {
            why = QStringLiteral("more tricks than a hand holds");
            return std::nullopt;
        }
        // Level 3, strain NT and doubling x make "3NTx"; with 8 tricks the result beside it is
        // "-1".
        scored.contract = QString::number(entry.level) + entry.strain + entry.doubling;
        scored.result = relativeResult(entry.tricks, entry.level);
        scored.declarer = entry.declarer;
        scored.lead = ReceivedLeadCard(entry.lead);
        // A lead may be missing where the section does not ask for it, but one that was sent must
        // read as a card even then.
        if ((leadAsked || !entry.lead.isEmpty()) && scored.lead.isEmpty()) {
            why = QStringLiteral("no opening lead of one card");
            return std::nullopt;
        }
    }
    // The very parse the program's poll makes of the row, so that what the table is shown is
    // what the traveller will hold.
    QString contract = ConvertWlContract(scored.contract, QString());
    // The parser is given copies, so scored keeps the texts built above and takes only the two
    // scores from it.
    QString result = scored.result;
    QString declarer = scored.declarer;
    QString average;
    int tricks = 0;
    bool notPlayed = false;
    // A text that parses as a board not played or as an average is refused too, since an entry
    // here is a contract or a pass.
    if (!ParseContractResult(contract, result, declarer, tricks, entry.board, scored.nsScore,
                             scored.ewScore, average, notPlayed) ||
        notPlayed || !average.isEmpty()) {
        why = QStringLiteral("the contract or the result cannot be read");
        return std::nullopt;
    }
    return scored;
}

// Prepares both files and may be run again on the same ones, as each table and index is made only
// if it does not exist. On false, why holds the reason.
bool TableStore::open(const QString& scorerFile, const QString& lockFile, QString& why) {
    std::lock_guard guard(m_mutex);
    m_lockFile = lockFile;
    m_stateFile = TableStateFile(scorerFile);
    // Made empty, with access for its owner alone, before ensureCodes writes any code into it.
    // SQLite accepts an empty file as a new database.
    if (!QFile::exists(m_stateFile)) {
        QFile made(m_stateFile);
        if (!made.open(QIODevice::WriteOnly) ||
            !made.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
            why = QStringLiteral("the state file cannot be made beside the scorer file");
            return false;
        }
    }
    // Counting ReceivedData proves that the file is a readable database with the table results are
    // delivered to, before any lock is taken or table made.
    if (!m_file.open(scorerFile) ||
        !m_file.run(QStringLiteral("select count(*) from ReceivedData"))) {
        why = m_file.error();
        return false;
    }
    // The results the server acknowledged, with their submission ids, live in the scorer file
    // itself, beside the rows they stand for: a commit then syncs one file, where a transaction
    // across two files costs a journal for each and a super-journal over both.
    ServerFileLock lock(m_lockFile, m_lockWait);
    if (!lock.held()) {
        why = QStringLiteral("the scorer file is busy");
        return false;
    }
    SqliteTransaction transaction(m_file);
    // The chain stops at the first statement that fails, so the commit is reached only when every
    // table and index is there. The uniqueness over section, board and pairs allows one current
    // result for each meeting of two pairs on a board, which submit relies on when it looks for an
    // earlier one.
    const bool ready =
        transaction.begun() &&
        m_file.run(QStringLiteral(
            "create table if not exists TableServerResults (SubmissionId TEXT NOT NULL UNIQUE, "
            "Section INTEGER NOT NULL, TableNo INTEGER NOT NULL, Round INTEGER NOT NULL, "
            "Board INTEGER NOT NULL, PairNS INTEGER NOT NULL, PairEW INTEGER NOT NULL, "
            "Contract TEXT NOT NULL, Declarer TEXT NOT NULL, Result TEXT NOT NULL, "
            "Lead TEXT NOT NULL, NsScore INTEGER NOT NULL, EwScore INTEGER NOT NULL, "
            "ReceivedId INTEGER NOT NULL, UNIQUE (Section, Board, PairNS, PairEW))")) &&
        // A correction's submission id, so that a correction sent again is not made twice.
        m_file.run(QStringLiteral(
            "create table if not exists TableServerCorrections (SubmissionId TEXT PRIMARY KEY, "
            "Section INTEGER NOT NULL, TableNo INTEGER NOT NULL, Board INTEGER NOT NULL, "
            "PairNS INTEGER NOT NULL, PairEW INTEGER NOT NULL)")) &&
        // The boards the director wrote: only the director corrects them.
        m_file.run(QStringLiteral(
            "create table if not exists TableServerDirectorBoards (Section INTEGER NOT NULL, "
            "Board INTEGER NOT NULL, PairNS INTEGER NOT NULL, PairEW INTEGER NOT NULL, "
            "PRIMARY KEY (Section, Board, PairNS, PairEW))")) &&
        // Whether a round is over is asked for every result sent.
        m_file.run(QStringLiteral("create index if not exists TableServerResultsByTable on "
                                  "TableServerResults (Section, TableNo, Round)")) &&
        m_file.run(QStringLiteral("create index if not exists TableServerResultsByRound on "
                                  "TableServerResults (Section, Round)")) &&
        transaction.commit();
    if (!ready) {
        why = m_file.error();
    }
    return ready;
}

// The codes are written once, when a table first needs one, into the owner-only state file: a
// file of its own so that no reader of the scorer file learns them, and never in a result's
// commit.
bool TableStore::ensureCodes() {
    std::lock_guard guard(m_mutex);
    std::vector<std::pair<int, int>> tables;
    if (!m_file.run(QStringLiteral("select [Section], [Table] from [Tables]"), {},
                    [&](const SqliteRow& row) {
                        tables.emplace_back(int(row.integer(0)), int(row.integer(1)));
                    })) {
        return false;
    }
    SqliteFile state;
    std::map<std::pair<int, int>, QString> codes;
    if (!state.open(m_stateFile) ||
        !state.run(QStringLiteral(
            "create table if not exists TableCodes (Section INTEGER NOT NULL, "
            "TableNo INTEGER NOT NULL, Code TEXT NOT NULL, PRIMARY KEY (Section, TableNo))")) ||
        !readCodes(state, codes)) {
        return false;
    }
    // New codes go in together or not at all. A table that already has one keeps it, so a restart
    // does not change the codes in use.
    SqliteTransaction transaction(state);
    for (const auto& place : tables) {
        if (codes.count(place) == 0) {
            codes[place] = RandomCode(kCodeLength);
            if (!state.run(QStringLiteral("insert into TableCodes (Section, TableNo, Code) "
                                          "values (?, ?, ?)"),
                           {place.first, place.second, codes[place]})) {
                return false;
            }
        }
    }
    // Committed before m_codes is touched: a code is accepted only once it is in the file, and
    // after a failure the codes held earlier stay in force.
    if (!transaction.commit()) {
        return false;
    }
    std::map<std::pair<int, int>, QByteArray> kept;
    // Kept as UTF-8 bytes, the form in which codeMatches compares them.
    for (const auto& [place, code] : codes) {
        kept[place] = code.toUtf8();
    }
    // The new map is built beforehand, so this lock is held just for the swap.
    std::lock_guard codesGuard(m_codesMutex);
    m_codes = std::move(kept);
    return true;
}

// Takes m_codesMutex and not m_mutex, so checking a code does not wait for a batch being written
// to the file.
bool TableStore::codeMatches(int section, int table, const QString& code) {
    std::lock_guard guard(m_codesMutex);
    const auto stored = m_codes.find({section, table});
    return SameSecretBytes(stored == m_codes.end() ? QByteArray() : stored->second, code.toUtf8());
}

// Refreshes on each call, with m_mutex held by the caller. Helpers that read m_layout directly
// rely on a call to this earlier in the same operation.
const ScorerFileLayout& TableStore::layout() {
    // A layout that cannot be read again stays as last read: the tables go on with what they
    // were given rather than losing their section in the middle of a round.
    m_layout.refresh(m_file);
    return m_layout;
}

std::vector<SectionInfo> TableStore::sections() {
    std::lock_guard guard(m_mutex);
    return layout().sections();
}

// The condition becomes part of the SQL text, so it must be fixed text with a question mark for
// each value; anything received goes into values, which are bound. The caller holds m_mutex.
std::vector<StoredResult> TableStore::results(const QString& where,
                                              const std::vector<QVariant>& values) {
    std::vector<StoredResult> found;
    m_file.run(QStringLiteral("select ") + kResultColumns +
                   QStringLiteral(" from TableServerResults where ") + where +
                   QStringLiteral(" order by Round, Board"),
               values, [&](const SqliteRow& row) { found.push_back(storedFrom(row)); });
    return found;
}

std::vector<StoredResult> TableStore::pairResults(int sectionId, int pair) {
    std::lock_guard guard(m_mutex);
    // The number is looked for on both sides, because a pair may sit North-South in one round and
    // East-West in another.
    return results(QStringLiteral("Section = ? and (PairNS = ? or PairEW = ?)"),
                   {sectionId, pair, pair});
}

std::vector<StoredResult> TableStore::boardResults(int sectionId, int board) {
    std::lock_guard guard(m_mutex);
    return results(QStringLiteral("Section = ? and Board = ?"), {sectionId, board});
}

// How far the whole section has come. It takes no lock and reads the layout as last refreshed, so
// it belongs inside play.
RoomProgress TableStore::roomProgress(int sectionId) {
    RoomProgress room;
    room.lastRound = m_layout.lastRound(sectionId);
    // Boards the director wrote are left out, so one entered ahead of its round does not make the
    // room look further on; 0 means nothing is entered yet.
    room.entered = int(m_file.number(QStringLiteral("select coalesce(max(Round), 0) from "
                                                    "TableServerResults r where Section = ? and ") +
                                         kNotByDirector,
                                     {sectionId}));
    // This count does include the director's boards, since they too need no more play. If the
    // round has 24 boards to enter over all tables, 23 rows leave it incomplete and 24 complete
    // it.
    room.enteredComplete =
        room.entered > 0 &&
        m_file.number(QStringLiteral("select count(*) from TableServerResults where Section = ? "
                                     "and Round = ?"),
                      {sectionId, room.entered}) >= m_layout.boardsInRound(sectionId, room.entered);
    return room;
}

// Gives up to two moves for each round of the table, North-South first, for both pairs that sat
// there.
std::vector<PairMove> TableStore::movesOf(const TableState& state) {
    std::vector<PairMove> moves;
    for (const RoundSeat& seat : state.rounds) {
        for (const auto& [pair, northSouth] :
             {std::pair(seat.ns, true), std::pair(seat.ew, false)}) {
            // A pair number of 0 or below marks a side with nobody sitting, which has nowhere to
            // go.
            if (pair <= 0) {
                continue;
            }
            // Starts as the move of a pair that is finished, with round 0; it changes only if the
            // layout finds a later seat for the pair.
            PairMove move{seat.round, pair, northSouth, 0, {}};
            if (const auto next = m_layout.nextSeat(state.section.id, pair, northSouth,
                                                    state.section.twoWinners, seat.round)) {
                move.round = next->seat.round;
                move.to = *next;
            }
            moves.push_back(move);
        }
    }
    return moves;
}

// The state without open flags and seats, which tableState adds. The caller must hold m_mutex. An
// unknown section, or a table outside 1 to the section's count, gives nullopt.
std::optional<TableState> TableStore::play(int sectionId, int table) {
    TableState state;
    const auto info = layout().section(sectionId);
    if (!info || table < 1 || table > info->tables) {
        return std::nullopt;
    }
    state.section = *info;
    state.table = table;
    state.rounds = m_layout.tableRounds(sectionId, table);
    // The whole section is read once and used twice: filtered for this table's own results, and in
    // full to find the boards that everyone concerned has played.
    const std::vector<StoredResult> section = results(QStringLiteral("Section = ?"), {sectionId});
    std::copy_if(section.begin(), section.end(), std::back_inserter(state.results),
                 [&](const StoredResult& result) { return result.table == table; });
    // Each step reads what the ones before it filled in: the position needs rounds and results,
    // and the visible boards are worked out from the state with its position set.
    state.at = RoundsOfTable(state.rounds, state.results, roomProgress(sectionId));
    state.visible = BoardsAllHavePlayed(PairsMayBeAtTable(state), section, info->twoWinners);
    state.moves = movesOf(state);
    return state;
}

// The locked way in to play for callers outside; submit calls play itself, because writeQueued
// already holds the mutex.
std::optional<TableState> TableStore::tablePlay(int sectionId, int table) {
    std::lock_guard guard(m_mutex);
    return play(sectionId, table);
}

std::optional<TableState> TableStore::tableState(int sectionId, int table) {
    std::lock_guard guard(m_mutex);
    auto played = play(sectionId, table);
    if (!played) {
        return std::nullopt;
    }
    TableState& state = *played;
    // The table's results come in round order; only those of its latest round can be open.
    const int latest = latestRound(sectionId, table);
    // Remembers the count of each round, so several boards of one round cost a single query.
    EnteredInRound entered;
    for (StoredResult& result : state.results) {
        result.open = !roundOver(sectionId, result.round, latest, entered);
    }
    // The name entered at the table wins, then the one listed under the player's number, then an
    // empty text. The test for an empty number keeps a seat without one from matching a nameless
    // row of the list.
    m_file.run(QStringLiteral("select p.Direction, p.Number, coalesce(nullif(p.Name, ''), "
                              "(select n.Name from PlayerNames n where n.strID = p.Number "
                              "and p.Number <> '' limit 1), '') from PlayerNumbers p "
                              "where p.[Section] = ? and p.[Table] = ?"),
               {sectionId, table}, [&](const SqliteRow& row) {
                   state.seats.push_back({row.text(0), row.text(1), row.text(2)});
               });
    return played;
}

// Finds what became of a submission this table made before, whether as a first entry or as a
// correction.
std::optional<StoredResult> TableStore::submitted(int sectionId, int table,
                                                  const QString& submissionId) {
    std::optional<StoredResult> found;
    m_file.run(QStringLiteral("select Board, PairNS, PairEW from TableServerResults where "
                              "SubmissionId = ? and Section = ? and TableNo = ? union all "
                              "select Board, PairNS, PairEW from TableServerCorrections where "
                              "SubmissionId = ? and Section = ? and TableNo = ?"),
               {submissionId, sectionId, table, submissionId, sectionId, table},
               [&](const SqliteRow& row) {
                   // Looked up by board and pairs, not by submission id, so the answer is the
                   // result as it stands now: if A was sent and B then corrected it, sending A
                   // again brings back B.
                   const auto now =
                       results(QStringLiteral("Section = ? and Board = ? and PairNS = ? and "
                                              "PairEW = ?"),
                               {sectionId, row.integer(0), row.integer(1), row.integer(2)});
                   if (!now.empty()) {
                       found = now.front();
                   }
               });
    return found;
}

// The highest round in which the table itself entered a board, or 0. A board the director wrote
// for round 5 does not close round 3 for the table.
int TableStore::latestRound(int sectionId, int table) {
    return int(m_file.number(QStringLiteral("select coalesce(max(Round), 0) from "
                                            "TableServerResults r where Section = ? and "
                                            "TableNo = ? and ") +
                                 kNotByDirector,
                             {sectionId, table}));
}

// A round is over for a table once it has entered a board of a later round, or once every
// table of the section has entered every board of the round: the players have moved on.
bool TableStore::roundOver(int sectionId, int round, int latestRoundOfTable,
                           EnteredInRound& entered) {
    // Settled without a query: with a latest round of 4, round 3 is over whatever other tables
    // have still to enter.
    if (latestRoundOfTable > round) {
        return true;
    }
    auto counted = entered.find({sectionId, round});
    // The counts hold only while no result is written, so a map must not be carried from one write
    // to the next.
    if (counted == entered.end()) {
        counted = entered
                      .emplace(std::pair{sectionId, round},
                               m_file.number(QStringLiteral("select count(*) from "
                                                            "TableServerResults where Section = ? "
                                                            "and Round = ?"),
                                             {sectionId, round}))
                      .first;
    }
    return counted->second >= m_layout.boardsInRound(sectionId, round);
}

// For a single question: starts with an empty map, so the count is read afresh and includes
// results written earlier in the same batch.
bool TableStore::roundOver(int sectionId, int table, int round) {
    EnteredInRound entered;
    return roundOver(sectionId, round, latestRound(sectionId, table), entered);
}

// Blocks until the result has been judged and its batch committed or failed. Called from many
// threads at once, it lets one of them write for all that wait, so a rush of results shares a few
// commits.
ResultWrite TableStore::submitResult(int sectionId, int table, const QString& submissionId,
                                     const ResultEntry& entry, Sender sender) {
    QueuedResult queued{sectionId, table, submissionId, entry, sender, {}, false, {}};
    std::unique_lock queue(m_queueMutex);
    // The queue holds a pointer to this thread's own stack. That is sound because the function
    // does not return before done is set, after which no batch refers to it.
    m_queue.push_back(&queued);
    // The first to find no write going on writes every result waiting, its own among them. Each
    // of the others sleeps until its result is written or it is first in line for the next write:
    // a wave of tables sending at once must not wake every waiting thread at every commit.
    while (!queued.done) {
        // The loop tests done and m_writing again after each wake, so a spurious one does no harm.
        if (m_writing) {
            queued.wake.wait(queue);
            continue;
        }
        m_writing = true;
        // Takes everything waiting and leaves an empty queue for the next batch. The queue's mutex
        // is then released, so other threads can line up during the write.
        const std::vector<QueuedResult*> batch = std::exchange(m_queue, {});
        queue.unlock();
        writeQueued(batch);
        queue.lock();
        // Cleared under the same hold of the mutex that marks the batch done. A thread that finds
        // no write going on and its result not done therefore knows its result is still in the
        // queue.
        m_writing = false;
        for (QueuedResult* written : batch) {
            written->done = true;
            // Notified with the mutex held: a waiter cannot return and destroy its condition
            // variable until this thread is finished with it.
            if (written != &queued) {
                written->wake.notify_one();
            }
        }
        // If A writes while B, C and D line up, A wakes B alone; B then writes all three results
        // and wakes C and D when they are done.
        if (!m_queue.empty()) {
            m_queue.front()->wake.notify_one();
        }
    }
    return queued.write;
}

// One lock of the file and one transaction for the batch; each result in a savepoint of its
// own, so that one refused or failed leaves the others, and each checked against those written
// before it in the batch (a result sent twice at once is stored once).
void TableStore::writeQueued(const std::vector<QueuedResult*>& batch) {
    std::lock_guard guard(m_mutex);
    // For failures before any entry is judged: each waiting thread still gets an answer.
    auto failAll = [&](const QString& why) {
        for (QueuedResult* queued : batch) {
            queued->write = {WriteOutcome::Failed, why, {}};
        }
    };
    ServerFileLock lock(m_lockFile, m_lockWait);
    if (!lock.held()) {
        failAll(QStringLiteral("the scorer file is busy"));
        return;
    }
    SqliteTransaction transaction(m_file);
    if (!transaction.begun()) {
        failAll(QStringLiteral("the scorer file cannot be written"));
        return;
    }
    // submit reads m_layout directly when it looks up the section and seat, so the layout is
    // brought up to date here first.
    layout();
    for (QueuedResult* queued : batch) {
        m_file.run(QStringLiteral("savepoint result"));
        queued->write = submit(queued->section, queued->table, queued->submissionId, queued->entry,
                               queued->sender);
        // Clears whatever a failed write left half done, such as a ReceivedData row without its
        // record. Rolling back to a savepoint does not remove it, so the release below is needed
        // in either case.
        if (queued->write.outcome != WriteOutcome::Stored) {
            m_file.run(QStringLiteral("rollback to result"));
        }
        m_file.run(QStringLiteral("release result"));
    }
    // Read in the transaction, which sees the whole batch, rather than once more per result;
    // a round's results counted once for the batch.
    EnteredInRound entered;
    // Done after the whole batch, since a later result can end the round of an earlier one: when
    // two tables send the last two boards of a round together, both come back closed.
    for (QueuedResult* queued : batch) {
        const int round = queued->write.stored.round;
        // Not limited to Stored: a conflict or a repeated submission also carries a result whose
        // open flag the page needs. Round 0 means there is no result to judge.
        if (round > 0) {
            queued->write.stored.open = !roundOver(
                queued->section, round, latestRound(queued->section, queued->table), entered);
        }
    }
    // A Stored outcome is provisional until here; if the commit fails, it becomes Failed and the
    // result is dropped from the answer.
    if (!transaction.commit()) {
        for (QueuedResult* queued : batch) {
            if (queued->write.outcome == WriteOutcome::Stored) {
                queued->write = {
                    WriteOutcome::Failed, QStringLiteral("the scorer file cannot be written"), {}};
            }
        }
    }
}

// Judges one entry and writes it if it passes, inside the batch's transaction and savepoint. The
// order of the checks matters: a repeat is recognised before anything could refuse it, and the
// entry is scored only once its place and sender are accepted.
ResultWrite TableStore::submit(int sectionId, int table, const QString& submissionId,
                               const ResultEntry& entry, Sender sender) {
    ResultWrite write;
    // Must come first: a table that lost the reply and sends again would otherwise be told that
    // its own result is in conflict.
    if (const auto again = submitted(sectionId, table, submissionId)) {
        write.outcome = WriteOutcome::AlreadyStored;
        write.stored = *again;
        return write;
    }
    // The id is known, but the lookup above, limited to this section and table, did not find it.
    if (m_file.number(QStringLiteral(
                          "select (select count(*) from TableServerResults where SubmissionId = ?) "
                          "+ (select count(*) from TableServerCorrections where SubmissionId = ?)"),
                      {submissionId, submissionId}) > 0) {
        write.outcome = WriteOutcome::Refused;
        write.why = QStringLiteral("this submission is another table's");
        return write;
    }
    const auto info = m_layout.section(sectionId);
    const auto seat = m_layout.seat(sectionId, table, entry.round);
    // Both sides must be seated and the board must be in the seat's range, ends included: with
    // boards 5 to 8, board 9 is refused.
    if (!info || !seat || seat->ns <= 0 || seat->ew <= 0 || entry.board < seat->low ||
        entry.board > seat->high) {
        write.outcome = WriteOutcome::Refused;
        write.why = QStringLiteral("this table does not play this board in this round");
        return write;
    }
    // Only the director writes ahead of the table's round: a board played later is not the
    // table's to enter yet.
    const auto now = sender == Sender::Director ? std::nullopt : play(sectionId, table);
    if (sender != Sender::Director && (!now || entry.round > now->at.upTo)) {
        write.outcome = WriteOutcome::Refused;
        write.why = QStringLiteral("this table has not reached this round yet");
        return write;
    }
    // What identifies a result: section, board and the two pairs, not the table or the round.
    // Statements binding it need their conditions in this order.
    const std::vector<QVariant> place{sectionId, entry.board, seat->ns, seat->ew};
    const auto earlier =
        results(QStringLiteral("Section = ? and Board = ? and PairNS = ? and PairEW = ?"), place);
    const bool replacing = !earlier.empty();
    // A plain entry does not overwrite; the table gets the stored result back and can send a
    // correction instead.
    if (replacing && sender == Sender::Table) {
        write.outcome = WriteOutcome::Conflict;
        write.stored = earlier.front();
        return write;
    }
    // The table may correct only while the round is open and the board is not the director's. The
    // director passes both tests, and a correction of a board with no result yet is stored as a
    // first entry.
    if (replacing && sender == Sender::TableCorrecting &&
        (roundOver(sectionId, table, entry.round) ||
         m_file.number(QStringLiteral("select count(*) from TableServerDirectorBoards where "
                                      "Section = ? and Board = ? and PairNS = ? and PairEW = ?"),
                       place) > 0)) {
        write.outcome = WriteOutcome::NeedsDirector;
        write.why = QStringLiteral("The round is over, or the director entered the board");
        write.stored = earlier.front();
        return write;
    }
    const auto scored = ScoreEntry(entry, info->askLead, write.why);
    if (!scored) {
        write.outcome = WriteOutcome::Refused;
        return write;
    }
    // The pairs come from the layout's seat, not from what was sent. The open flag is filled in
    // later by writeQueued.
    const StoredResult stored{entry.round,      entry.board,      seat->ns,       seat->ew,
                              scored->contract, scored->declarer, scored->result, scored->lead,
                              scored->nsScore,  scored->ewScore};
    // The director's mark is set on corrections as well, so from then on the table can neither
    // correct the board nor have it counted in its latest round. Ignoring a mark already there
    // lets the director correct a board twice.
    if (!writeResult(sectionId, table, submissionId, entry, stored, replacing) ||
        (sender == Sender::Director &&
         !m_file.run(QStringLiteral("insert or ignore into TableServerDirectorBoards (Section, "
                                    "Board, PairNS, PairEW) values (?, ?, ?, ?)"),
                     place))) {
        write.why = QStringLiteral("the scorer file cannot be written");
        return write;
    }
    write.outcome = WriteOutcome::Stored;
    write.stored = stored;
    return write;
}

// Within the batch's transaction: the row the program's poll reads (a later row replaces an
// earlier one of the board), the traveller the phones are shown, and the server's own record of
// the result.
bool TableStore::writeResult(int sectionId, int table, const QString& submissionId,
                             const ResultEntry& entry, const StoredResult& stored, bool replacing) {
    const bool nsDeclares =
        stored.declarer == QLatin1String("N") || stored.declarer == QLatin1String("S");
    const QDateTime now = QDateTime::currentDateTime();
    const std::vector<QVariant> place{sectionId, stored.board, stored.ns, stored.ew};
    // A correction adds a new row here too, where the other two tables are updated in place. The
    // declaring pair is 0 for a passed-out board, which has no declarer.
    const bool received = m_file.run(
        QStringLiteral(
            "insert into ReceivedData ([Section], [Table], Round, Board, PairNS, PairEW, "
            "Declarer, [NS/EW], Contract, Result, LeadCard, Remarks, DateLog, TimeLog, "
            "Processed, Erased) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, 0, 0)"),
        {sectionId, table, entry.round, entry.board, stored.ns, stored.ew,
         stored.declarer.isEmpty() ? 0 : (nsDeclares ? stored.ns : stored.ew), stored.declarer,
         stored.contract, stored.result, stored.lead, now.toString(QStringLiteral("dd/MM/yy")),
         now.toString(QStringLiteral("HH:mm:ss"))});
    // Read straight after the insert, before another insert on this connection replaces it. It
    // ties the server's record to the delivered row.
    const qint64 receivedId = m_file.lastInsertId();
    // In the column order that the update and the insert below share, with place following it in
    // both.
    const std::vector<QVariant> values{stored.contract, stored.declarer, stored.result, stored.lead,
                                       stored.nsScore,  stored.ewScore,  receivedId};
    // The traveller holds the number of tricks won where the other tables hold the relative
    // result: 4S made with 10 tricks is 10 here and "=" there, and a pass is 0.
    const std::vector<QVariant> traveller{
        stored.contract, stored.declarer, entry.level == 0 ? 0 : entry.tricks,
        stored.lead,     stored.nsScore,  stored.ewScore};
    auto joined = [](std::vector<QVariant> first, const std::vector<QVariant>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // Each statement runs only if the one before it succeeded. A correction leaves the first
    // submission's id in TableServerResults and puts its own in TableServerCorrections, so either
    // can be recognised when sent again.
    const bool recorded =
        received &&
        (replacing
             ? m_file.run(
                   QStringLiteral("update TableServerResults set Contract = ?, Declarer = ?, "
                                  "Result = ?, Lead = ?, NsScore = ?, EwScore = ?, "
                                  "ReceivedId = ? where Section = ? and Board = ? and "
                                  "PairNS = ? and PairEW = ?"),
                   joined(values, place)) &&
                   m_file.run(QStringLiteral("insert into TableServerCorrections (SubmissionId, "
                                             "Section, TableNo, Board, PairNS, PairEW) values "
                                             "(?, ?, ?, ?, ?, ?)"),
                              joined({submissionId, sectionId, table},
                                     {stored.board, stored.ns, stored.ew})) &&
                   m_file.run(QStringLiteral("update Travellers set Contract = ?, Declarer = ?, "
                                             "Result_tricks = ?, Lead_card = ?, NS_score = ?, "
                                             "EW_score = ? where [Section] = ? and Board_no = ? "
                                             "and Pair_NS = ? and Pair_EW = ?"),
                              joined(traveller, place))
             : m_file.run(
                   QStringLiteral("insert into TableServerResults (Contract, Declarer, Result, "
                                  "Lead, NsScore, EwScore, ReceivedId, Section, Board, "
                                  "PairNS, PairEW, SubmissionId, TableNo, Round) values "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   joined(joined(values, place), {submissionId, table, stored.round})) &&
                   m_file.run(QStringLiteral("insert into Travellers (Contract, Declarer, "
                                             "Result_tricks, Lead_card, NS_score, EW_score, "
                                             "[Section], Board_no, Pair_NS, Pair_EW, Average) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                              joined(traveller, place)));
    return recorded;
}

// Changes the numbers of the directions given and leaves the table's other seats alone.
WriteOutcome TableStore::setPlayers(int sectionId, int table,
                                    const std::map<QString, QString>& numbers, bool byDirector,
                                    QString& why) {
    std::lock_guard guard(m_mutex);
    // The table itself may set players only until its first result is in, for then the results
    // already stand for those at the table; the director may do so at any time.
    if (!byDirector &&
        !results(QStringLiteral("Section = ? and TableNo = ?"), {sectionId, table}).empty()) {
        why = QStringLiteral("the players are changed only by the director once a board is in");
        return WriteOutcome::NeedsDirector;
    }
    // Every entry is checked before the lock is taken, so one bad number leaves all seats as they
    // were.
    for (const auto& [direction, number] : numbers) {
        // An empty number passes, which lets a seat be cleared. isDigit also accepts the digits of
        // other scripts, so the limit of 128 narrows it to 0 to 9.
        if (!kSeats.contains(direction) || number.size() > 10 ||
            !std::all_of(number.begin(), number.end(),
                         [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
            why = QStringLiteral("a player number is digits only, at most ten");
            return WriteOutcome::Refused;
        }
    }
    ServerFileLock lock(m_lockFile, m_lockWait);
    if (!lock.held()) {
        why = QStringLiteral("the scorer file is busy");
        return WriteOutcome::Failed;
    }
    SqliteTransaction transaction(m_file);
    for (const auto& [direction, number] : numbers) {
        if (!m_file.run(QStringLiteral("update PlayerNumbers set [Number] = ? where [Section] = ? "
                                       "and [Table] = ? and Direction = ?"),
                        {number, sectionId, table, direction})) {
            why = QStringLiteral("the scorer file cannot be written");
            return WriteOutcome::Failed;
        }
    }
    if (!transaction.commit()) {
        why = QStringLiteral("the scorer file cannot be written");
        return WriteOutcome::Failed;
    }
    return WriteOutcome::Stored;
}
