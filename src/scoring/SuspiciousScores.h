// The lines of an event's travellers that are likely wrong, found before anything is published:
// a typed score no contract can make, a result far from the rest of its board's field that a
// common typing slip explains (the slip named), a lone pass-out, a missing result and a lead the
// leader did not hold. Nothing is changed; each line found says why.
#pragma once

#include "core/TravellerRecord.h"
#include "scoring/AttainableScores.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// A board's deal as the club's hand record keeps it.
struct BoardHands {
    QString hands[4];  // N, E, S, W, each "AKQ.JT9.8765.43" (spades, hearts, diamonds, clubs)
    QString ddTricks;  // 20 hexadecimal digits (declarers N, S, E, W by NT, S, H, D, C), or empty
};
using HandRecordBoards = std::map<int, BoardHands>;  // by board number

struct SuspiciousLine {
    int boardNo = 0;
    int pairNS = 0;
    int pairEW = 0;
    QStringList why;
};

// The suspicious lines of the boards given (each board's lines), in board order then line order.
std::vector<SuspiciousLine> FindSuspiciousLines(const std::vector<TravellerRows>& boards,
                                                const HandRecordBoards& hands,
                                                const AttainableScores& tables);

// True when the hand holds the lead card, stored rank first ("KS", "10H", "xD": any of the suit)
// or as typed, suit first ("SK").
// A lead that names no card is not judged (true); a hand that is not four suits holds nothing.
bool HandHoldsLead(const QString& hand, const QString& typedOrStored);
