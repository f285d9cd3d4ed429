/*
 * Builds the BridgeWebs results file of the current event and saves it in the club folder.
 * LoadClubSiteInput gathers the event's globals, settings, fines, travellers and matches into one
 * ClubSiteInput, and WriteClubSiteFile turns that into text section by section: header, scores,
 * then travellers where there are any. The result globals must already hold the current event
 * before loading starts. WriteClubSiteResultsFile joins the two steps and saves the encoded text;
 * CreateClubSiteFile adds the messages to the user. Names and fines are lists parallel to the
 * pairs or teams, so one index must mean the same entry in each.
 */
#include "web/ClubSiteResultsFile.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ConstantTables.h"
#include "core/CsvFields.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "core/TravellerReaders.h"
#include "core/YesNo.h"
#include "movements/MovementParams.h"
#include "platform/Messages.h"
#include "players/PlayerGrid.h"
#include "results/BoardPlayed.h"
#include "results/PairsScoring.h"
#include "results/RankingHtml.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/VictoryPoints.h"
#include "web/PageText.h"

#include <QDir>
#include <algorithm>
#include <map>

namespace {

// Gathers the text in memory, so the section writers can append in turn and nothing reaches the
// disk before the whole file is built.
class Lines {
public:
    void line(const QString& text) { m_text += text + QStringLiteral("\r\n"); }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// True for all but a "PreDef" movement that is not a Mitchell. The header's movement number, the
// sort order and the "EW" comment lines all hang on this one test, so they have to change
// together.
bool freeMovement(const ClubSiteInput& in) {
    return in.movementType != QLatin1String("PreDef") || in.mitchell;
}

// A missRoverNo of 1 or more adds a table, but only while missOrRover is off: 7 tables with
// missRoverNo 3 count as 8, and with missOrRover on they stay 7.
int tablesWithRover(const ClubSiteInput& in) {
    return in.tables + (in.missRoverNo >= 1 && !in.missOrRover ? 1 : 0);
}

// Works out the number for the "#Phantom" line, with 0 meaning there is none. The table count it
// adds for the E/W side is the same one writeHeader puts in "#EWAdd", so both must come from
// tablesWithRover.
int phantom(const ClubSiteInput& in) {
    const int t = tablesWithRover(in);
    const int g = in.missRoverNo;
    if (g < 1) {
        // With no number stored, the phantom is the first pair without boards met from the bottom
        // of the ranking upwards. With t at 7, an E/W pair 5 becomes 12 unless there is one
        // winner, while an N/S pair 5 stays 5.
        for (auto it = in.pairs.rbegin(); it != in.pairs.rend(); ++it) {
            if (it->Boards_played < 1) {
                const bool offset = it->Pair_direction != QLatin1String("N/S") &&
                                    in.winners != QLatin1String("One");
                return it->Pair_Number + (offset ? t : 0);
            }
        }
        return 0;
    }
    const bool offset =
        in.winners != QLatin1String("One") && in.missRoverDir != QLatin1String("N/S");
    // In this case the stored number stands as it is and gains t only on the E/W side of an event
    // without a single winner: with t at 7, number 3 gives 10 for E/W and 3 for N/S.
    if (in.movementType == QLatin1String("PreDef") || in.missOrRover) {
        return offset ? g + t : g;
    }
    return offset ? g : g + t;
}

// Writes the tags that tell the reader how to take the sections below. The four branches are
// pairs, isTeamsT, Swiss and the remaining team events, tested in that order.
void writeHeader(Lines& out, const ClubSiteInput& in) {
    out.line(QStringLiteral("#Version;Velloscribe %1.%2.%3")
                 .arg(ProgramVersionMajor())
                 .arg(ProgramVersionMinor())
                 .arg(ProgramVersionRevision()));
    out.line(QStringLiteral("#Email;") + ClubSiteField(in.email));
    out.line(QStringLiteral("#Date;") + FormatDateDMY(in.date));
    out.line(QStringLiteral("#Title;") + ClubSiteField(in.title));
    if (!in.contactName.isEmpty()) {
        out.line(QStringLiteral("#Scorer;") + ClubSiteField(in.contactName));
    }
    const int teams = int(in.teams.size());
    if (in.isPairs) {
        const QString w =
            in.winners == QLatin1String("Two") ? QStringLiteral("2") : QStringLiteral("1");
        static const char* const kKinds[] = {"#Pairs;1", "#Butler;1", "#Crossimp;1"};
        static const char* const kScoring[] = {"#Scoring;0", "#Scoring;5", "#Scoring;3"};
        // Guards the two tables, which have entries for methods 0 to 2 only; with another method
        // the kind and scoring lines are simply left out.
        const bool known = in.scoringMethod >= 0 && in.scoringMethod <= 2;
        if (known) {
            out.line(QString::fromLatin1(kKinds[in.scoringMethod]));
        }
        // A results-only pairs event ends its header here, since the board, movement and phantom
        // lines describe play that such a file does not list.
        if (in.resultsOnly) {
            out.line(QStringLiteral("#Winners;") + w);
            return;
        }
        const int t = tablesWithRover(in);
        out.line(QStringLiteral("#Boards;") + QString::number(in.noOfBoards));
        out.line(QStringLiteral("#Winners;") + w);
        // Two winners take precedence over the movement type: they give 1 even when freeMovement
        // holds. Only a single-winner event is then split into 2 (free) and 0.
        out.line(w == QLatin1String("2") ? QStringLiteral("#Movement;1")
                 : freeMovement(in)      ? QStringLiteral("#Movement;2")
                                         : QStringLiteral("#Movement;0"));
        out.line(QStringLiteral("#Tables;") + QString::number(t));
        out.line(QStringLiteral("#Rounds;") + QString::number(in.rounds));
        out.line(QStringLiteral("#BoardsPerSet;") + QString::number(in.boardsPerRound));
        out.line(QStringLiteral("#Phantom;") + QString::number(phantom(in)));
        // With two winners and 8 tables this gives "#EWAdd;-8", the reverse of the amount phantom
        // adds to an E/W number.
        out.line(w == QLatin1String("2") ? QStringLiteral("#EWAdd;-") + QString::number(t)
                                         : QStringLiteral("#EWAdd;0"));
        out.line(QStringLiteral("#SimpleMPs;False"));
        if (known) {
            out.line(QString::fromLatin1(kScoring[in.scoringMethod]));
        }
    } else if (in.isTeamsT) {
        out.line(QStringLiteral("#Teams;1"));
        out.line(QStringLiteral("#Boards;") + QString::number(in.noOfBoards));
        out.line(QStringLiteral("#Winners;1"));
        out.line(QStringLiteral("#Tables;") + QString::number(in.tables));
        out.line(QStringLiteral("#Rounds;") + QString::number(in.rounds));
        out.line(QStringLiteral("#BoardsPerSet;") + QString::number(in.boardsPerRound));
        out.line(QStringLiteral("#Scoring;0"));
        out.line(QStringLiteral("#ImpScoring;True"));
        out.line(QStringLiteral("#Matches;") + QString::number(teams));
    } else if (in.isSwiss) {
        out.line(QStringLiteral("#Teams;1"));
        out.line(QStringLiteral("#Swiss;1"));
        out.line(QStringLiteral("#Winners;1"));
        if (!in.resultsOnly) {
            out.line(QStringLiteral("#Matches;") + QString::number(in.noOfBoards));
        }
    } else {
        out.line(QStringLiteral("#Teams;1"));
        if (!in.resultsOnly) {
            out.line(QStringLiteral("#Scoring;0"));
            out.line(QStringLiteral("#ImpScoring;True"));
            out.line(QStringLiteral("#Matches;") + QString::number(teams));
        }
    }
}

// Gives a plain "0" when the event has no master point scale or the entry won none, so the column
// is filled in either case and FormatMasterPoints sees positive points only.
QString masterPoints(const ClubSiteInput& in, int points) {
    return in.mpScale <= 0 || points <= 0 ? QStringLiteral("0")
                                          : FormatMasterPoints(in.abfMasterPoints, points);
}

// The columns here must match the cells pairLine builds for the same scoring method, including the
// extra hcap column of a handicapped event. In a two-winner event it is written again when the
// direction changes.
void writePairsHeading(Lines& out, const ClubSiteInput& in) {
    out.line(QStringLiteral("#Scores"));
    if (in.scoringMethod == 0) {
        out.line(
            in.handicapped
                ? QStringLiteral(
                      "Position;Pair;Name1;Name2;Cat;Adjust;Score;Tops;Percent;hcap;MPTS;Green")
                : QStringLiteral(
                      "Position;Pair;Name1;Name2;Cat;Adjust;Score;Tops;Percent;MPTS;Green"));
    } else if (in.scoringMethod == 1 || in.scoringMethod == 2) {
        out.line(QStringLiteral("Position;Pair;Name1;Name2;Cat;Adjust;Score;MPTS;Green"));
    }
}

QString handicapColumn(float handicap) {
    // The value -100 is written bare, without decimals. Other values get two decimals, and a plus
    // sign only above zero, because a negative number brings its own sign.
    if (handicap == -100.0f) {
        return QStringLiteral("-100");
    }
    return (handicap > 0 ? QStringLiteral("+") : QString()) + FormatNumberDot(handicap, 2);
}

// Builds one row under writePairsHeading's columns. The names cell already holds "Name1;Name2", so
// it fills two columns, and the empty cell after it is Cat.
QString pairLine(const ClubSiteInput& in, const PairRecord& p, const QString& names, float fine,
                 int most) {
    int position = p.Position;
    // In a two-division event the pairs numbered above the tables in play are placed after the
    // first division: with 8 tables in play, pair 11 lying second is written as 10.
    if (in.twoDivisions != 0 && p.Pair_Number > in.tablesInPlay) {
        position += in.tablesInPlay;
    }
    QStringList cells{QString::number(position), QString::number(p.Pair_Number), names, QString(),
                      VarToSqlNumber(double(fine))};
    if (in.scoringMethod == 0) {
        // The total is scaled to the boards the pair played, then the fine is taken out again. As
        // fine is minus the sum of the fines, this adds: 24 of 27 boards, a total of 270 and a
        // fine of -5 give 240 + 5 = 245, with -5 in the Adjust column. The test on most avoids a
        // division by zero when nobody has played.
        const double score = most > 0 ? double(p.Boards_played) * p.Total_MPs / most - fine : 0;
        cells << (in.resultsOnly ? QString() : FormatNumberDot(score, 2))
              << (in.resultsOnly ? QString()
                                 : QString::number(qint64(2 * in.boardTop - 2) * p.Boards_played))
              << FormatNumberDot(p.Total_percent, 2);
        if (in.handicapped) {
            cells << handicapColumn(p.Handicap);
        }
    } else {
        cells << FormatNumberDot(p.Total_MPs, 2);
    }
    cells << masterPoints(in, p.Master_points) << QStringLiteral("0.00");
    return cells.join(QLatin1Char(';'));
}

// The key is compared as text, so the number is padded to two digits: 7 becomes "07" and sorts
// before "12", which holds for numbers up to 99. In a free movement the letter in front puts the
// whole N line before the other one.
QString sortKey(const ClubSiteInput& in, const PairRecord& p) {
    const QString number = (QStringLiteral("00") + QString::number(p.Pair_Number)).right(2);
    if (!freeMovement(in)) {
        return number;
    }
    return (p.Direction == QLatin1String("N") ? QStringLiteral("A") : QStringLiteral("B")) + number;
}

void writePairs(Lines& out, const ClubSiteInput& in) {
    // The file lists the pairs by line and number, not by place; a stable sort keeps equal
    // keys in ranking order as the repeated neighbour swaps do.
    std::vector<size_t> order(in.pairs.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorts indexes rather than records, because pairNames and pairFines are found by the pair's
    // place in the ranking and would no longer match if the pairs themselves were moved.
    std::stable_sort(order.begin(), order.end(), [&in](size_t a, size_t b) {
        return sortKey(in, in.pairs[a]) < sortKey(in, in.pairs[b]);
    });
    const int most = GetMaxBoardsPlayed(in.pairs);
    writePairsHeading(out, in);
    QString line;
    if (!order.empty()) {
        const PairRecord& first = in.pairs[order[0]];
        // Sets the direction the first heading stands for. If the list starts with another
        // direction than N, the second pair decides, so a list made up of E pairs alone gets no
        // second heading.
        line = first.Direction == QLatin1String("N") || order.size() < 2
                   ? first.Direction
                   : in.pairs[order[1]].Direction;
    }
    for (const size_t i : order) {
        const PairRecord& p = in.pairs[i];
        // Pairs without a board are dropped, except in a results-only event, where they are still
        // listed.
        if (!in.resultsOnly && p.Boards_played < 1) {
            continue;
        }
        // Two winners get a fresh "#Scores" heading for the second line, so each has its own
        // table. A single winner in a free movement gets only the comment, as both lines share one
        // ranking table.
        if (in.winners == QLatin1String("Two") && p.Direction != line) {
            line = p.Direction;
            writePairsHeading(out, in);
            out.line(QStringLiteral("#Comment;EW"));
        } else if (in.winners == QLatin1String("One") && freeMovement(in) && p.Direction != line) {
            line = p.Direction;
            out.line(QStringLiteral("#Comment;EW"));
        }
        out.line(pairLine(in, p, in.pairNames[i], in.pairFines[i], most));
    }
}

// A lead written suit first (SK) reads rank first (KS).
QString normalisedLead(const QString& lead) {
    // The whole rank moves, not just one character, so "S10" becomes "10S". "KS" starts with no
    // suit letter and is left alone, and the empty test has to come first because at(0) needs a
    // character.
    if (!lead.isEmpty() && QStringLiteral("SHDC").contains(lead.at(0))) {
        return lead.mid(1) + lead.at(0);
    }
    return lead;
}

// Writes one "#Board" block for each board with play and one row for each result. It serves pairs
// events and isTeamsT events, whose boards LoadClubSiteInput has read.
void writeTravellers(Lines& out, const ClubSiteInput& in, bool exportFile) {
    if (in.scoringMethod == 1) {
        out.line(QStringLiteral("#Boardformat;Board;Session;Datum"));
    } else if (in.scoringMethod == 0 || in.scoringMethod == 2 || in.scoringMethod == 3) {
        out.line(QStringLiteral("#Boardformat;Board;Session"));
    }
    out.line(QStringLiteral("#Travellers"));
    out.line(QStringLiteral("NS;EW;NSScore;EWScore;NSPts;EWPts;Bid;Made;By;Lead"));
    const bool exact = in.scoringMethod != 0;
    for (size_t b = 0; b < in.boards.size(); ++b) {
        const TravellerRows& rows = in.boards[b];
        if (IsBoardNotPlayed(rows)) {
            continue;
        }
        const int board = int(b) + 1;
        if (in.scoringMethod == 1) {
            // The Datum column is announced for method 1, so a value has to follow even when the
            // list of datums is shorter than the list of boards; 0 fills the gap.
            const int datum = b < in.butlerDatums.size() ? in.butlerDatums[b] : 0;
            out.line(QStringLiteral("#Board;%1;1;%2").arg(board).arg(datum));
        } else {
            out.line(QStringLiteral("#Board;%1;1").arg(board));
        }
        for (const TravellerRecord& r : rows) {
            // A row without a score is still kept when it carries an average, which is written
            // further down as percentages.
            if (IsScoreMissing(r.NS_score, r.EW_score) && r.Average.isEmpty()) {
                continue;
            }
            // Only the side that scored gets a number: 420 for N/S with 0 for E/W gives "420" and
            // an empty field. With both at 0 the two fields would read "0", and the block below
            // settles what is written instead.
            QString ns = r.NS_score < 0 || r.EW_score > 0 ? QString() : QString::number(r.NS_score);
            QString ew = r.EW_score < 0 || r.NS_score > 0 ? QString() : QString::number(r.EW_score);
            QString bid = r.Contract;
            // Two zero scores mean either an average or a passed-out board. The average is split
            // into a percentage for each side; without one, "0" goes to N/S only and the bid
            // becomes "PASS".
            if (r.NS_score == 0 && r.EW_score == 0) {
                if (!r.Average.isEmpty()) {
                    ns = GetAverageNS(r.Average) + QStringLiteral("%");
                    ew = GetAverageEW(r.Average) + QStringLiteral("%");
                } else {
                    ns = QStringLiteral("0");
                    ew.clear();
                    bid = QStringLiteral("PASS");
                }
            }
            out.line(QStringList{QString::number(r.Pair_NS), QString::number(r.Pair_EW), ns, ew,
                                 FormatScoreNudged(r.FMP_NS, r.FMP_EW, exact, exportFile),
                                 FormatScoreNudged(r.FMP_EW, r.FMP_NS, exact, exportFile), bid,
                                 QString::number(r.Result_tricks), r.Declarer,
                                 normalisedLead(r.Lead_card)}
                         .join(QLatin1Char(';')));
        }
    }
}

// Writes one field for each column of the matrix, scored or not, each with its separator in front.
// With three columns and only the second scored, the result is two separators, the score and a
// last separator, so later fields keep their place.
QString teamMatchScores(const ClubSiteInput& in, int team) {
    QString text;
    for (int j = 1; j <= in.matrix.cols(); ++j) {
        text += QLatin1Char(';');
        if (const TeamScoreCell* cell = ScoredMatch(in.matrix, team, j)) {
            const int v = ConvertMatchScore(cell->Team12_score, cell->Bds_per_match, in.vpScale,
                                            in.ivimps, in.ovimps);
            text += FormatMatchScore(float(v), in.vpScale, in.ovimps);
        }
    }
    return text;
}

// Takes the team's rows in the order they were loaded, which therefore has to be the order of the
// matches. A negative score marks a match without a result and leaves an empty field.
QString swissMatchScores(const ClubSiteInput& in, int team) {
    QString text;
    for (const SwissMatchRow& row : in.swissRows) {
        if (row.Team1_no == team) {
            text += QLatin1Char(';') +
                    (row.Team1_score < 0 ? QString() : QString::number(row.Team1_score));
        }
    }
    return text;
}

void writeTeams(Lines& out, const ClubSiteInput& in, bool exportFile) {
    const bool imps = in.ovimps == QLatin1String("IMPs");
    out.line(QStringLiteral("#Scores"));
    out.line(in.resultsOnly && !in.isTeamsT
                 ? QStringLiteral(
                       "Position;Team;Teamname;Name1;Name2;Name3;Name4;Name5;Name6;Name7;Name8;Cat;"
                       "Adjust;Imps;Vps;MPTS;Green")
                 : QStringLiteral(
                       "Position;Team;Teamname;Name1;Name2;Name3;Name4;Name5;Name6;Name7;Name8;Cat;"
                       "Adjust;Imps;Vps;Matches;MPTS;Green"));
    for (size_t i = 0; i < in.teams.size(); ++i) {
        const TeamRecord& t = in.teams[i];
        const QString total = FormatMatchScore(t.Total_vimps, in.vpScale, in.ovimps);
        // The team name stays empty, and teamNames supplies Name1 to Name4. The six separators
        // after them step over Name5 to Name8 and Cat, so the next text lands in Adjust.
        QString line = QString::number(t.Position) + QLatin1Char(';') + QString::number(t.Team_no) +
                       QStringLiteral(";;") + in.teamNames[i] + QStringLiteral(";;;;;;");
        if (in.resultsOnly) {
            // The total goes either under Imps or under Vps, and the other column stays empty: the
            // separator follows the total for IMPs and precedes it otherwise.
            line +=
                QStringLiteral("0;") + (imps ? total + QLatin1Char(';') : QLatin1Char(';') + total);
        } else if (in.isSwiss) {
            line += QStringLiteral("0;;") + FormatNumberDot(t.Total_vimps, 0) +
                    swissMatchScores(in, t.Team_no);
        } else {
            // A fine is shown in Adjust only when the event is scored in IMPs; other team events
            // get 0 there.
            line += (imps ? VarToSqlNumber(double(in.teamFines[i])) : QStringLiteral("0")) +
                    QLatin1Char(';') +
                    (imps ? total + QLatin1Char(';') : QLatin1Char(';') + total) +
                    teamMatchScores(in, t.Team_no);
        }
        out.line(line + QLatin1Char(';') + masterPoints(in, t.Master_points) +
                 QStringLiteral(";0.00"));
    }
    if (in.isTeamsT) {
        writeTravellers(out, in, exportFile);
    } else if (!in.isSwiss && imps) {
        // An IMP team event without travellers still gets a traveller section, with one board and
        // one row. Its nine separators make ten empty fields, one for each column named above.
        out.line(QStringLiteral("#Boardformat;Board;Session"));
        out.line(QStringLiteral("#Travellers"));
        out.line(QStringLiteral("NS;EW;NSScore;EWScore;NSPts;EWPts;Bid;Made;By;Lead"));
        out.line(QStringLiteral("#Board;1;1"));
        out.line(QStringLiteral(";;;;;;;;;"));
    }
}

// The two players as two fields; built player by player, so an "&" inside a name stays in it.
QString fullNames(PairNames names) {
    FillNamesFromNicknames(names);
    const auto player = [](const QString& first, const QString& sur) {
        return ClubSiteField((first.trimmed() + QLatin1Char(' ') + sur.trimmed()).trimmed());
    };
    return player(names.First1, names.Sur1) + QLatin1Char(';') + player(names.First2, names.Sur2);
}

// Minus the sum of the fines of each pair (or team) of the event, by direction and number.
std::map<std::pair<QString, int>, float> loadFines(qint64 eventKey) {
    std::map<std::pair<QString, int>, float> fines;
    auto q = DbSelect(
        QStringLiteral(
            "select Pair_NS,Pair_EW,Fine_NS,Fine_EW from tblTravellers where Event_key = ? "
            "and (Fine_NS <> 0 or Fine_EW <> 0)"),
        ScoreDb, {eventKey});
    while (q && q->next()) {
        fines[{QStringLiteral("N/S"), q->value(0).toInt()}] -= q->value(2).toFloat();
        fines[{QStringLiteral("E/W"), q->value(1).toInt()}] -= q->value(3).toFloat();
    }
    return fines;
}

float pairFine(const std::map<std::pair<QString, int>, float>& fines, int number,
               const QString& direction, bool twoWinners) {
    const auto get = [&fines](const QString& d, int n) {
        const auto it = fines.find({d, n});
        return it == fines.end() ? 0.0f : it->second;
    };
    // With two winners, N/S 4 and E/W 4 are different pairs, so only the pair's own line counts.
    // Otherwise the number is one pair that may sit both ways, or one team with a pair in each
    // direction: -5 as N/S and -3 as E/W give -8. The direction is then ignored.
    if (twoWinners) {
        return get(
            direction == QLatin1String("N/S") ? QStringLiteral("N/S") : QStringLiteral("E/W"),
            number);
    }
    return get(QStringLiteral("N/S"), number) + get(QStringLiteral("E/W"), number);
}

QString fileCreatedText(const QString& folder, const QString& fileName) {
    return QStringLiteral("The BridgeWebs file ") + fileName +
           QStringLiteral("\r\n\r\nhas been created in ") + folder + QStringLiteral(".\r\n\r\n");
}
}  // namespace

// Takes the ranking from the result globals and the rest from the stored event and club, so those
// globals must belong to gCurrentEventKey when it is called.
ClubSiteInput LoadClubSiteInput() {
    ClubSiteInput in;
    const qint64 key = gCurrentEventKey;
    const ClubRecord club = GetClub(gCurrentClubKey);
    in.email = club.Contact_email;
    in.contactName = club.Contact_name;
    in.date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    in.title = gEventDescription;
    in.isPairs = gCurEventIsPairs;
    in.isTeamsT = gCurEventIsTeamsT;
    in.isSwiss = gCurEventIsSwiss;
    in.resultsOnly = IsResultsOnly(key);
    in.handicapped = in.isPairs && IsHandicappedEvent(key);
    in.winners = gEventWinners;
    in.scoringMethod = gScoringMethod;
    in.noOfBoards = gNoOfBoards;
    in.boardTop = gBoardTop;
    in.mpScale = gMpScale;
    in.twoDivisions = gTwoDivisions;
    in.abfMasterPoints = GetClubUnion(gCurrentClubKey) == QLatin1String("ABF");
    const auto number = [key](const char* column) {
        return GetEventValue(key, QString::fromLatin1(column)).toInt();
    };
    in.tables = number("No_of_tables");
    in.rounds = number("No_of_rounds");
    in.boardsPerRound = number("Boards_per_round");
    in.movementType = GetEventValue(key, QStringLiteral("Movement_type"));
    in.mitchell =
        in.isPairs &&
        IsMovementMitType(GetEventValue(key, QStringLiteral("Movement_key")).toLongLong());
    in.missRoverNo = number("Miss_rover_no");
    in.missRoverDir = GetEventValue(key, QStringLiteral("Miss_rover_dir"));
    in.missOrRover = IsYes(GetEventValue(key, QStringLiteral("Miss_or_rover")));
    in.tablesInPlay = GetTablesInPlay(key, gCurrentSectionKey);
    in.ivimps = GetEventValue(key, QStringLiteral("Event_ivimps"));
    in.ovimps = GetEventValue(key, QStringLiteral("Event_ovimps"));
    in.vpScale = number("Event_vpscale");

    const auto fines = loadFines(key);
    const bool twoWinners = in.winners == QLatin1String("Two");
    // Names, fine and pair are added together in each pass; leaving out one of them would shift
    // that list against the others, which the writers read by the same index.
    for (const PairRecord& source : gPairResults) {
        PairRecord p;
        CopyRankingEntry(source, p);
        in.pairNames.push_back(fullNames(p.Names));
        in.pairFines.push_back(pairFine(fines, p.Pair_Number, p.Pair_direction, twoWinners));
        in.pairs.push_back(p);
    }
    for (const TeamRecord& t : gTeamResults) {
        in.teamNames.push_back(fullNames(t.NS_pair) + QLatin1Char(';') + fullNames(t.EW_pair));
        in.teamFines.push_back(pairFine(fines, t.Team_no, QString(), false));
        in.teams.push_back(t);
    }
    // These conditions mirror those under which travellers are written. An isTeamsT event has them
    // read even when it is results-only, because writeTeams writes its travellers in that case
    // too.
    const bool travellers = (in.isPairs && !in.resultsOnly) || in.isTeamsT;
    if (travellers) {
        for (int b = 1; b <= gNoOfBoards; ++b) {
            in.boards.push_back(GetTravellerRows(key, b, QStringLiteral("Round_no,Pair_NS")));
        }
        in.butlerDatums = gButlerDatums;
    }
    // Matches are needed only for the per-match fields of writeTeams, which a results-only event
    // does not write.
    if (!in.isPairs && !in.resultsOnly) {
        LoadEventMatches(key, in.isSwiss, in.matrix, in.swissRows);
    }
    return in;
}

QString ClubSiteField(const QString& text) {
    return UnquotedField(text, QLatin1Char(';'), QLatin1Char(','));
}

// Everything is taken over except Names.Pair_boards_played, where the target keeps its own value.
// It is saved first because the assignment overwrites the whole record.
void CopyRankingEntry(const PairRecord& source, PairRecord& target) {
    const int nestedBoards = target.Names.Pair_boards_played;
    target = source;
    target.Names.Pair_boards_played = nestedBoards;
}

// Works from the input alone and expects the name and fine lists to be as long as the pairs or
// teams, since they are indexed without a check.
QString WriteClubSiteFile(const ClubSiteInput& in, bool exportFile) {
    Lines out;
    writeHeader(out, in);
    if (in.isPairs) {
        writePairs(out, in);
        if (!in.resultsOnly) {
            writeTravellers(out, in, exportFile);
        }
    } else {
        writeTeams(out, in, exportFile);
    }
    return out.text();
}

QString ClubSiteFileStem() {
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    // A date that cannot be read formats to an empty text, so the stem is then just the cleaned
    // description.
    return (date.toString(QStringLiteral("yyMMdd")) + KeepAlphanumeric(gEventDescription))
        .toLower();
}

QString ClubSiteUploadQuestion(const QString& folder, const QString& fileName) {
    // No code stored yet (it is asked for after this question): no second blank in its place.
    const QString code = GetClubValue(gCurrentClubKey, QStringLiteral("Website_URL")).trimmed();
    return fileCreatedText(folder, fileName) + QStringLiteral("Do you wish to upload results to ") +
           (code.isEmpty() ? QString() : code + QLatin1Char(' ')) +
           QStringLiteral("website on BridgeWebs?");
}

// Both names are set before anything can fail, so the caller has them whatever the outcome.
// "Export" in the name keeps the export apart from the upload file of the same event.
StepOutcome WriteClubSiteResultsFile(bool exportFile, QString& folder, QString& fileName) {
    folder = gClubFolder + QStringLiteral("/BridgeWebs/");
    fileName = QStringLiteral("bweb") + ClubSiteFileStem() +
               (exportFile ? QStringLiteral("Export") : QString()) + QStringLiteral(".csv");
    // The folder has to exist before the save; mkpath also makes missing parents and accepts a
    // folder that is already there. Old files are cleared before the new one is written.
    QDir().mkpath(folder);
    PurgeOldFiles(folder, QStringLiteral("*.csv"), 30);
    const QByteArray bytes =
        EncodeOutsideFile(fileName, WriteClubSiteFile(LoadClubSiteInput(), exportFile));
    QString problem;
    if (!SaveWholeFile(folder + fileName, bytes, &problem)) {
        return StepOutcome::Failed(problem);
    }
    return StepOutcome::Done(fileCreatedText(folder, fileName), folder + fileName);
}

// For an upload the result is the user's answer, so false can mean "No" as well as a failure, and
// only the failure is reported. For an export true says just that the file was made.
bool CreateClubSiteFile(QString& folder, QString& fileName, bool exportFile) {
    const StepOutcome made = WriteClubSiteResultsFile(exportFile, folder, fileName);
    if (!made.IsDone()) {
        ReportError(QStringLiteral("Create BridgeWebs file."), AppError{made.words, 0});
        return false;
    }
    if (!exportFile) {
        return MsgBox(ClubSiteUploadQuestion(folder, fileName), MsgStyle::YesNo) == MsgResult::Yes;
    }
    MsgBox(made.words +
           (gCurEventIsPairs
                ? QStringLiteral("Go to JS PairsScorer or EBU Score Pairs and Import it there.")
                : QStringLiteral("Go to JS TeamsScorer or EBU Score Teams and Import it there.")));
    return true;
}
