/*
 * Records what a finished session sent and puts into words how a later ranking differs from it.
 * CurrentRanking turns the results engine's global lists into plain entries, so the results must
 * have been calculated first. StoreSentRanking and ReadSentRanking save and restore such a list,
 * and RankingChanges matches two lists by their entry text. The ids of completed steps are kept
 * separately, as one text in the event's own record.
 */
#include "results/SentSession.h"

#include "core/Database.h"
#include "core/TextHelpers.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"

namespace {

const QString kDash = QStringLiteral(" \u2013 ");
const QString kArrow = QStringLiteral(" \u2192 ");

// This text is also the key by which findEntry matches two rankings, so a change of its form would
// make pairs already stored appear as gone and new. Direction "N/S" with number 3 gives "N-S 3";
// with one winner the direction is left out.
QString pairEntry(const PairRecord& p) {
    if (gEventWinners.compare(QLatin1String("One"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Pair %1").arg(p.Pair_Number);
    }
    // A copy, because replace changes the string in place.
    QString side = p.Pair_direction;
    return side.replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') +
           QString::number(p.Pair_Number);
}

// The dash appears only when both surnames are present.
QString surnames(const PairNames& names) {
    if (names.Sur2.isEmpty()) {
        return names.Sur1;
    }
    return names.Sur1.isEmpty() ? names.Sur2 : names.Sur1 + kDash + names.Sur2;
}

QString scoreText(double score, bool percent) {
    return FormatWithDot(score, QStringLiteral("0.00")) +
           (percent ? QStringLiteral("%") : QString());
}

// The result points into the ranking passed in and is valid only while that list stays unchanged;
// null means that the entry is absent.
const SentRankingEntry* findEntry(const SentRanking& ranking, const QString& entry) {
    for (const SentRankingEntry& e : ranking) {
        if (e.entry == entry) {
            return &e;
        }
    }
    return nullptr;
}

// Scores the files round to two places: a difference they do not show is none.
bool sameScore(double a, double b) {
    // Comparing the formatted text makes 56.201 and 56.204 equal, as both show 56.20.
    return FormatWithDot(a, QStringLiteral("0.00")) == FormatWithDot(b, QStringLiteral("0.00"));
}

}  // namespace

// The last two digits are checked first because 11, 12 and 13 take "th": 112 gives "112th", while
// 22 gives "22nd". A tie puts "=" in front.
QString OrdinalPlace(int position, bool tie) {
    const int lastTwo = position % 100;
    const int last = position % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return (tie ? QStringLiteral("=") : QString()) + QString::number(position) +
           QLatin1String(suffix);
}

// The event kind decides which global list is read, and its order is kept. A team is named by the
// surnames of its NS_pair only, and its score is Total_vimps where a pair has its percentage.
SentRanking CurrentRanking() {
    SentRanking ranking;
    if (gCurEventIsPairs) {
        for (const PairRecord& p : gPairResults) {
            ranking.push_back({pairEntry(p), surnames(p.Names), OrdinalPlace(p.Position, p.Tie),
                               p.Total_percent, p.Master_points});
        }
        return ranking;
    }
    for (const TeamRecord& t : gTeamResults) {
        ranking.push_back({QStringLiteral("Team %1").arg(t.Team_no), surnames(t.NS_pair),
                           OrdinalPlace(t.Position, t.Tie), t.Total_vimps, t.Master_points});
    }
    return ranking;
}

bool StoreSentRanking(qint64 eventKey, const SentRanking& ranking) {
    // The delete and the inserts belong to one transaction, and every failure returns false before
    // the commit.
    DbTransaction transaction(ScoreDb);
    if (!ExecuteCommand(QStringLiteral("delete from tblSentRanking where Event_Key = ?"), ScoreDb,
                        true, {eventKey})) {
        return false;
    }
    for (const SentRankingEntry& e : ranking) {
        if (!ExecuteCommand(
                QStringLiteral("insert into tblSentRanking (Event_Key, Entry, Names, "
                               "Place, Score, Master_points) values (?, ?, ?, ?, ?, ?)"),
                ScoreDb, true, {eventKey, e.entry, e.names, e.place, e.score, e.masterPoints})) {
            return false;
        }
    }
    return transaction.commit();
}

SentRanking ReadSentRanking(qint64 eventKey) {
    SentRanking ranking;
    // No column holds the rank, so the order of the rows stands for it; StoreSentRanking inserts
    // the entries in ranking order.
    DbReadRows(QStringLiteral("select Entry, Names, Place, Score, Master_points from "
                              "tblSentRanking where Event_Key = ? order by rowid"),
               ScoreDb, {eventKey}, [&](const DbRow& row) {
                   ranking.push_back(
                       {row.text(0), row.text(1), row.text(2), row.real(3), int(row.integer(4))});
               });
    return ranking;
}

// The ids are separated by spaces, so an id must not contain one. Skipping empty parts keeps an
// empty text from yielding one empty id.
QStringList StepsSent(qint64 eventKey) {
    const auto steps =
        DbScalar(QStringLiteral("select Finished_steps from tblEvent where Event_Key = ?"), ScoreDb,
                 {eventKey});
    return steps ? steps->toString().split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
}

// A step already noted counts as success without a write, so repeating a step does not list it
// twice.
bool NoteStepSent(qint64 eventKey, const QString& stepId) {
    QStringList steps = StepsSent(eventKey);
    if (steps.contains(stepId)) {
        return true;
    }
    steps << stepId;
    return UpdateEvent({{QStringLiteral("Finished_steps"), steps.join(QLatin1Char(' '))}},
                       eventKey);
}

// Lines follow the order of the new ranking, with entries that have dropped out at the end.
// Unchanged entries add nothing, and a change of names alone is not reported, so an empty list
// means that places, shown scores and masterpoints all agree.
QStringList RankingChanges(const SentRanking& before, const SentRanking& after, bool percent) {
    QStringList lines;
    for (const SentRankingEntry& now : after) {
        const QString who = now.names.isEmpty()
                                ? now.entry
                                : now.entry + QStringLiteral(" (") + now.names + QLatin1Char(')');
        const SentRankingEntry* was = findEntry(before, now.entry);
        if (!was) {
            lines << who + QStringLiteral(": new in the ranking, ") + now.place;
            continue;
        }
        QStringList changes;
        if (was->place != now.place) {
            changes << was->place + kArrow + now.place;
        }
        if (!sameScore(was->score, now.score)) {
            changes << scoreText(was->score, percent) + kArrow + scoreText(now.score, percent);
        }
        if (was->masterPoints != now.masterPoints) {
            changes << FormatMasterPoints(was->masterPoints) + kArrow +
                           FormatMasterPoints(now.masterPoints) + QStringLiteral(" masterpoints");
        }
        if (!changes.isEmpty()) {
            lines << who + QStringLiteral(": ") + changes.join(QStringLiteral(", "));
        }
    }
    for (const SentRankingEntry& was : before) {
        if (!findEntry(after, was.entry)) {
            lines << was.entry + QStringLiteral(": no longer in the ranking");
        }
    }
    return lines;
}
