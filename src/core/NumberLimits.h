// The largest numbers an event or a library movement can have in this program: those the
// movement, event, players and score-entry windows let a scorer set. A file from elsewhere is held
// to them before anything of it is stored, and what is sized by such numbers never grows past
// them.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

inline constexpr int kMostTables = 50;          // tables of a movement, teams of a teams event
inline constexpr int kMostRounds = 50;          // a Mitchell of the most tables; Swiss matches
inline constexpr int kMostBoardsPerRound = 12;  // per round, per library set, per team match
inline constexpr int kMostBoards = kMostRounds * kMostBoardsPerRound;
inline constexpr int kMostSets = 26;          // board sets of a library movement
inline constexpr int kMostFirstPairNo = 999;  // the first pair number of a line
// The first number of a line, then up to two pairs a table (a Howell's numbering).
inline constexpr int kMostPairNo = kMostFirstPairNo + 2 * kMostTables - 1;
inline constexpr int kMostTricks = 13;
inline constexpr int kMostScoresOmitted = 9;  // top and bottom results a Butler datum leaves out
// The longest text or blob, in bytes, that a file from elsewhere may bring: more than any box of
// the program's windows takes (a line edit holds at most 32,767 characters), and small enough
// that reading it costs nothing.
inline constexpr int kLongestStoredValue = 32767;
// Every row of one event or movement in one table: a traveller line for each board of each
// round at each table is the most any table holds.
inline constexpr int kMostRowsOfATable = kMostTables * kMostRounds * kMostBoardsPerRound;

// The text files the program reads (names, handicap and member lists): a field holds at most what
// a text column of the register holds, a line at most a names line's fifteen such fields with
// their quotes and commas, and a file at most many times the largest national member list.
inline constexpr int kMostFieldChars = 255;
inline constexpr int kMostLineChars = 4096;
inline constexpr qint64 kMostTextFileBytes = 64 * 1024 * 1024;

// What a column may hold and how a message names it ("its number of boards", "a board number").
struct HeldRange {
    double least = 0;
    double most = 0;
    const char* what = "";
    bool whole = true;  // false: a single-precision number (a total, a fine)
};

// Ranges shared by many columns.
HeldRange ShortRange(const char* what);   // a 16-bit whole number
HeldRange SingleRange(const char* what);  // any finite single-precision number

// Why a stored value cannot be held in the range, as the end of a sentence ("2000000000 as its
// number of boards, outside the whole numbers from 0 to 600 that Velloscribe holds"); nullopt
// when it fits.
// Null and empty text read as 0.
std::optional<QString> OutsideRange(const QVariant& value, const HeldRange& range);

// A number column of a table and its range.
struct RangedColumn {
    QString name;
    HeldRange range;
};

// Reads the rows of the table whose keyColumn holds the key on the slot, at most
// kMostRowsOfATable of them, and checks each column; why they cannot be taken (a read that
// fails, more rows than that, the first number out of its range, as the end of a sentence), or
// nullopt when they all fit. Only for tables that hold their rows: see CheckTransferFile.
std::optional<QString> RowsOutsideRange(const QString& table, const QString& keyColumn, qint64 key,
                                        const std::vector<RangedColumn>& columns, int slot);

// An item's name as a message shows it: its first 60 characters.
QString ShownItemName(const QString& name);
// The refusal of one item of a file ("the event "Monday Pairs" of the file has ..."), naming the
// item by its first 60 characters.
QString ItemOfFileRefusal(const QString& kind, const QString& name, const QString& why);
