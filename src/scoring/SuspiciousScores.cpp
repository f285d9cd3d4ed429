#include "scoring/SuspiciousScores.h"

#include "core/TravellerReaders.h"
#include "game/ContractScoring.h"
#include "scoring/ScoreSlips.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Two sound results of one board seldom lie further apart than a game swing between close
// contracts; a slip moves a result at least a whole score away, and the line without it lies
// within a trick of another table's.
constexpr int kFarApart = 250;
constexpr int kSlipFits = 50;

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

// What the contract scores for North-South when the declarer takes the double-dummy tricks.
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
    return NsContractScore(c, tricks, boardNo);
}

bool farFromAll(int score, const std::vector<int>& others) {
    return std::all_of(others.begin(), others.end(),
                       [score](int other) { return std::abs(score - other) > kFarApart; });
}

bool fitsOne(int score, const std::vector<int>& others) {
    return std::any_of(others.begin(), others.end(),
                       [score](int other) { return std::abs(score - other) <= kSlipFits; });
}

// Another table played the same contract by the same side within a trick of this line: the line
// is a result that contract gives, however far it lies from the rest (a doubled contract a trick
// further down).
bool sameContractNearby(const TravellerRecord& line, const StoredContract& contract,
                        const TravellerRows& rows) {
    return std::any_of(rows.begin(), rows.end(), [&](const TravellerRecord& other) {
        const std::optional<StoredContract> theirs = readContract(other);
        return &other != &line && playedNsScore(other) && theirs &&
               theirs->level == contract.level && theirs->strain == contract.strain &&
               theirs->doubling == contract.doubling &&
               theirs->declarerSeat % 2 == contract.declarerSeat % 2 &&
               std::abs(other.Result_tricks - line.Result_tricks) <= 1;
    });
}

// The slip a played line most likely holds, or empty: the line is far from every other result
// of its board (and, for a contract, from what the deal's double-dummy table gives it where one
// is kept, and from the same contract's results elsewhere) while the line without the slip fits
// one of them.
QString slipReason(const TravellerRecord& line, int score, const std::vector<int>& others,
                   const TravellerRows& rows, const BoardHands* hands) {
    if (others.size() < 2 || !farFromAll(score, others)) {
        return QString();
    }
    const QString scored =
        QStringLiteral("%1 for %2").arg(std::abs(score)).arg(SideText(score > 0));
    const std::optional<StoredContract> contract = readContract(line);
    const bool typedScore = !contract || line.Result_tricks < 0 || line.Result_tricks > 13;
    if (!typedScore) {
        const std::optional<int> doubleDummy = doubleDummyNsScore(*contract, line.Board_no, hands);
        if ((doubleDummy && std::abs(score - *doubleDummy) <= kFarApart) ||
            sameContractNearby(line, *contract, rows)) {
            return QString();
        }
    }
    const std::vector<ScoreSlip> slips =
        typedScore ? TypedScoreSlips(score, line.Board_no)
                   : ContractSlips(*contract, line.Result_tricks, line.Board_no);
    const auto fitting = std::find_if(slips.begin(), slips.end(), [&](const ScoreSlip& slip) {
        return fitsOne(slip.nsScore, others);
    });
    if (fitting == slips.end()) {
        return QString();
    }
    const QString said =
        typedScore ? scored
                   : QStringLiteral("%1 by %2 taking %3 is %4")
                         .arg(ContractText(contract->level, contract->strain, contract->doubling),
                              line.Declarer.toUpper())
                         .arg(line.Result_tricks)
                         .arg(scored);
    return QStringLiteral("%1: %2; %3 would fit the field")
        .arg(fitting->slip, said, fitting->without);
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
        if (!IsScoreAttainable(tables, line.Board_no, SideText(ns), std::abs(*score))) {
            why << QStringLiteral("No contract scores %1 for %2 at this vulnerability")
                       .arg(std::abs(*score))
                       .arg(SideText(ns));
        }
        if (const QString slip = slipReason(line, *score, others, rows, hands); !slip.isEmpty()) {
            why << slip;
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
