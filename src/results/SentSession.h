// What went out when a session was finished, or sent again: the steps that were done and the
// ranking their files carried. Sending again takes the same steps and says, against that
// ranking, what the corrections since changed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One pair or team of a ranking as its files showed it.
struct SentRankingEntry {
    QString entry;  // "N-S 3", "Pair 5", "Team 2"
    QString names;
    QString place;     // "1st", "=2nd"
    double score = 0;  // the percentage of a pair, the total of a team
    int masterPoints = 0;
};
using SentRanking = std::vector<SentRankingEntry>;

// The ranking the results engine holds for the current event, in ranking order.
SentRanking CurrentRanking();
bool StoreSentRanking(qint64 eventKey, const SentRanking& ranking);
SentRanking ReadSentRanking(qint64 eventKey);

// The ids of the steps done for the event, each once.
QStringList StepsSent(qint64 eventKey);
bool NoteStepSent(qint64 eventKey, const QString& stepId);

// "1st", "2nd", "=3rd" ...
QString OrdinalPlace(int position, bool tie);

// In plain words, one line per pair or team whose place, score or masterpoints differ between
// the two rankings ("N-S 3 (Smith - Jones): 2nd → 1st, 56.20% → 58.10%, 0.60 → 0.90
// masterpoints"); scores are percentages when percent is true, masterpoints as the club's
// ranking shows them.
QStringList RankingChanges(const SentRanking& before, const SentRanking& after, bool percent);
