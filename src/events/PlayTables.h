// The rules of an event's play rows: a traveller row's "no result", passed-out and artificial
// values, clearing a result, and how one pair's row is addressed.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <optional>
#include <utility>

// The condition that picks traveller rows still waiting for a result.
inline const QString kMissingScoreCondition =
    QStringLiteral("NS_score=-1 and EW_score=-1 and Average=''");

enum class TravellerResult { Missing, PassedOut, Artificial, Played };

// What a traveller row holds, from its contract, scores and average.
TravellerResult ClassifyTravellerResult(const QString& contract, int nsScore, int ewScore,
                                        const QString& average);

// An artificial score as stored: the north-south then the east-west percentage, three digits
// each ("060040"); nullopt when a percentage lies outside 0 to 100.
std::optional<QString> FormatArtificialScore(int nsPercent, int ewPercent);
// The two percentages of a stored artificial score; nullopt when it is not six digits.
std::optional<std::pair<int, int>> ParseArtificialScore(const QString& average);

// Puts the no-result values back into one traveller row (addressed by event, board and the two
// pairs) and marks the event changed, both or neither.
bool ClearTravellerResult(qint64 eventKey, int boardNo, int pairNs, int pairEw);

// The condition (" where ...") and values that address one pair's row: event and pair number,
// and in an event with two winners also the pair's direction, since a north-south and an
// east-west pair share numbers there.
struct RowAddress {
    QString condition;
    SqlParams params;
};
RowAddress PairRowAddress(qint64 eventKey, int pairNumber, const QString& pairDirection,
                          const QString& winners);
