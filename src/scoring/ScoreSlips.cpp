/*
 * Builds the lists of results a line would hold without one typing slip. ContractSlips changes one
 * part of a known contract at a time and scores it again; TypedScoreSlips has only a figure, so it
 * searches the contracts that could have produced it. Both score through nsScoreAt, which keeps
 * every figure on North-South's side. The order of the entries matters, because the first one that
 * fits is the one named.
 */
#include "scoring/ScoreSlips.h"

#include "game/ContractScoring.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The position of a letter is the seat number, so partners lie two apart and the next seat is an
// opponent.
const QString kSeats = QStringLiteral("NESW");
const QString kStrains[] = {QStringLiteral("NT"), QStringLiteral("S"), QStringLiteral("H"),
                            QStringLiteral("D"), QStringLiteral("C")};
const QString kDoublings[] = {QString(), QStringLiteral("X"), QStringLiteral("XX")};

bool nsDeclares(int seat) {
    return seat == 0 || seat == 2;
}

// ContractScore takes the tricks relative to the contract: level 4 with 9 tricks gives 9 - 4 - 6 =
// -1, one down. Its result is from declarer's side, hence the change of sign for East-West.
int nsScoreAt(const StoredContract& c, int tricks, bool vulnerable) {
    const int score =
        ContractScore(c.level, c.strain, c.doubling, tricks - c.level - 6, vulnerable);
    return nsDeclares(c.declarerSeat) ? score : -score;
}

// A scorer drops or adds one double: an undoubled contract is tried doubled, a doubled one
// undoubled and a redoubled one doubled. A redouble is not tried for a double, which would pass a
// sacrifice that cost less than the field's game off as a slip.
std::vector<QString> doublingsOneAway(const QString& doubling) {
    if (doubling.isEmpty()) {
        return {QStringLiteral("X")};
    }
    // Cutting one letter turns "XX" into "X" and "X" into an empty text.
    return {doubling.chopped(1)};
}

}  // namespace

// The declarer's seat must be 0 to 3 here, as the vulnerability is looked up by its letter.
int NsContractScore(const StoredContract& contract, int tricks, int boardNo) {
    return nsScoreAt(contract, tricks,
                     IsDeclarerVulnerable(boardNo, kSeats.mid(contract.declarerSeat, 1)));
}

QString SideText(bool northSouth) {
    return northSouth ? QStringLiteral("N/S") : QStringLiteral("E/W");
}

QString ContractText(int level, const QString& strain, const QString& doubling) {
    return QString::number(level) + strain + doubling.toLower();
}

std::vector<ScoreSlip> ContractSlips(const StoredContract& contract, int tricks, int boardNo) {
    std::vector<ScoreSlip> slips;
    // Six tricks mirrored are seven, a trick a table may well have taken: no slip to name.
    if (std::abs(13 - 2 * tricks) > 1) {
        // Four tricks typed are tried as 13 - 4 = 9.
        slips.push_back({QStringLiteral("Tricks look mirrored"),
                         QStringLiteral("taking %1").arg(13 - tricks),
                         NsContractScore(contract, 13 - tricks, boardNo)});
    }
    StoredContract otherSide = contract;
    // The next seat belongs to the other side, with West (3) wrapping round to North (0).
    // NsContractScore then takes the vulnerability of the new side, so the figure can change as
    // well as the sign.
    otherSide.declarerSeat = (contract.declarerSeat + 1) % 4;
    slips.push_back({QStringLiteral("Declarer looks swapped"),
                     QStringLiteral("by ") + SideText(nsDeclares(otherSide.declarerSeat)),
                     NsContractScore(otherSide, tricks, boardNo)});
    // The tricks stay as typed, so 4S taking 10 is tried as 3S with an overtrick and as 5S one
    // down.
    for (int level : {contract.level - 1, contract.level + 1}) {
        if (level >= 1 && level <= 7) {
            StoredContract other = contract;
            other.level = level;
            slips.push_back({QStringLiteral("Level looks wrong"),
                             ContractText(level, contract.strain, contract.doubling),
                             NsContractScore(other, tricks, boardNo)});
        }
    }
    for (const QString& doubling : doublingsOneAway(contract.doubling)) {
        StoredContract other = contract;
        other.doubling = doubling;
        // A longer doubling than the typed one means the line lost a double; a shorter one means
        // it gained one.
        slips.push_back({doubling.size() > contract.doubling.size()
                             ? QStringLiteral("Double looks dropped")
                             : QStringLiteral("Double looks added"),
                         ContractText(contract.level, contract.strain, doubling),
                         NsContractScore(other, tricks, boardNo)});
    }
    return slips;
}

std::vector<ScoreSlip> TypedScoreSlips(int nsScore, int boardNo) {
    std::vector<ScoreSlip> slips{{QStringLiteral("Score looks entered for the wrong side"),
                                  QStringLiteral("for ") + SideText(nsScore < 0), -nsScore}};
    // Every contract that scores the typed figure at its declarer's other vulnerability gives
    // the figure it scores at the board's own.
    for (int seat : {0, 1}) {
        // One seat stands for each side, since partners share their vulnerability.
        const bool vulnerable = IsDeclarerVulnerable(boardNo, kSeats.mid(seat, 1));
        for (int level = 1; level <= 7; ++level) {
            for (const QString& strain : kStrains) {
                for (const QString& doubling : kDoublings) {
                    const StoredContract c{level, strain, doubling, seat};
                    for (int tricks = 0; tricks <= 13; ++tricks) {
                        // A typed 620 for a side not vulnerable matches 4S making 10 tricks when
                        // vulnerable; the same contract scores 420 at the board's own
                        // vulnerability, so 420 is offered.
                        if (nsScoreAt(c, tricks, !vulnerable) != nsScore) {
                            continue;
                        }
                        const int right = nsScoreAt(c, tricks, vulnerable);
                        // Many contracts lead to the same figure, which is listed once. The
                        // comparison starts after the wrong-side entry, which is a different slip.
                        const bool known =
                            std::any_of(slips.begin() + 1, slips.end(),
                                        [right](const ScoreSlip& s) { return s.nsScore == right; });
                        if (!known) {
                            slips.push_back(
                                {QStringLiteral(
                                     "Score looks worked out at the wrong vulnerability"),
                                 QStringLiteral("%1 %2")
                                     .arg(std::abs(right))
                                     .arg(vulnerable ? QStringLiteral("vulnerable")
                                                     : QStringLiteral("not vulnerable")),
                                 right});
                        }
                    }
                }
            }
        }
    }
    return slips;
}
