/*
 * Prepares the shared results globals for one event or multi-section, keeps its traveller lines in
 * memory grouped by board, and works out which lines have to be written back. InitResultsData
 * comes first, because the board count it sets decides how many board ranks LoadTravellerStore can
 * index. The board functions then reach lines by rank through that index: GetBoardRows hands out
 * copies, PutBoardRows returns them to the same positions, and GetBoardWriteBack compares the
 * store with the values read from the database.
 */
#include "results/ResultsContext.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/RowNumbers.h"
#include "results/BoardScoring.h"
#include "results/ResultsHooks.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Text that is empty or not a number comes back as 0, the result of a failed toInt.
int eventInt(qint64 eventKey, const char* column)
{
    return GetEventValue(eventKey, QString::fromLatin1(column)).toInt();
}

// The per-event values of the first member stand for the whole multi-section.
void LoadMultiSection(qint64 sectionKey)
{
    gSectionEventKeys = GetEventKeys(0, sectionKey);
    if (!gSectionEventKeys.empty()) {
        const qint64 first = gSectionEventKeys.front();
        gEventDate = GetEventValue(first, QStringLiteral("Event_date"));
        gScoresOmitted = eventInt(first, "Scores_omitted");
        gScoringMethod = eventInt(first, "Scoring");
        gMpScale = eventInt(first, "Mp_scale");
    }
    // When no section matches, value_or supplies an invalid QVariant and the description becomes
    // empty text.
    gEventDescription =
        DbScalar(QStringLiteral("select Section_Name from tblMSections where Section_Key = ?"),
                 ScoreDb, {sectionKey})
            .value_or(QVariant())
            .toString();
}

}  // namespace

void InitResultsData(qint64 eventKey, qint64 sectionKey)
{
    // Reset before the early returns below, so that an event that loads no travellers does not
    // keep the previous one's lines, datums or top. GetBoardTop never returns less than 0, so -1
    // means that no top has been worked out.
    gBoardTop = -1;
    gTravellerStore.clear();
    gBoardRowIndex.clear();
    gStoredLines.clear();
    gButlerDatums.clear();
    if (sectionKey <= 0) {
        gEventDescription = GetEventValue(eventKey, QStringLiteral("Description"));
        gEventDate = GetEventValue(eventKey, QStringLiteral("Event_date"));
        gScoresOmitted = eventInt(eventKey, "Scores_omitted");
        gScoringMethod = eventInt(eventKey, "Scoring");
        gMpScale = eventInt(eventKey, "Mp_scale");
        gCurEventIsTeams = IsTeamsEvent(eventKey);
        gCurEventIsTeamsT = IsTeamsTEvent(eventKey);
        gCurEventIsPairs = IsPairsEvent(eventKey);
        gCurEventIsSwiss = IsSwissTeamsEvent(eventKey);
        gClubFactorWarned = false;
        gSectionEventKeys.clear();
    } else {
        // A multi-section is handled as a pairs event whatever its members are.
        gCurEventIsTeams = gCurEventIsTeamsT = gCurEventIsSwiss = false;
        gCurEventIsPairs = true;
        LoadMultiSection(sectionKey);
    }
    // Has to be set before the store is loaded, because the board index gets one element per
    // board. For a single Swiss teams event it holds the number of rounds instead.
    gNoOfBoards = sectionKey <= 0 && gCurEventIsSwiss ? GetNoOfRounds(eventKey)
                                                       : GetNoOfBoards(eventKey, sectionKey);
    gTwoDivisions = GetDblHowDivisor(gCurrentClubKey, eventKey, sectionKey);
    gEventWinners = GetEventWinners(eventKey, sectionKey);
    if (sectionKey <= 0 && IsResultsOnly(eventKey)) {
        UpdateEvent({{QStringLiteral("Data_changed"), false}}, eventKey);
        return;
    }
    // Other kinds of event stop here with an empty store and a board top of -1.
    if (!gCurEventIsPairs && !gCurEventIsTeamsT) {
        return;
    }
    // The index and the stored lines refer to the returned store by position, so the three are
    // only valid as a set from the same load.
    gTravellerStore = LoadTravellerStore(eventKey, sectionKey, gBoardRowIndex, gStoredLines);
    if (gCurEventIsTeamsT && !IsControlPanelLoaded()) {
        CalcTeamCrossImps();
    }
    if (gScoringMethod == 1) {
        gButlerDatums = CalcButlerDatums(gScoresOmitted, gNoOfBoards);
    }
    gBoardTop = GetBoardTop(gNoOfBoards);
}

// Each new board number met in the sorted lines takes the next rank, so a rank counts the boards
// that have lines and is not the board number. With lines on boards 1, 2 and 5 and gNoOfBoards at
// 3, rank 3 covers board 5.
TravellerRows LoadTravellerStore(qint64 eventKey, qint64 sectionKey,
                                 std::vector<std::pair<int, int>>& index,
                                 std::vector<StoredLine>& stored) {
    // An untouched {0, 0} is an empty range, which is how a rank without lines yields no rows.
    index.assign(std::max(0, gNoOfBoards), {0, 0});
    stored.clear();
    TravellerRows store;
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return store;
    }
    QString marks;
    SqlParams params;
    // One placeholder per event key, so three keys give "?,?,?" and the values themselves are
    // bound.
    for (qint64 key : keys) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << key;
    }
    int rank = 0;
    int lastBoard = 0;
    // Every line of the event at each recalculation: read straight from the statement, with
    // Qt's conversions of each value kept.
    const auto readLine = [&](const DbRow& row) {
        TravellerRecord& r = store.emplace_back();
        r.Event_key = WholeAt(row, 0);
        r.Board_no = IntAt(row, 1);
        r.Round_no = IntAt(row, 2);
        r.Pair_NS = IntAt(row, 3);
        r.Pair_EW = IntAt(row, 4);
        r.Contract = row.text(5);
        r.Declarer = row.text(6);
        r.Result_tricks = IntAt(row, 7);
        r.Lead_card = row.text(8);
        r.NS_score = IntAt(row, 9);
        r.EW_score = IntAt(row, 10);
        r.Average = row.text(11);
        r.Fine_NS = RealAt(row, 12);
        r.Fine_EW = RealAt(row, 13);
        r.FMP_NS = RealAt(row, 14);
        r.FMP_EW = RealAt(row, 15);
        // Added once per line, which keeps element i in step with line i of the store. Column 16
        // is the rowid; 14 and 15 are the match points again, this time as the database holds
        // them.
        stored.push_back({row.integer(16), row.storedNumber(14), row.storedNumber(15)});
        // The size test lets the first line open rank 1 even when its board number is 0, the
        // starting value of lastBoard.
        if (store.size() == 1 || r.Board_no != lastBoard) {
            ++rank;
            lastBoard = r.Board_no;
        }
        const int position = int(store.size()) - 1;
        if (rank <= int(index.size())) {
            auto& range = index[rank - 1];
            // The end of a range is at least 1 once it has a line, so 0 marks a rank still empty.
            // Lines at positions 4 to 6 end up as {4, 7}.
            if (range.second == 0) {
                range.first = position;
            }
            range.second = position + 1;
        }
    };
    // Sorting by board first keeps the lines of a board adjacent across all member events; the
    // ranges rely on that.
    DbReadRows(
        QStringLiteral("select Event_key,Board_no,Round_no,Pair_NS,Pair_EW,Contract,Declarer,"
                       "Result_tricks,Lead_card,NS_score,EW_score,Average,Fine_NS,Fine_EW,FMP_NS,"
                       "FMP_EW,rowid from tblTravellers where Event_key in(%1) "
                       "order by Board_no asc,Event_key asc,Pair_NS asc")
            .arg(marks),
        ScoreDb, params, readLine);
    return store;
}

// Changes to the returned copies reach the store only through PutBoardRows.
TravellerRows GetBoardRows(int rank)
{
    if (rank < 1 || rank > int(gBoardRowIndex.size())) {
        return {};
    }
    const auto [first, last] = gBoardRowIndex[rank - 1];
    return TravellerRows(gTravellerStore.begin() + first, gTravellerStore.begin() + last);
}

// Rows are matched by position alone, so they must still be in the order GetBoardRows gave. Rows
// beyond the rank's range are dropped, and a shorter list leaves the remaining lines as they were.
void PutBoardRows(int rank, const TravellerRows& rows)
{
    if (rank < 1 || rank > int(gBoardRowIndex.size())) {
        return;
    }
    const int first = gBoardRowIndex[rank - 1].first;
    const int last = gBoardRowIndex[rank - 1].second;
    for (int i = 0; i < int(rows.size()) && first + i < last; ++i) {
        gTravellerStore[first + i] = rows[i];
    }
}

// Groups the rank's lines by event, board and both pairs, then decides for each group whether it
// needs writing. The results point into gTravellerStore, so they must be used before the store is
// loaded again or cleared.
std::vector<TravellerWrite> GetBoardWriteBack(int rank) {
    if (rank < 1 || rank > int(gBoardRowIndex.size())) {
        return {};
    }
    // A store not loaded from the database has nothing to compare with: every line by its key.
    const bool known = gStoredLines.size() == gTravellerStore.size();
    const auto [first, last] = gBoardRowIndex[rank - 1];
    using LineKey = std::tuple<qint64, int, int, int>;
    std::map<LineKey, std::vector<int>> lines;
    for (int i = first; i < last; ++i) {
        const TravellerRecord& r = gTravellerStore[i];
        lines[{r.Event_key, r.Board_no, r.Pair_NS, r.Pair_EW}].push_back(i);
    }
    std::vector<std::pair<int, qint64>> writes;  // store position, row (0: by its key)
    for (const auto& [key, positions] : lines) {
        // Updates by key set every row of the group, so the last line's values are what remains.
        // The group is skipped only if all its rows hold them already: with 40 and 60 stored and
        // 60 on the last line, both lines are written.
        const TravellerRecord& lastLine = gTravellerStore[positions.back()];
        const auto holds = [&lastLine](int i) {
            // An empty optional equals no number, so a line whose stored match points were not
            // numeric is written.
            return gStoredLines[i].ns == double(lastLine.FMP_NS) &&
                   gStoredLines[i].ew == double(lastLine.FMP_EW);
        };
        if (known && std::all_of(positions.begin(), positions.end(), holds)) {
            continue;
        }
        for (int i : positions) {
            writes.emplace_back(i, known && positions.size() == 1 ? gStoredLines[i].rowid : 0);
        }
    }
    // The map yields groups by event before board; sorting on the position restores store order.
    std::sort(writes.begin(), writes.end());
    std::vector<TravellerWrite> result;
    result.reserve(writes.size());
    for (const auto& [position, rowid] : writes) {
        result.push_back({rowid, &gTravellerStore[position]});
    }
    return result;
}

// Boards with 5, 7 and 6 scored lines give 7, and a store without scored lines gives 0.
int GetBoardTop(int boards)
{
    int top = 0;
    for (int rank = 1; rank <= boards && rank <= int(gBoardRowIndex.size()); ++rank) {
        const auto [first, last] = gBoardRowIndex[rank - 1];
        int count = 0;
        for (int i = first; i < last; ++i) {
            count += IsScoreMissing(gTravellerStore[i].NS_score, gTravellerStore[i].EW_score) ? 0 : 1;
        }
        top = std::max(top, count);
    }
    return top;
}

// An average code takes precedence, so a line with a code and no scores counts as artificial only.
// The counters are added to and not reset, so the caller sets their starting values.
bool CountNonRealScore(const QString& average, int nsScore, int ewScore, int& artificial,
                       int& missing)
{
    if (average.isEmpty() && !IsScoreMissing(nsScore, ewScore)) {
        return false;
    }
    if (!average.isEmpty()) {
        ++artificial;
    } else {
        ++missing;
    }
    return true;
}

void CountMissingWithoutFine(const TravellerRecord& row, int& count)
{
    if (IsScoreMissing(row.NS_score, row.EW_score) && HasNoFines(row.Fine_NS, row.Fine_EW)) {
        ++count;
    }
}

// The conversion to a number drops leading zeros: "060040" gives "60" here and "40" in
// GetAverageEW.
QString GetAverageNS(const QString& average)
{
    return average.isEmpty() ? QString() : QString::number(average.left(3).toInt());
}

QString GetAverageEW(const QString& average)
{
    return average.isEmpty() ? QString() : QString::number(average.right(3).toInt());
}

// Reads the database and not gTravellerStore, so it shows the match points last stored and does
// not depend on InitResultsData. Without lines max() is NULL, which reads as pair number 0.
std::vector<BoardScoreEntry> GetPairBoardScores(qint64 eventKey, int& maxNS, int& maxEW,
                                                const QString& winners)
{
    maxNS = DbScalar(QStringLiteral("select max(Pair_NS) from tblTravellers where Event_key = ?"),
                     ScoreDb, {eventKey})
                .value_or(0)
                .toInt();
    maxEW = DbScalar(QStringLiteral("select max(Pair_EW) from tblTravellers where Event_key = ?"),
                     ScoreDb, {eventKey})
                .value_or(0)
                .toInt();
    std::vector<BoardScoreEntry> entries;
    const bool one = winners == QLatin1String("One");
    auto q = DbSelect(QStringLiteral("select Pair_NS,Pair_EW,FMP_NS,FMP_EW,Board_No from tblTravellers "
                                     "where Event_key = ? order by Board_no asc"),
                      ScoreDb, {eventKey});
    while (q && q->next()) {
        const int board = q->value(4).toInt();
        entries.push_back({q->value(0).toInt(), one ? QStringLiteral("N/E") : QStringLiteral("N/S"),
                           q->value(2).toFloat(), board});
        entries.push_back({q->value(1).toInt(), one ? QStringLiteral("N/E") : QStringLiteral("E/W"),
                           q->value(3).toFloat(), board});
    }
    return entries;
}
