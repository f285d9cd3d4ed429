// The typing slips that turn a sound result into one far from its board's field, each with the
// score the line would hold without it: for a typed contract, the tricks typed as the defenders'
// count, the declarer put in the other side, the level one off, a double dropped or added; for a
// score typed without its contract, the score put on the other side or worked out at the other
// vulnerability. The suspicious-scores check names the first slip whose score fits the field.
#pragma once

#include <QString>
#include <optional>
#include <vector>

// A contract as a traveller line stores it.
struct StoredContract {
    int level = 0;
    QString strain;         // "S", "H", "D", "C" or "NT"
    QString doubling;       // "", "X" or "XX"
    int declarerSeat = -1;  // 0 to 3 for N, E, S, W
};

struct ScoreSlip {
    QString slip;     // "Tricks look mirrored", as the scorer reads it
    QString without;  // what the line would say without the slip: "taking 9", "4S by N/S"
    int nsScore = 0;  // the line's score without the slip, from North-South's side
};

// What the contract scores for North-South when its declarer takes those tricks on the board.
int NsContractScore(const StoredContract& contract, int tricks, int boardNo);

// The slips a line with this contract and tricks may hold, in the order they are judged.
std::vector<ScoreSlip> ContractSlips(const StoredContract& contract, int tricks, int boardNo);

// The slips a score typed without its contract may hold (nsScore from North-South's side, not
// 0), in the order they are judged.
std::vector<ScoreSlip> TypedScoreSlips(int nsScore, int boardNo);

// A side's name as the lists write it: "N/S" or "E/W".
QString SideText(bool northSouth);
// The stored contract's text as the traveller shows it: "4S", "3NTx", "5Dxx".
QString ContractText(int level, const QString& strain, const QString& doubling);
