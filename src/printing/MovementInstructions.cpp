/*
 * Turns a movement array into the two lines that say where a table's pairs go.
 * GetMovementInstructions picks the wording: it tests whether either side sits still, then, for
 * one-winner pairs, whether one pair stays but changes direction, and gets the text for the sides
 * that move from GetTwoWinnerMove or GetOneWinnerMove. The former takes the move from rounds 1 and
 * 2 alone, the latter compares each round with the next. Nothing is kept between calls.
 */
#include "printing/MovementInstructions.h"

namespace {

// A cell beyond the movement's rounds or tables is an empty one: nothing is read past them.
MovementCell Cell(const MovementArray& m, int round, int table) {
    // Rounds are rows and tables are columns, both counted from 1. Thanks to this check a caller
    // can ask for round 2 of a movement that has a single round.
    if (round < 1 || round > m.rows() || table < 1 || table > m.cols())
        return {};
    return m.at(round, table);
}

int PairOf(const MovementCell& cell, const QString& direction) {
    return direction == QLatin1String("NS") ? cell.Pair_NS : cell.Pair_EW;
}

}  // namespace

bool IsNSStationary(const MovementArray& m, int t) {
    for (int r = 1; r <= m.rows(); ++r) {
        if (Cell(m, r, t).Pair_NS != Cell(m, 1, t).Pair_NS)
            return false;
    }
    return true;
}

bool IsEWStationary(const MovementArray& m, int t) {
    for (int r = 1; r <= m.rows(); ++r) {
        if (Cell(m, r, t).Pair_EW != Cell(m, 1, t).Pair_EW)
            return false;
    }
    return true;
}

bool FindSwitchingPair(const MovementArray& m, int t, int& pair) {
    // The pair that stays must be one of the two seated here in round 1. With N/S 1 and E/W 8 in
    // round 1, then N/S 8 and E/W 2 in round 2, pair 1 is gone, so f becomes 8 and the loop tests
    // 8 against the rounds.
    int f = Cell(m, 1, t).Pair_NS;
    if (f != Cell(m, 2, t).Pair_NS && f != Cell(m, 2, t).Pair_EW)
        f = Cell(m, 1, t).Pair_EW;
    for (int r = 1; r <= m.rows(); ++r) {
        if (f != Cell(m, r, t).Pair_NS && f != Cell(m, r, t).Pair_EW)
            return false;
    }
    // Written only on success; when the result is false the caller's value is untouched.
    pair = f;
    return true;
}

QString GetTwoWinnerMove(const MovementArray& m, int t, const QString& direction) {
    const int pair = PairOf(Cell(m, 1, t), direction);
    int table = 0;
    for (int j = 1; j <= m.cols(); ++j) {
        if (PairOf(Cell(m, 2, j), direction) == pair) {
            table = j;
            break;
        }
    }
    return QStringLiteral("go to table ") + QString::number(table);
}

QString GetOneWinnerMove(const MovementArray& m, int t, const QString& direction, int skipRound,
                         int stayingPair) {
    int b = 0;
    QString w;
    QString p;
    for (int i = 1; i <= m.rows() - 1; ++i) {
        const MovementCell here = Cell(m, i, t);
        int a = direction == QLatin1String("NS") ? here.Pair_NS : here.Pair_EW;
        // The moving pair is the E/W one, except in rounds where the staying pair sits E/W; then
        // it is the N/S one.
        if (direction == QLatin1String("MOV") && a == stayingPair)
            a = here.Pair_NS;
        int d = 0;
        QString c;
        for (int j = 1; j <= m.cols(); ++j) {
            const MovementCell next = Cell(m, i + 1, j);
            if (next.Pair_EW == a) {
                d = j;
                c = QStringLiteral("E/W");
            } else if (next.Pair_NS == a) {
                d = j;
                c = QStringLiteral("N/S");
            }
            if (d == 0)
                continue;
            if (b == 0) {
                b = d;
                w = c;
            } else if (b == d) {
                // The same table but the other direction: with table 3 E/W after round 1 and table
                // 3 N/S after round 2, w is emptied, no longer equals p, and the line ends with
                // the table number and no direction.
                if (w != c)
                    w.clear();
            } else if (i == skipRound && i + 2 <= m.rows()) {
                const MovementCell after = Cell(m, i + 2, j);
                if (a != after.Pair_EW && a != after.Pair_NS)
                    return {};
            }
        }
        if (!p.isEmpty() && p != w) {
            w = QStringLiteral(" ");
            break;
        }
        p = w;
    }
    return QStringLiteral("go to table ") + QString::number(b) + QLatin1Char(' ') + w;
}

MovementInstructions GetMovementInstructions(const MovementArray& m, int t, const QString& winners,
                                             bool pairs, int skipRound) {
    const QString ns = QStringLiteral("N/S ");
    const QString ew = QStringLiteral("E/W ");
    const QString nsSits = QStringLiteral("N/S sit at this table");
    const QString ewSits = QStringLiteral("E/W sit at this table");
    MovementInstructions lines;
    if (winners != QLatin1String("One") || !pairs) {
        if (IsNSStationary(m, t)) {
            lines = {nsSits, ew + GetTwoWinnerMove(m, t, QStringLiteral("EW"))};
        } else if (IsEWStationary(m, t)) {
            lines = {ns + GetTwoWinnerMove(m, t, QStringLiteral("NS")), ewSits};
        } else {
            lines = {ns + GetTwoWinnerMove(m, t, QStringLiteral("NS")),
                     ew + GetTwoWinnerMove(m, t, QStringLiteral("EW"))};
        }
    } else {
        int staying = 0;
        // Both stationary tests must come before FindSwitchingPair, which also accepts a pair that
        // sits N/S in every round; the card would then say that this pair switches.
        if (IsNSStationary(m, t)) {
            lines = {nsSits, ew + GetOneWinnerMove(m, t, QStringLiteral("EW"), skipRound, 0)};
        } else if (IsEWStationary(m, t)) {
            lines = {ns + GetOneWinnerMove(m, t, QStringLiteral("NS"), skipRound, 0), ewSits};
        } else if (FindSwitchingPair(m, t, staying)) {
            lines = {QStringLiteral("Pair ") + QString::number(staying) +
                         QStringLiteral(" sit here, but switch"),
                     QStringLiteral("Moving pairs ") +
                         GetOneWinnerMove(m, t, QStringLiteral("MOV"), skipRound, staying)};
        } else {
            lines = {ns + GetOneWinnerMove(m, t, QStringLiteral("NS"), skipRound, 0),
                     ew + GetOneWinnerMove(m, t, QStringLiteral("EW"), skipRound, 0)};
        }
    }
    // An empty move from GetOneWinnerMove leaves the bare prefix. Both lines are then dropped,
    // even one that says the other side sits.
    if (lines.line1 == ns || lines.line2 == ew)
        return {};
    return lines;
}
