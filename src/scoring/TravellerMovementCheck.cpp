/*
 * Compares newly typed traveller lines with the meetings the movement puts on the board shown, and
 * asks the scorer about those that do not fit. AreTravellerLinesInMovement gets the meetings from
 * BoardMeetings, passes over rows that need no question, and words each question from the meetings
 * the line's two pairs do have. Without a movement, or without a meeting on the board, there is
 * nothing to compare with and the lines are accepted.
 */
#include "scoring/TravellerMovementCheck.h"

#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "movements/EventMovement.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"

#include <QStringList>
#include <algorithm>

namespace {
QString cell(const Grid& grid, int row, int col) {
    return grid.textMatrix(row, col).trimmed();
}

// The meetings that seat either pair of the line: where its N/S pair sits N/S and its E/W pair
// E/W, or, with one winner, where either pair sits at all.
QStringList meetingsOfTheLine(const std::vector<Meeting>& meetings, const Meeting& line,
                              bool oneWinner) {
    QStringList shown;
    for (const Meeting& m : meetings) {
        const bool seats =
            oneWinner ? (m.ns == line.ns || m.ns == line.ew || m.ew == line.ns || m.ew == line.ew)
                      : (m.ns == line.ns || m.ew == line.ew);
        if (seats) {
            shown << QStringLiteral("%1 v %2").arg(m.ns).arg(m.ew);
        }
    }
    return shown;
}

QString joinedWithAnd(QStringList items) {
    // The list must hold at least one item for takeLast; the caller words an empty one itself.
    // Three items come out as "1 v 2, 3 v 4 and 5 v 6".
    const QString last = items.takeLast();
    return items.isEmpty() ? last
                           : items.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}
}  // namespace

std::vector<Meeting> BoardMeetings(const MovementArray& movement, int boardsPerRound, int boardNo) {
    std::vector<Meeting> meetings;
    if (boardsPerRound < 1 || boardNo < 1) {
        return meetings;
    }
    // Board 7 with 3 boards a round is in set 6 / 3 + 1 = 3.
    const int set = (boardNo - 1) / boardsPerRound + 1;
    for (int round = 1; round <= movement.rows(); ++round) {
        for (int table = 1; table <= movement.cols(); ++table) {
            const MovementCell& c = movement.at(round, table);
            // A table with 0 for either pair has no meeting.
            if (c.Set_no == set && c.Pair_NS != 0 && c.Pair_EW != 0) {
                meetings.push_back({c.Pair_NS, c.Pair_EW});
            }
        }
    }
    std::sort(meetings.begin(), meetings.end(), [](const Meeting& a, const Meeting& b) {
        return std::pair(a.ns, a.ew) < std::pair(b.ns, b.ew);
    });
    return meetings;
}

bool AreTravellerLinesInMovement(Grid& grid, qint64 eventKey) {
    if (!IsMovementDefined(eventKey)) {
        return true;
    }
    const int board = TravellerBoardShown(grid);
    const std::vector<Meeting> meetings =
        BoardMeetings(GetEventMovement(eventKey), GetBoardsPerRound(eventKey), board);
    if (meetings.empty()) {
        return true;
    }
    const bool oneWinner =
        IsPairsEvent(eventKey) && GetEventWinners(eventKey, 0) == QLatin1String("One");
    for (int row = 1; row < grid.rows(); ++row) {
        // Typing a pair number gives a row the new status and a save takes it away, so a line the
        // scorer chose to keep is not questioned again once stored.
        if (IsTravellerRowEmpty(grid, row) || cell(grid, row, kTrStatus) != kRowNew) {
            continue;
        }
        const auto ns = ToInteger16(cell(grid, row, kTrNS));
        const auto ew = ToInteger16(cell(grid, row, kTrEW));
        if (!ns || !ew) {
            continue;  // the pair-number check has asked about it already
        }
        const Meeting line{*ns, *ew};
        // Sides count: 5 v 3 does not match a meeting of 3 v 5. With one winner the question then
        // names 3 v 5 as what the movement has.
        if (std::any_of(meetings.begin(), meetings.end(),
                        [&line](const Meeting& m) { return m.ns == line.ns && m.ew == line.ew; })) {
            continue;
        }
        const QStringList seated = meetingsOfTheLine(meetings, line, oneWinner);
        const QString has =
            seated.isEmpty() ? QStringLiteral("neither pair") : joinedWithAnd(seated);
        const QString text = QStringLiteral(
                                 "Board %1, line %2   %3 is not in the movement, which "
                                 "has %4 on this board")
                                 .arg(board)
                                 .arg(cell(grid, row, kTrNS), cell(grid, row, kTrEW), has);
        if (AskToCorrectRow(grid, row, text, QStringLiteral("Traveller Pairs Not in Movement"))) {
            return false;
        }
    }
    return true;
}
