/*
 * Reads the pairs from tblPlayers already sorted, gives them places by walking that order, and
 * then hands the placed list to the award hook and the handicap step. GetResultsPairsInfo drives
 * this, and its SQL alone decides the order. AssignPairPlaces compares each row only with the one
 * above, so it needs a sorted list with each direction or division in one block.
 * SecondDivisionStart applies the same half-field limit as the two-division query, so the places
 * restart where the second select began.
 */
#include "results/PairRanking.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "results/Handicaps.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"

namespace {

// readPairs takes the columns by index, so a change in this list must be made there too. %1 takes
// the filter and %2 the event marks; as the filter has a mark of its own, the results-only flag
// must be bound ahead of the event keys.
const QString kSelect = QStringLiteral(
    "select Event_key,Pair_Number,Pair_direction,Nick1,Nick2,Total_MPs,Total_percent,First1,"
    "Sur1,First2,Sur2,NGS_exempt1,NGS_exempt2,Nam_merge,Boards_played,Master_points,"
    "Green_points,[Direction],[Table_no] from tblPlayers where %1 and Event_key in(%2) ");
// The pairs of the ranking: those that played, or every pair of a results-only event, whose
// scores were typed and whose Boards_played stays 0.
const QString kRanked = QStringLiteral("(Boards_played>0 or ?=1)");

// Rows are appended, so two calls build one list with the first division ahead of the second. A
// failed select leaves the list and the flag as they were.
void readPairs(const QString& sql, const SqlParams& params, PairList& pairs, bool& namesMissing)
{
    auto q = DbSelect(sql, ScoreDb, params);
    if (!q) {
        return;
    }
    while (q->next()) {
        PairRecord& p = pairs.emplace_back();
        p.Event_key = q->value(0).toLongLong();
        p.Pair_Number = q->value(1).toInt();
        p.Pair_direction = q->value(2).toString();
        p.Names.Nick1 = q->value(3).toString();
        p.Names.Nick2 = q->value(4).toString();
        p.Total_MPs = q->value(5).toFloat();
        p.Total_percent = q->value(6).toFloat();
        p.Names.First1 = q->value(7).toString();
        p.Names.Sur1 = q->value(8).toString();
        p.Names.First2 = q->value(9).toString();
        p.Names.Sur2 = q->value(10).toString();
        p.Names.NGS_exempt1 = q->value(11).toInt();
        p.Names.NGS_exempt2 = q->value(12).toInt();
        p.Names.Nam_merge = q->value(13).toInt() != 0;
        p.Boards_played = q->value(14).toInt();
        p.Master_points = q->value(15).toInt();
        p.Green_points = q->value(16).toInt();
        p.Direction = q->value(17).toString();
        p.Table_no = q->value(18).toInt();
        // Once a blank name is found the flag stays set, and later rows, including those of a
        // second call, are not checked again.
        if (!namesMissing) {
            for (const QString* name : {&p.Names.First1, &p.Names.Sur1, &p.Names.First2, &p.Names.Sur2}) {
                namesMissing = namesMissing || name->trimmed().isEmpty();
            }
        }
    }
}

}  // namespace

PairList GetResultsPairsInfo(qint64 eventKey, qint64 sectionKey, bool& namesMissing)
{
    PairList pairs;
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return pairs;
    }
    const int divisions = GetDblHowDivisor(gCurrentClubKey, eventKey, sectionKey);
    const QString winners = GetEventWinners(eventKey, sectionKey);
    // A multi-section never counts as results-only here, so its pairs need played boards to be
    // ranked.
    const bool resultsOnly = sectionKey <= 0 && IsResultsOnly(eventKey);
    QString marks;
    SqlParams params{resultsOnly ? 1 : 0};
    for (qint64 key : keys) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << key;
    }
    const QString select = kSelect.arg(kRanked, marks);
    // Divisions are split only with one winner. Otherwise the descending direction puts N/S before
    // E/W, which gives AssignPairPlaces one block per direction.
    if (divisions == 0 || winners != QLatin1String("One")) {
        const QString order = winners != QLatin1String("One")
                                  ? QStringLiteral(" order by Pair_direction desc, Total_percent desc,Pair_number asc")
                                  : QStringLiteral(" order by Total_percent desc,Pair_number asc");
        readPairs(select + order, params, pairs, namesMissing);
    } else {
        const auto count =
            DbScalar(QStringLiteral("select count(*) from tblPlayers where %1 and Event_key in(%2)").arg(kRanked, marks),
                     ScoreDb, params);
        // Half the field plus one: 10 pairs give 6, so 1 to 5 and 6 to 10; 9 pairs give 5.5, so 1
        // to 5 and 6 to 9. If the count cannot be read the limit is 1, and pairs numbered from 1
        // up all come through the second select.
        const double limit = count.value_or(0).toInt() / 2.0 + 1;
        readPairs(select + QStringLiteral(" and Pair_number < ? order by Total_percent desc,Pair_number asc"),
                  SqlParams(params) << limit, pairs, namesMissing);
        readPairs(select + QStringLiteral(" and Pair_number >= ? order by Total_percent desc,Pair_number asc"),
                  SqlParams(params) << limit, pairs, namesMissing);
    }
    // The places are set before the award hook runs, as it receives the list with them.
    AssignPairPlaces(pairs, winners, divisions != 0, false);
    if (!resultsOnly) {
        if (const auto& award = GetResultsHooks().awardPairMasterPoints) {
            award(eventKey, sectionKey, pairs, winners, divisions);
        }
        if (sectionKey <= 0 && IsHandicappedEvent(eventKey)) {
            AddPairHandicaps(pairs, GetHandicapFile(eventKey));
        }
    }
    return pairs;
}

void AssignPairPlaces(PairList& pairs, const QString& winners, bool twoDivisions, bool handicapMode)
{
    const bool twoWinners = winners == QLatin1String("Two");
    // The row count is an index the loop never reaches, so a field without divisions gets no
    // restart.
    const std::size_t secondDivision = twoDivisions ? SecondDivisionStart(pairs) : pairs.size();
    QString previousScore = QStringLiteral("0");
    QString previousDirection;
    int offset = 0;
    for (int i = 0; i < int(pairs.size()); ++i) {
        PairRecord& p = pairs[i];
        if (twoWinners) {
            if (p.Pair_direction != previousDirection) {
                previousDirection = p.Pair_direction;
                offset = i;
                previousScore = QStringLiteral("0");
            }
        } else if (std::size_t(i) == secondDivision) {
            offset = i;
            previousScore = QStringLiteral("0");
        }
        // A handicap of -100 marks a pair without one. It takes the place after the row above and
        // leaves previousScore alone, so its own score is not compared with its neighbours.
        if (handicapMode && p.Handicap == -100) {
            p.Position = i == 0 ? 1 : pairs[i - 1].Position + 1;
            p.Tie = false;
            continue;
        }
        // Scores are compared as text to two decimals, so 61.501 and 61.504 are equal here
        // although the floats differ.
        const double score = handicapMode ? double(p.Total_percent + p.Handicap) : double(p.Total_MPs);
        const QString text = FormatNumberDot(score, 2);
        if (text != previousScore) {
            p.Tie = false;
            // The offset makes places count from the block's first row: with a block starting at
            // index 6, row 6 gets 6 + 1 - 6 = 1.
            p.Position = i + 1 - offset;
        } else {
            // The row above was marked untied when it was visited, so a tie found now has to be
            // written back to it.
            pairs[i - 1].Tie = true;
            p.Position = pairs[i - 1].Position;
            p.Tie = true;
        }
        previousScore = text;
    }
}

// Relies on the lower numbers standing first. With 7 pairs the limit is 4.5, so the first row with
// a number of 5 or more begins the second division.
std::size_t SecondDivisionStart(const PairList& pairs)
{
    // The divisions are the lower and the upper pair numbers; a falling score cannot tell where
    // the second begins, since its leader may score less than the first division's last pair.
    const double divisionLimit = pairs.size() / 2.0 + 1;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].Pair_Number >= divisionLimit) {
            return i;
        }
    }
    return pairs.size();
}
