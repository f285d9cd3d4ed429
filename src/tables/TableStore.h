// The table server's side of the smartphone scorer file: what a table needs to see (its section,
// its rounds, its results, its players) and the two things a table writes (player numbers and
// results), each written under the lock file the program shares, into the rows and columns the
// program's poll reads. The server's record of the results it acknowledged, with their
// submission ids, lives in the scorer file beside those rows and is committed in the same
// transaction, so that a restart keeps every acknowledgement and a commit syncs one file; the
// tables' codes live in an owner-only file beside it, written only when a table first needs one.
// Results that arrive while another is being written wait and go together in the next
// transaction: a commit costs flushes to the disk, and a club's tables send their results at
// much the same moment.
#pragma once

#include "tables/ScorerFileLayout.h"
#include "tables/SqliteFile.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

// A result as a table enters it. level 0 is a passed-out board.
struct ResultEntry {
    int round = 0;
    int board = 0;
    int level = 0;
    QString strain;    // C D H S NT
    QString doubling;  // "", "x", "xx"
    QString declarer;  // N E S W
    int tricks = 0;    // tricks won by the declarer
    QString lead;      // as typed, e.g. "SK" or "10H"; may be empty
};

struct StoredResult {
    int round = 0;
    int board = 0;
    int ns = 0;
    int ew = 0;
    QString contract;  // as written for the poll: "4S", "3NTx", "PASS"
    QString declarer;
    QString result;  // "=", "+1", "-2"; empty when passed
    QString lead;
    int nsScore = 0;
    int ewScore = 0;
    bool open = false;  // still the table's to correct: its round is not over
    int table = 0;
};

struct SeatPlayer {
    QString direction;
    QString number;
    QString name;
};

// The room's progress in a section: the latest round any table has entered a board of, whether
// every board of that round is in, and the section's last round.
struct RoomProgress {
    int entered = 0;
    bool enteredComplete = false;
    int lastRound = 0;
};

// Which of its rounds a table is at, from its own progress and the room's.
struct TableRounds {
    int low = 0;   // the earliest round whose pairs may still sit at the table
    int high = 0;  // the round it is at
    // The last round whose boards it may enter (with earlier ones not in): the round it is at,
    // or while a pair sits out there, the next round it plays.
    int upTo = 0;
    bool allIn = false;  // every board of its rounds is in
};

// Where a pair goes after one of the table's rounds: the next round it plays and its seat
// there; round 0 when it plays no more.
struct PairMove {
    int after = 0;
    int pair = 0;
    bool fromNs = true;
    int round = 0;
    PairSeat to;
};

struct TableState {
    SectionInfo section;
    int table = 0;
    std::vector<RoundSeat> rounds;
    std::vector<StoredResult> results;  // every result of the table, in round order
    std::vector<SeatPlayer> seats;
    TableRounds at;
    // The boards that every pair who may sit at the table now has played, in board order: all
    // that the table's code may show of results and deals.
    std::vector<int> visible;
    std::vector<PairMove> moves;  // after each of the table's rounds, its pairs' moves
};

// The texts a result is written with, and its score by the program's own contract scoring.
struct ScoredEntry {
    QString contract;
    QString result;
    QString declarer;
    QString lead;
    int nsScore = 0;
    int ewScore = 0;
};

// Checks an entry as the poll checks a received row; nullopt with the reason when refused.
std::optional<ScoredEntry> ScoreEntry(const ResultEntry& entry, bool leadAsked, QString& why);

enum class WriteOutcome { Stored, AlreadyStored, Conflict, Refused, NeedsDirector, Failed };

// Who sends a result: a table entering a board, a table correcting a board of its round, or the
// director (with the director's code) correcting any of the table's boards.
enum class Sender { Table, TableCorrecting, Director };

struct ResultWrite {
    WriteOutcome outcome = WriteOutcome::Failed;
    QString why;
    StoredResult stored;  // the result now in the file (Stored, AlreadyStored, Conflict)
};

class TableStore {
public:
    // Opens the scorer file, adding the server's own tables to it under the lock file, and makes
    // the codes' file beside it (owner-only) when missing.
    bool open(const QString& scorerFile, const QString& lockFile, QString& why);
    // How long a write waits for the program to let go of the lock file before it gives up.
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }
    // Gives every table of the scorer file a random code of its own, keeping those it has, and
    // keeps the codes in memory: every request is checked against them, and none waits for a
    // write to the file to check its code.
    bool ensureCodes();
    // Whether the code is this table's; compared in constant time.
    bool codeMatches(int section, int table, const QString& code);

    std::optional<TableState> tableState(int section, int table);
    // The table's section, rounds and results, without its players and without asking whether
    // each result is still the table's to correct: what a pair's page needs of its table.
    std::optional<TableState> tablePlay(int section, int table);
    // Every result of the section with the pair at the table, on either side.
    std::vector<StoredResult> pairResults(int section, int pair);
    // Every result of the section on the board, from every table and round.
    std::vector<StoredResult> boardResults(int section, int board);
    // Every section of the file, in the order of their IDs.
    std::vector<SectionInfo> sections();
    // Stores a table's result once per submission id and once per board and pairs; a correction
    // replaces the board's result, from the table itself only until the round is over. Returns
    // once the result is committed (or refused), with the results sent at the same moment.
    ResultWrite submitResult(int section, int table, const QString& submissionId,
                             const ResultEntry& entry, Sender sender = Sender::Table);
    // The table's seats; once a result of the table is stored, only the director changes them.
    WriteOutcome setPlayers(int section, int table, const std::map<QString, QString>& numbers,
                            bool byDirector, QString& why);

private:
    // A result waiting for the transaction that writes it.
    struct QueuedResult {
        int section = 0;
        int table = 0;
        QString submissionId;
        ResultEntry entry;
        Sender sender = Sender::Table;
        ResultWrite write;
        bool done = false;
        // Woken alone: when its result is written, or when it is first in line to write.
        std::condition_variable wake;
    };

    // The sections and movement, read again first if the program changed the file.
    const ScorerFileLayout& layout();
    std::optional<TableState> play(int section, int table);
    RoomProgress roomProgress(int section);
    std::vector<PairMove> movesOf(const TableState& state);
    std::vector<StoredResult> results(const QString& where, const std::vector<QVariant>& values);
    std::optional<StoredResult> submitted(int section, int table, const QString& submissionId);
    // The results of the section in each round, by (section, round): counted once for all the
    // results a request asks about.
    using EnteredInRound = std::map<std::pair<int, int>, qint64>;
    int latestRound(int section, int table);
    bool roundOver(int section, int round, int latestRoundOfTable, EnteredInRound& entered);
    bool roundOver(int section, int table, int round);
    void writeQueued(const std::vector<QueuedResult*>& batch);
    ResultWrite submit(int section, int table, const QString& submissionId,
                       const ResultEntry& entry, Sender sender);
    bool writeResult(int section, int table, const QString& submissionId, const ResultEntry& entry,
                     const StoredResult& stored, bool replacing);

    // m_mutex guards the file; m_queueMutex the results waiting for it.
    std::mutex m_mutex;
    std::mutex m_queueMutex;
    std::vector<QueuedResult*> m_queue;
    bool m_writing = false;
    std::mutex m_codesMutex;
    std::map<std::pair<int, int>, QByteArray> m_codes;
    SqliteFile m_file;
    ScorerFileLayout m_layout;
    QString m_lockFile;
    QString m_stateFile;
    std::chrono::milliseconds m_lockWait = std::chrono::seconds(10);
};

// The file beside the scorer file that holds the tables' codes.
QString TableStateFile(const QString& scorerFile);
// The tables' codes, by section and table, as the server gave them; none before it first ran.
std::map<std::pair<int, int>, QString> ReadTableCodes(const QString& scorerFile);
