#include "scoring/SuspiciousScores.h"

#include "core/TravellerReaders.h"
#include "game/ContractScoring.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Two sound results of one board seldom lie further apart than a game swing between close
// contracts; a swapped result lies at least a whole score away, its mirror within a trick.
constexpr int kFarApart = 250;
constexpr int kMirrorFits = 50;

const QString kSeats = QStringLiteral("NESW");

// The line's result from North-South's side; nullopt when it holds no played result.
std::optional<int> playedNsScore(const TravellerRecord& line) {
    if (IsScoreMissing(line.NS_score, line.EW_score) ||
        (line.NS_score == 0 && line.EW_score == 0)) {
        return std::nullopt;
    }
    return line.NS_score > 0 ? line.NS_score : -line.EW_score;
}

bool isPassedOut(const TravellerRecord& line) {
    return line.NS_score == 0 && line.EW_score == 0 && line.Average.isEmpty();
}

struct StoredContract {
    int level = 0;
    QString strain;
    QString doubling;       // "", "X" or "XX"
    int declarerSeat = -1;  // index in kSeats
};

std::optional<StoredContract> readContract(const TravellerRecord& line) {
    const QString text = line.Contract.trimmed().toUpper();
    StoredContract c;
    c.level = text.isEmpty() ? 0 : text.at(0).digitValue();
    c.strain = GetContractStrain(text);
    c.doubling =
        QString(QLatin1Char('X')).repeated(std::min<qsizetype>(2, text.count(QLatin1Char('X'))));
    c.declarerSeat = line.Declarer.size() == 1 ? int(kSeats.indexOf(line.Declarer.toUpper())) : -1;
    if (c.level < 1 || c.level > 7 || c.strain.isEmpty() || c.declarerSeat < 0) {
        return std::nullopt;
    }
    return c;
}

bool nsDeclares(int seat) {
    return seat == 0 || seat == 2;
}

// What the contract scores for North-South when the declarer in that seat takes those tricks.
int nsScoreOf(const StoredContract& c, int seat, int tricks, int boardNo) {
    const int score = ContractScore(c.level, c.strain, c.doubling, tricks - c.level - 6,
                                    IsDeclarerVulnerable(boardNo, kSeats.mid(seat, 1)));
    return nsDeclares(seat) ? score : -score;
}

// The same when the declarer takes the double-dummy tricks.
std::optional<int> doubleDummyNsScore(const StoredContract& c, int boardNo,
                                      const BoardHands* hands) {
    if (hands == nullptr || hands->ddTricks.size() != 20) {
        return std::nullopt;
    }
    static const int declarerRow[] = {0, 2, 1, 3};  // N, E, S, W to the table's N, S, E, W
    static const QStringList strains = {QStringLiteral("NT"), QStringLiteral("S"),
                                        QStringLiteral("H"), QStringLiteral("D"),
                                        QStringLiteral("C")};
    bool ok = false;
    const int tricks =
        hands->ddTricks.mid(declarerRow[c.declarerSeat] * 5 + int(strains.indexOf(c.strain)), 1)
            .toInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return nsScoreOf(c, c.declarerSeat, tricks, boardNo);
}

bool farFromAll(int score, const std::vector<int>& others) {
    return std::all_of(others.begin(), others.end(),
                       [score](int other) { return std::abs(score - other) > kFarApart; });
}

bool fitsOne(int score, const std::vector<int>& others) {
    return std::any_of(others.begin(), others.end(),
                       [score](int other) { return std::abs(score - other) <= kMirrorFits; });
}

QString sideText(bool ns) {
    return ns ? QStringLiteral("N/S") : QStringLiteral("E/W");
}

// Why a played line looks swapped, or empty: far from every other result (and from the deal's
// double-dummy score where one is kept) while its mirror fits one of them. The mirror of a typed
// score is the same score for the other side; of a contract, the same contract and tricks by a
// declarer of the other side, at that side's vulnerability.
QString swappedReason(const TravellerRecord& line, int score, const std::vector<int>& others,
                      const BoardHands* hands) {
    if (others.size() < 2 || !farFromAll(score, others)) {
        return QString();
    }
    const std::optional<StoredContract> contract = readContract(line);
    if (!contract || line.Result_tricks < 1 || line.Result_tricks > 13) {
        return fitsOne(-score, others)
                   ? QStringLiteral("Score looks entered for the wrong side: %1 for %2")
                         .arg(std::abs(score))
                         .arg(sideText(score > 0))
                   : QString();
    }
    const int mirror =
        nsScoreOf(*contract, (contract->declarerSeat + 1) % 4, line.Result_tricks, line.Board_no);
    const std::optional<int> doubleDummy = doubleDummyNsScore(*contract, line.Board_no, hands);
    if (!fitsOne(mirror, others) || (doubleDummy && std::abs(score - *doubleDummy) <= kFarApart)) {
        return QString();
    }
    return QStringLiteral("Declarer looks swapped: %1 by %2 is far from every other result")
        .arg(line.Contract, line.Declarer.toUpper());
}

// Why a contract nobody else reached scores far outside the field, or empty.
QString loneContractReason(const TravellerRecord& line, int score, const std::vector<int>& others,
                           const TravellerRows& rows) {
    const std::optional<StoredContract> contract = readContract(line);
    if (!contract || others.size() < 2) {
        return QString();
    }
    const bool reachedElsewhere =
        std::any_of(rows.begin(), rows.end(), [&](const TravellerRecord& other) {
            if (&other == &line || !playedNsScore(other)) {
                return false;
            }
            const std::optional<StoredContract> theirs = readContract(other);
            return theirs && theirs->level == contract->level && theirs->strain == contract->strain;
        });
    const auto [low, high] = std::minmax_element(others.begin(), others.end());
    if (reachedElsewhere || (score >= *low - kFarApart && score <= *high + kFarApart)) {
        return QString();
    }
    return QStringLiteral("Only table in %1%2, and %3 is far outside the field")
        .arg(contract->level)
        .arg(contract->strain)
        .arg(score);
}

QString leadReason(const TravellerRecord& line, const BoardHands* hands) {
    const int declarer =
        line.Declarer.size() == 1 ? int(kSeats.indexOf(line.Declarer.toUpper())) : -1;
    if (hands == nullptr || declarer < 0 || line.Lead_card.isEmpty()) {
        return QString();
    }
    const int leader = (declarer + 1) % 4;
    if (hands->hands[leader].isEmpty() || HandHoldsLead(hands->hands[leader], line.Lead_card)) {
        return QString();
    }
    return QStringLiteral("Lead %1 is not in %2's hand").arg(line.Lead_card, kSeats.mid(leader, 1));
}

QStringList lineReasons(const TravellerRecord& line, const TravellerRows& rows,
                        const BoardHands* hands, const AttainableScores& tables) {
    std::vector<int> others;
    bool everyOtherPlayed = rows.size() > 2;
    for (const TravellerRecord& other : rows) {
        if (&other == &line) {
            continue;
        }
        const std::optional<int> score = playedNsScore(other);
        everyOtherPlayed = everyOtherPlayed && score.has_value();
        if (score) {
            others.push_back(*score);
        }
    }
    QStringList why;
    if (IsTravellerRowUnscored(line)) {
        why << QStringLiteral("No result");
    }
    if (isPassedOut(line) && everyOtherPlayed) {
        why << QStringLiteral("Passed out here, played at every other table");
    }
    if (const std::optional<int> score = playedNsScore(line)) {
        const bool ns = *score > 0;
        if (!IsScoreAttainable(tables, line.Board_no, sideText(ns), std::abs(*score))) {
            why << QStringLiteral("No contract scores %1 for %2 at this vulnerability")
                       .arg(std::abs(*score))
                       .arg(sideText(ns));
        }
        const QString swapped = swappedReason(line, *score, others, hands);
        const QString lone =
            swapped.isEmpty() ? loneContractReason(line, *score, others, rows) : QString();
        for (const QString& reason : {swapped, lone}) {
            if (!reason.isEmpty()) {
                why << reason;
            }
        }
    }
    if (const QString lead = leadReason(line, hands); !lead.isEmpty()) {
        why << lead;
    }
    return why;
}

}  // namespace

std::vector<SuspiciousLine> FindSuspiciousLines(const std::vector<TravellerRows>& boards,
                                                const HandRecordBoards& hands,
                                                const AttainableScores& tables) {
    std::vector<SuspiciousLine> found;
    for (const TravellerRows& rows : boards) {
        for (const TravellerRecord& line : rows) {
            const auto deal = hands.find(line.Board_no);
            const QStringList why =
                lineReasons(line, rows, deal == hands.end() ? nullptr : &deal->second, tables);
            if (!why.isEmpty()) {
                found.push_back({line.Board_no, line.Pair_NS, line.Pair_EW, why});
            }
        }
    }
    return found;
}

bool HandHoldsLead(const QString& hand, const QString& typedOrStored) {
    const QString lead = NormaliseLeadCard(typedOrStored.toUpper());
    static const QString suits = QStringLiteral("SHDC");
    const QStringList holdings = hand.split(QLatin1Char('.'));
    const int suit = lead.isEmpty() ? -1 : int(suits.indexOf(lead.right(1).toUpper()));
    QString rank = lead.chopped(lead.isEmpty() ? 0 : 1).toUpper();
    if (holdings.size() != 4 || suit < 0 || rank.isEmpty()) {
        return holdings.size() == 4;
    }
    if (rank == QLatin1String("X")) {
        return !holdings.at(suit).isEmpty();
    }
    if (rank == QLatin1String("10")) {
        rank = QStringLiteral("T");
    }
    return rank.size() == 1 && holdings.at(suit).contains(rank, Qt::CaseInsensitive);
}
