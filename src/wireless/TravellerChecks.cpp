/*
 * Looks through an event's travellers board by board, from 1 to the event's number of boards, for
 * results that do not fit together. CheckTravellerPairs leaves the comparison to FindPairClash and
 * sums up its findings, while FindOppositeDeclarers compares each two scored lines of a board
 * itself. Both only read, and report through their reference parameters.
 */
#include "wireless/TravellerChecks.h"

#include "core/EventStore.h"
#include "core/TravellerReaders.h"
#include "game/ContractScoring.h"

namespace {
bool isNorthSouth(const QString& declarer) {
    return declarer == QLatin1String("N") || declarer == QLatin1String("S");
}

bool isScored(const TravellerRecord& line) {
    return !IsScoreMissing(line.NS_score, line.EW_score);
}

// A blank number of boards converts to 0, in which case neither check looks at a board.
int eventBoards(qint64 eventKey) {
    return GetEventValue(eventKey, QStringLiteral("No_of_boards")).toInt();
}

// The same strain declared from both sides of the board, each line scored.
bool hasOppositeDeclarers(const TravellerRows& rows) {
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round to a huge
    // number on a board without lines.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (!isScored(rows[i])) {
            continue;
        }
        const QString strain = GetContractStrain(rows[i].Contract);
        // Without this, two lines that both lack a strain would count as the same strain.
        if (strain.isEmpty()) {
            continue;
        }
        const bool northSouth = isNorthSouth(rows[i].Declarer);
        // Starting after i compares each pair of lines once, which is enough because the test
        // works in either direction.
        for (size_t j = i + 1; j < rows.size(); ++j) {
            if (!isScored(rows[j]) || GetContractStrain(rows[j].Contract) != strain) {
                continue;
            }
            const QString& other = rows[j].Declarer;
            const bool otherNorthSouth = isNorthSouth(other);
            const bool otherEastWest = other == QLatin1String("E") || other == QLatin1String("W");
            // Spades by N on one line and by E on another is a hit; spades by N and by S is not.
            // The other line is tested for E or W by name, so a blank declarer there does not pass
            // for East-West.
            if (northSouth ? otherEastWest : otherNorthSouth) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

int CheckTravellerPairs(qint64 eventKey, int& firstBoard, QString& text) {
    firstBoard = 0;
    text.clear();
    int count = 0;
    const int boards = eventBoards(eventKey);
    for (int board = 1; board <= boards; ++board) {
        QString clash;
        int unscoredBoth = 0;
        // A board counts only if the call succeeds and also names a clash; a true result with an
        // empty text is passed over.
        if (!FindPairClash(GetTravellerRows(eventKey, board, QStringLiteral("Pair_NS")), clash,
                           unscoredBoth) ||
            clash.isEmpty()) {
            continue;
        }
        // Boards start at 1, so 0 can stand for none found yet, and it is also what the caller
        // sees when the count is 0.
        if (firstBoard == 0) {
            firstBoard = board;
        }
        if (text.isEmpty()) {
            text = clash;
        }
        ++count;
    }
    return count;
}

// Unlike CheckTravellerPairs this does not clear its output but adds to it, so the caller has to
// pass an empty list.
void FindOppositeDeclarers(qint64 eventKey, QString& list) {
    const int boards = eventBoards(eventKey);
    for (int board = 1; board <= boards; ++board) {
        if (!hasOppositeDeclarers(GetTravellerRows(eventKey, board, QStringLiteral("Pair_NS")))) {
            continue;
        }
        if (!list.isEmpty()) {
            list += QStringLiteral(", ");
        }
        list += QLatin1Char(' ') + QString::number(board);
    }
}
