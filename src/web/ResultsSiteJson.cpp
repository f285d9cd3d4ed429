/*
 * Builds the JSON text of one event's results for a results site, by joining strings rather than
 * through a JSON library. LoadResultsSiteInput copies the current event's globals and database
 * rows into a ResultsSiteInput, and WriteResultsSiteJson turns that into a header object, the pair
 * or team objects and, for some events, the travellers. Most tables go out as parallel arrays,
 * where entry i of each array belongs to the same pair, team or traveller line. Each writer adds
 * its own closing bracket and comma, so what a piece ends with must agree with what
 * WriteResultsSiteJson appends next.
 */
#include "web/ResultsSiteJson.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "players/PlayerGrid.h"
#include "results/BoardPlayed.h"
#include "results/PairsScoring.h"
#include "results/RankingHtml.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/VictoryPoints.h"
#include "web/PageText.h"
#include "web/TravellerLines.h"
#include "web/WebServiceUpload.h"

#include <QLocale>

namespace {

const QString kEnd = QStringLiteral("\r\n");

// Numbers go through here as well, so the values in the file are JSON strings, not bare numbers.
QString quoted(const QString& text) {
    return QLatin1Char('"') + JsonText(text) + QLatin1Char('"');
}

// last drops the comma, which JSON does not allow after the final member of an object.
QString member(int indent, const QString& key, const QString& value, bool last = false) {
    return QString(indent, QLatin1Char(' ')) + quoted(key) + QLatin1Char(':') + quoted(value) +
           (last ? QString() : QStringLiteral(",")) + kEnd;
}

QString opening(int indent, const QString& key, QChar bracket) {
    return QString(indent, QLatin1Char(' ')) + quoted(key) + QLatin1Char(':') + bracket + kEnd;
}

// One array line; entries already quoted (or nested arrays), closing as given.
QString arrayLine(int indent, const QString& key, const QStringList& entries,
                  const QString& closing) {
    return QString(indent, QLatin1Char(' ')) + quoted(key) + QStringLiteral(":[") +
           entries.join(QLatin1Char(',')) + QLatin1Char(']') + closing + kEnd;
}

QStringList quotedAll(const QStringList& values) {
    QStringList out;
    for (const QString& v : values) {
        out << quoted(v);
    }
    return out;
}

// The optional members all stand before scoring, which is written in both branches and carries no
// comma. The text ends with a comma after the brace, so another object has to follow it.
QString header(const ResultsSiteInput& in) {
    QString out = opening(0, QStringLiteral("header"), QLatin1Char('{'));
    out += member(2, QStringLiteral("version"), in.version);
    // The C locale gives English month names whatever the computer's own language is.
    out += member(2, QStringLiteral("date"),
                  QLocale::c().toString(in.date, QStringLiteral("d MMM yyyy")));
    out += member(2, QStringLiteral("title"), in.title);
    if (in.bluePoints) {
        out += member(2, QStringLiteral("masterpointcolour"), QStringLiteral("blue"));
    }
    if (!in.scorer.isEmpty()) {
        out += member(2, QStringLiteral("scorer"), in.scorer);
    }
    if (!in.pdfFile.isEmpty()) {
        out += member(2, QStringLiteral("pdffile"), QStringLiteral("Res/") + in.pdfFile);
    }
    if (in.isPairs) {
        out += member(2, QStringLiteral("eventtype"), QStringLiteral("Pairs"));
        // An event with several sections leaves the number of winners blank. Otherwise "Two"
        // becomes 2 and any other text becomes 1.
        out += member(2, QStringLiteral("winners"),
                      in.multiSection                      ? QString()
                      : in.winners == QLatin1String("Two") ? QStringLiteral("2")
                                                           : QStringLiteral("1"));
        if (!in.resultsOnly) {
            out += member(2, QStringLiteral("boards"), QString::number(in.noOfBoards));
        }
        static const char* const kScoring[] = {"MatchPoints", "Butler", "CrossImp"};
        // Tested before the table is indexed, so that a scoring method outside 0 to 2 is written
        // as None.
        const bool known = in.scoringMethod >= 0 && in.scoringMethod <= 2;
        out += member(
            2, QStringLiteral("scoring"),
            known ? QString::fromLatin1(kScoring[in.scoringMethod]) : QStringLiteral("None"), true);
    } else {
        out += member(2, QStringLiteral("eventtype"), QStringLiteral("Teams"));
        // League is tested before Swiss here and for the scoring below, so an event flagged as
        // both counts as a league. An event that is neither gives its own output unit, ovimps, as
        // the scoring.
        const QString subtype = in.league    ? QStringLiteral("league")
                                : in.isSwiss ? QStringLiteral("swiss")
                                             : QStringLiteral("teams");
        const QString scoring = in.league    ? QStringLiteral("IMPs")
                                : in.isSwiss ? QStringLiteral("VPs")
                                             : in.ovimps;
        out += member(2, QStringLiteral("eventsubtype"), subtype);
        out += member(2, QStringLiteral("scoring"), scoring, true);
    }
    return out + QStringLiteral("},") + kEnd;
}

// Empty when the event awards no points or the pair won none. Format g drops trailing zeros, so
// 150 blue points become 1.5 and 200 become 2.
QString pairMasterPoints(const ResultsSiteInput& in, int points) {
    if (in.mpScale <= 0 || points <= 0) {
        return QString();
    }
    // Blue points are held in hundredths; the file always carries a dot.
    return in.bluePoints ? QString::number(points / 100.0, 'g', 12) : QString::number(points);
}

// The columns of one pairs object. A pair must add one entry to every list, even an empty one, or
// the later pairs shift against each other.
struct PairArrays {
    QStringList position, pair, first1, first2, score, tops, percent, calculation, mpts;
};

// closing follows the last array, mpts, and so has to end the enclosing object as well. tops and
// percent are written only for matchpoints, tops also only when boards were entered, though the
// caller fills both lists in every case.
QString writePairArrays(const ResultsSiteInput& in, const PairArrays& a, const QString& closing) {
    QString out;
    out += arrayLine(2, QStringLiteral("position"), quotedAll(a.position), QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("pair"), quotedAll(a.pair), QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("first1"), quotedAll(a.first1), QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("first2"), quotedAll(a.first2), QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("score"), quotedAll(a.score), QStringLiteral(","));
    if (in.scoringMethod == 0 && !in.resultsOnly) {
        out += arrayLine(2, QStringLiteral("tops"), quotedAll(a.tops), QStringLiteral(","));
    }
    if (in.scoringMethod == 0) {
        out += arrayLine(2, QStringLiteral("percent"), quotedAll(a.percent), QStringLiteral(","));
    }
    out +=
        arrayLine(2, QStringLiteral("calculation"), quotedAll(a.calculation), QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("mpts"), quotedAll(a.mpts), closing);
    return out;
}

// The pairs must come grouped by direction, N/S first, because the first group is written under
// NSPairs whatever its direction. In a one-winner event all the pairs stay in that object.
QString pairsObjects(const ResultsSiteInput& in) {
    QString out = opening(0, QStringLiteral("NSPairs"), QLatin1Char('{'));
    PairArrays a;
    const QString firstDirection = in.pairs.empty() ? QString() : in.pairs.front().Pair_direction;
    bool split = false;
    for (size_t i = 0; i < in.pairs.size(); ++i) {
        const PairRecord& p = in.pairs[i];
        // A pair that played no board is left out, except in a results-only event, where the count
        // is not looked at.
        if (p.Boards_played <= 0 && !in.resultsOnly) {
            continue;
        }
        // At the first pair of the other direction the NSPairs object is finished and the lists
        // start again empty for EWPairs. split lets this happen once, so a later change of
        // direction opens no further object.
        if (in.winners == QLatin1String("Two") && !split && p.Pair_direction != firstDirection) {
            split = true;
            out += writePairArrays(in, a, QStringLiteral("},"));
            out += opening(0, QStringLiteral("EWPairs"), QLatin1Char('{'));
            a = PairArrays();
        }
        a.position << QString::number(p.Position);
        a.pair << QString::number(p.Pair_Number);
        a.first1 << in.pairNames[i].first;
        a.first2 << in.pairNames[i].second;
        // A results-only matchpoint event has its result in the percent column, so its score stays
        // blank; other results-only events show theirs here.
        a.score << (in.resultsOnly
                        ? (in.scoringMethod == 0 ? QString() : FormatPairScore(in.scoringMethod, p))
                        : FormatNumberDot(p.Total_MPs, 1));
        // The most a pair could score on the boards it played. With boardTop 7 and 24 boards it is
        // 6 * 2 * 24 = 288, the same product that PairCalculation divides by.
        a.tops << StripTrailingDot(
            FormatNumberDot(double(in.boardTop - 1) * 2 * p.Boards_played, 0));
        a.percent << (in.resultsOnly ? FormatPairScore(0, p) : FormatNumberDot(p.Total_percent, 2));
        a.calculation << PairCalculation(in, p, in.pairLines[i]);
        a.mpts << pairMasterPoints(in, p.Master_points);
    }
    // Travellers follow unless the event is results-only, and the comma is written under that same
    // condition.
    return out +
           writePairArrays(in, a, in.resultsOnly ? QStringLiteral("}") : QStringLiteral("},"));
}

// One row of the cross table as a nested array, with a column for each team number from 1 up to
// the matrix's width. A match without a scored cell shows an asterisk, which keeps the later
// columns in place. Scores above zero get a plus sign, while zero and negative ones are left as
// they are.
QString teamScores(const ResultsSiteInput& in, int team) {
    QStringList cells;
    for (int j = 1; j <= in.matrix.cols(); ++j) {
        const TeamScoreCell* cell = ScoredMatch(in.matrix, team, j);
        if (!cell) {
            cells << quoted(QStringLiteral("*"));
            continue;
        }
        const int v = ConvertMatchScore(cell->Team12_score, cell->Bds_per_match, in.vpScale,
                                        in.ivimps, in.ovimps);
        cells << quoted((v > 0 ? QStringLiteral("+") : QString()) + QString::number(v));
    }
    return QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Gathers one list per column over all the teams and writes them at the end as Teams, NSPairs and
// EWPairs. The name and line lists in the input are read with the team's index, so they must be as
// long as in.teams and in the same order.
QString teamsObjects(const ResultsSiteInput& in) {
    QStringList position, team, scores, imps, vps, calculation, mpts, nsPair, nsFirst1, nsFirst2,
        ewPair, ewFirst1, ewFirst2;
    const bool vpUnit = in.ovimps == QLatin1String("VPs");
    for (size_t i = 0; i < in.teams.size(); ++i) {
        const TeamRecord& t = in.teams[i];
        position << quoted(QString::number(t.Position));
        team << quoted(QString::number(t.Team_no));
        // A Swiss event adds no rows, so its teamscores array goes out empty further down; league
        // and results-only events leave that array out altogether.
        if (!in.league && !in.resultsOnly && !in.isSwiss) {
            scores << teamScores(in, t.Team_no);
        }
        if (in.league) {
            const size_t o =
                (i % 2 == 0) ? i + 1 : i - 1;  // 1-2, 3-4, ...; an odd last team has none
            // A league match is between neighbours in the team list: index 2 looks up index 3, and
            // index 3 looks up index 2. The size test comes before the lookup because an odd last
            // team would otherwise read past the end.
            const TeamScoreCell* cell =
                !in.resultsOnly && o < in.teams.size()
                    ? ScoredMatch(in.matrix, in.teams[i].Team_no, in.teams[o].Team_no)
                    : nullptr;
            if (cell && cell->Bds_per_match > 0) {
                const int s = cell->Team12_score;
                imps << quoted(s >= 1 ? QStringLiteral("+") + QString::number(s)
                                      : QString::number(s));
                vps << quoted(QString::number(ConvertMatchScore(s, cell->Bds_per_match, in.vpScale,
                                                                in.ivimps, QStringLiteral("VPs"))));
            }
        } else {
            // Total_vimps is in the event's output unit, so it goes into the column of that unit.
            // The other column gets an empty entry, which keeps both as long as the team list.
            imps << quoted(vpUnit ? QString() : FormatNumberDot(t.Total_vimps, 1));
            vps << quoted(vpUnit ? FormatNumberDot(t.Total_vimps, 1) : QString());
        }
        calculation << quoted(TeamCalculation(in, t, in.teamLines[i]));
        mpts << quoted(in.mpScale < 1 || t.Master_points < 1 ? QString()
                                                             : QString::number(t.Master_points));
        // Both pairs of a team carry the team's number, so with usebioPlayers a suffix tells them
        // apart: team 5 gives 5-1-2 and 5-3-4. The travellers build their pair numbers with the
        // same suffixes, and the two must stay alike to match.
        const QString suffixNs = in.usebioPlayers ? QStringLiteral("-1-2") : QString();
        const QString suffixEw = in.usebioPlayers ? QStringLiteral("-3-4") : QString();
        nsPair << quoted(QString::number(t.Team_no) + suffixNs);
        ewPair << quoted(QString::number(t.Team_no) + suffixEw);
        nsFirst1 << quoted(in.teamNsNames[i].first);
        nsFirst2 << quoted(in.teamNsNames[i].second);
        ewFirst1 << quoted(in.teamEwNames[i].first);
        ewFirst2 << quoted(in.teamEwNames[i].second);
    }
    QString out = opening(0, QStringLiteral("Teams"), QLatin1Char('{'));
    if (!in.league) {
        out += arrayLine(2, QStringLiteral("position"), position, QStringLiteral(","));
    }
    out += arrayLine(2, QStringLiteral("team"), team, QStringLiteral(","));
    if (!in.league && !in.resultsOnly) {
        out += arrayLine(2, QStringLiteral("teamscores"), scores, QStringLiteral(","));
    }
    out += arrayLine(2, QStringLiteral("imps"), imps, QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("vps"), vps, QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("calculation"), calculation, QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("mpts"), mpts, QStringLiteral("},"));
    out += opening(0, QStringLiteral("NSPairs"), QLatin1Char('{'));
    out += arrayLine(2, QStringLiteral("pair"), nsPair, QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("first1"), nsFirst1, QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("first2"), nsFirst2, QStringLiteral("},"));
    out += opening(0, QStringLiteral("EWPairs"), QLatin1Char('{'));
    out += arrayLine(2, QStringLiteral("pair"), ewPair, QStringLiteral(","));
    out += arrayLine(2, QStringLiteral("first1"), ewFirst1, QStringLiteral(","));
    // The comma is needed only when WriteResultsSiteJson adds the travellers, which for teams
    // depends on isTeamsT.
    out += arrayLine(2, QStringLiteral("first2"), ewFirst2,
                     in.isTeamsT ? QStringLiteral("},") : QStringLiteral("}"));
    return out;
}

// Shows a score only on the side that won it. With 420 for one side and 0 or -420 for the other,
// the first gets 420 and the second stays blank. When both are 0 each gives 0, which travellers
// replaces.
QString scoreText(int own, int other) {
    return own < 0 || other > 0 ? QString() : QString::number(own);
}

// Writes one object per board, from 1 to noOfBoards, with the board's lines turned into columns.
// This is the last part of the document, so its closing bracket has no comma.
QString travellers(const ResultsSiteInput& in) {
    QString out = opening(0, QStringLiteral("Travellers"), QLatin1Char('['));
    const bool exact = in.scoringMethod != 0;
    for (int b = 1; b <= in.noOfBoards; ++b) {
        // Element 0 is board 1. A board beyond the loaded rows counts as having none and is still
        // written, marked empty.
        const TravellerRows rows =
            size_t(b) <= in.boards.size() ? in.boards[size_t(b) - 1] : TravellerRows{};
        out += QStringLiteral("  {") + quoted(QStringLiteral("board")) + QLatin1Char(':') +
               quoted(QString::number(b)) + QLatin1Char(',') + kEnd;
        out += member(
            3, QStringLiteral("empty"),
            rows.empty() || IsBoardNotPlayed(rows) ? QStringLiteral("1") : QStringLiteral("0"));
        if (in.scoringMethod == 1) {
            const int datum =
                size_t(b) <= in.butlerDatums.size() ? in.butlerDatums[size_t(b) - 1] : 0;
            out += member(3, QStringLiteral("datum"), QString::number(datum));
        }
        out += opening(3, QStringLiteral("data"), QLatin1Char('{'));
        QStringList ns, ew, leaguens, leagueew, nsscore, ewscore, nspts, ewpts, contract, tricks,
            declarer, lead;
        for (const TravellerRecord& r : rows) {
            // In a league, the rounds after the first seat pairs of the same kind against each
            // other, and an odd N/S team number means the 1-2 pairs. Team 3 against team 4 in
            // round 2 gives 3-1-2 and 4-1-2, while team 4 sitting N/S against team 3 gives 4-3-4
            // and 3-3-4. Outside a league every round is treated as a first round.
            const bool firstRound = !in.league || r.Round_no == 1;
            const bool odd = IsOdd(r.Pair_NS);
            QString nsSuffix;
            QString ewSuffix;
            if (in.usebioPlayers) {
                nsSuffix = firstRound || odd ? QStringLiteral("-1-2") : QStringLiteral("-3-4");
                ewSuffix = firstRound ? QStringLiteral("-3-4") : nsSuffix;
            }
            ns << QString::number(r.Pair_NS) + nsSuffix;
            ew << QString::number(r.Pair_EW) + ewSuffix;
            // Each flag is 1 when the pair is not the one that usually sits that way: leaguens for
            // a 3-4 pair sitting N/S, leagueew for a 1-2 pair sitting E/W. The flags are set even
            // when no suffixes are written.
            leaguens << (firstRound || odd ? QStringLiteral("0") : QStringLiteral("1"));
            leagueew << (firstRound || !odd ? QStringLiteral("0") : QStringLiteral("1"));
            QString nsText = scoreText(r.NS_score, r.EW_score);
            QString ewText = scoreText(r.EW_score, r.NS_score);
            // Two zero scores mean either an awarded average, shown as a percentage for each side,
            // or a passed-out board, shown as the word passed on the N/S side alone.
            if (r.NS_score == 0 && r.EW_score == 0) {
                nsText = r.Average.isEmpty() ? QStringLiteral("passed")
                                             : GetAverageNS(r.Average) + QLatin1Char('%');
                ewText =
                    r.Average.isEmpty() ? QString() : GetAverageEW(r.Average) + QLatin1Char('%');
            }
            nsscore << nsText;
            ewscore << ewText;
            nspts << FormatScoreNudged(r.FMP_NS, r.FMP_EW, exact, false);
            ewpts << FormatScoreNudged(r.FMP_EW, r.FMP_NS, exact, false);
            contract << r.Contract;
            // Without a contract a trick count of zero or less says nothing, so it is left blank;
            // with a contract even 0 is written.
            tricks << (r.Contract.isEmpty() && r.Result_tricks <= 0
                           ? QString()
                           : QString::number(r.Result_tricks));
            declarer << r.Declarer;
            // A lead stored suit first is turned round, so SK becomes KS and H10 becomes 10H. Text
            // that starts with any other character is kept, and the empty test protects at(0).
            lead << (!r.Lead_card.isEmpty() && QStringLiteral("SHDC").contains(r.Lead_card.at(0))
                         ? r.Lead_card.mid(1) + r.Lead_card.at(0)
                         : r.Lead_card);
        }
        QList<std::pair<QString, QStringList>> arrays{{"ns", ns},
                                                      {"ew", ew},
                                                      {"leaguens", leaguens},
                                                      {"leagueew", leagueew},
                                                      {"nsscore", nsscore},
                                                      {"ewscore", ewscore},
                                                      {"nspts", nspts},
                                                      {"ewpts", ewpts}};
        if (in.showContract) {
            arrays << std::pair<QString, QStringList>{"contract", contract}
                   << std::pair<QString, QStringList>{"tricks", tricks}
                   << std::pair<QString, QStringList>{"declarer", declarer}
                   << std::pair<QString, QStringList>{"lead", lead};
        }
        for (qsizetype k = 0; k < arrays.size(); ++k) {
            const bool last = k + 1 == arrays.size();
            // The last array also closes the data object and the board object. Since contract,
            // tricks, declarer and lead are optional, the last one is found by position and not by
            // name.
            const QString closing = !last               ? QStringLiteral(",")
                                    : b < in.noOfBoards ? QStringLiteral("}},")
                                                        : QStringLiteral("}}");
            out += arrayLine(4, arrays[k].first, quotedAll(arrays[k].second), closing);
        }
    }
    return out + QStringLiteral("]") + kEnd;
}

}  // namespace

// Splits what join returns into the two players' names. names is taken by value because its fields
// are altered before the join. If the first player is stored as "A & B" and the second as "C", the
// joined text holds a single real " & " and the result is "A & B" and "C". Joined text without a
// separator comes back whole as the first name, with an empty second.
PlayerNames SplitJoinedNames(PairNames names, const std::function<QString(PairNames&)>& join) {
    // The joiner puts " & " between the players; marked first, an " & " inside a name survives.
    const QString mark(QChar(0xE000));
    for (QString* field :
         {&names.First1, &names.Sur1, &names.Nick1, &names.First2, &names.Sur2, &names.Nick2}) {
        field->replace(QStringLiteral(" & "), mark);
    }
    const QString joined = join(names);
    const auto restore = [&mark](QString text) {
        return text.replace(mark, QStringLiteral(" & "));
    };
    const qsizetype at = joined.indexOf(QStringLiteral(" & "));
    if (at < 0) {
        return {restore(joined), QString()};
    }
    // The separator is three characters long, hence at + 3.
    return {restore(joined.left(at)), restore(joined.mid(at + 3))};
}

PlayerNames SplitPairNames(PairNames names) {
    return SplitJoinedNames(std::move(names), [](PairNames& n) { return GetPairNames(n); });
}

QString JsonText(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\') + c;
        } else if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Shows the sum behind a pair's result as text, from that pair's own traveller lines. A pair
// without boards gets an empty text, which also keeps the divisions below from dividing by zero.
QString PairCalculation(const ResultsSiteInput& in, const PairRecord& pair,
                        const TravellerRows& lines) {
    if (pair.Boards_played <= 0) {
        return QString();
    }
    float sum = 0;
    for (const TravellerRecord& line : lines) {
        // A pair marked N/S or E/W takes that side's points on every line. A pair with neither
        // mark may change seats, so each line is decided by whether its number stands in Pair_NS.
        const bool ns =
            pair.Pair_direction == QLatin1String("N/S") ||
            (pair.Pair_direction != QLatin1String("E/W") && line.Pair_NS == pair.Pair_Number);
        sum += ns ? line.FMP_NS : line.FMP_EW;
    }
    if (in.scoringMethod == 0) {
        // With boardTop 7 the top is 12, so 150 points over 24 boards are 150 * 100 / 288, about
        // 52.08 percent. A top of 0 gives 0 percent instead of a division by zero.
        const int top = 2 * in.boardTop - 2;
        const float percent =
            top * pair.Boards_played != 0 ? sum * 100 / float(top * pair.Boards_played) : 0;
        return QStringLiteral("Total=") + FormatNumberDot(sum, 1) + QStringLiteral("/(") +
               QString::number(pair.Boards_played) + QLatin1Char('*') + QString::number(top) +
               QStringLiteral(")=") + FormatNumberDot(percent, 2) + QLatin1Char('%');
    }
    if (in.scoringMethod == 1 || in.scoringMethod == 2) {
        // Scales the IMPs to the largest number of boards any pair played, so that pairs with a
        // sit-out compare fairly: 10 IMPs over 20 boards, where the most is 24, become 24 * 10 /
        // 20 = 12.
        const int most = GetMaxBoardsPlayed(in.pairs);
        const float factored = float(most) * sum / float(pair.Boards_played);
        return QStringLiteral("Total= ") + FormatNumberDot(sum, 1) + QLatin1Char('*') +
               QString::number(most) + QLatin1Char('/') + QString::number(pair.Boards_played) +
               QLatin1Char('=') + FormatNumberDot(factored, 1) + QStringLiteral("IMPs");
    }
    return QString();
}

// Adds up a team's IMPs line by line, or its victory points match by match. The lines are taken
// two at a time, so they must come in board order with the team's two results on a board next to
// each other.
QString TeamCalculation(const ResultsSiteInput& in, const TeamRecord& team,
                        const TravellerRows& lines) {
    float imps = 0;
    int vps = 0;
    int opponent = -1;
    int previous = -1;
    const bool vpUnit = in.ovimps == QLatin1String("VPs");
    for (size_t k = 0; k < lines.size(); k += 2) {
        for (size_t m = k; m < k + 2 && m < lines.size(); ++m) {
            // Only the line where the team sits N/S is counted, whichever of the two it is. The
            // other line serves the opponents' own calculation.
            if (lines[m].Pair_NS == team.Team_no) {
                imps += lines[m].FMP_NS;
                opponent = lines[m].Pair_EW;
            }
        }
        // A match counts once, when the opponent changes: opponents 5, 5, 5, 2 look up the matches
        // against 5 and 2 once each. This relies on all the boards against one opponent being
        // consecutive.
        if (vpUnit && opponent != previous) {
            if (const TeamScoreCell* cell = ScoredMatch(in.matrix, team.Team_no, opponent)) {
                vps += ConvertMatchScore(cell->Team12_score, cell->Bds_per_match, in.vpScale,
                                         QStringLiteral("IMPs"), QStringLiteral("VPs"));
            }
        }
        previous = opponent;
    }
    return vpUnit ? QStringLiteral("Total= ") + FormatNumberDot(vps, 0) + QStringLiteral(" VPs")
                  : QStringLiteral("Total= ") + FormatNumberDot(imps, 1) + QStringLiteral(" IMPs");
}

// The same flags choose the parts here and the commas inside them, resultsOnly for pairs and
// isTeamsT for teams. A change to one of these conditions must be made in both places, or the JSON
// no longer parses.
QString WriteResultsSiteJson(const ResultsSiteInput& in) {
    QString out = QStringLiteral("{") + kEnd + header(in);
    if (in.isPairs) {
        out += pairsObjects(in);
        if (!in.resultsOnly) {
            out += travellers(in);
        }
    } else {
        out += teamsObjects(in);
        if (in.isTeamsT) {
            out += travellers(in);
        }
    }
    return out + QStringLiteral("}") + kEnd;
}

// Reads the current event, so the event globals and result lists must be filled before the call.
// pdfFile is passed on as given, and an empty one leaves the pdffile member out of the header.
ResultsSiteInput LoadResultsSiteInput(const QString& pdfFile) {
    ResultsSiteInput in;
    const qint64 key = gCurrentEventKey;
    in.version = QStringLiteral("Velloscribe %1.%2.%3")
                     .arg(ProgramVersionMajor())
                     .arg(ProgramVersionMinor())
                     .arg(ProgramVersionRevision()) +
                 (IsSmartphonesEnabled()   ? QStringLiteral(" with Nimbalink wireless scoring")
                  : IsBridgePadsEnabled()  ? QStringLiteral(" with BridgePad wireless scoring")
                  : IsBridgematesEnabled() ? QStringLiteral(" with BridgeMate wireless scoring")
                                           : QString());
    // The first ten characters are the yyyy-MM-dd part, so a time after the date does no harm.
    in.date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    in.title = gEventDescription;
    const auto& type = GetWebHooks().masterPointType;
    // The hook is tested before it is called. When none is set, the points are not taken as blue.
    in.bluePoints = type && type(key).compare(QLatin1String("BLUE"), Qt::CaseInsensitive) == 0;
    in.scorer = GetClubValue(gCurrentClubKey, QStringLiteral("Contact_name"));
    in.pdfFile = pdfFile;
    in.isPairs = gCurEventIsPairs;
    in.isTeamsT = gCurEventIsTeamsT;
    in.isSwiss = gCurEventIsSwiss;
    in.league = IsLeagueEvent(key);
    in.resultsOnly = IsResultsOnly(key);
    in.multiSection = gCurrentSectionKey > 0;
    in.usebioPlayers = IsBwebCsvXml(key);
    in.showContract = IsShowContract(key);
    in.winners = gEventWinners;
    in.scoringMethod = gScoringMethod;
    in.noOfBoards = gNoOfBoards;
    in.boardTop = gBoardTop;
    in.mpScale = gMpScale;
    in.ivimps = GetEventValue(key, QStringLiteral("Event_ivimps"));
    in.ovimps = GetEventValue(key, QStringLiteral("Event_ovimps"));
    in.vpScale = GetEventValue(key, QStringLiteral("Event_vpscale")).toInt();
    const QString order = QStringLiteral(" order by Board_no asc");
    const bool twoWinners = in.winners == QLatin1String("Two");
    in.pairs = gPairResults;
    // Names and lines are pushed for every pair, even one without boards, because the writer finds
    // them by the pair's index.
    for (PairRecord& p : in.pairs) {
        in.pairNames.push_back(SplitPairNames(p.Names));
        TravellerRows lines;
        if (p.Boards_played > 0) {
            // In a one-winner event a pair may sit either way, so its number is looked for in both
            // columns and bound twice. With two winners the same number can stand for a pair in
            // each direction, so only the pair's own column is searched.
            if (!twoWinners) {
                lines = LoadTravellerLines(
                    QStringLiteral(" (Pair_NS = ? or Pair_EW = ?) and Event_key = ?"),
                    {p.Pair_Number, p.Pair_Number, key}, key, order);
            } else {
                lines = LoadTravellerLines(p.Pair_direction == QLatin1String("N/S")
                                               ? QStringLiteral(" Pair_NS = ? and Event_key = ?")
                                               : QStringLiteral(" Pair_EW = ? and Event_key = ?"),
                                           {p.Pair_Number, key}, key, order);
            }
        }
        in.pairLines.push_back(lines);
    }
    in.teams = gTeamResults;
    for (TeamRecord& t : in.teams) {
        in.teamNsNames.push_back(SplitPairNames(t.NS_pair));
        in.teamEwNames.push_back(SplitPairNames(t.EW_pair));
        // The board order asked for here is what lets TeamCalculation step through the lines in
        // twos.
        in.teamLines.push_back(
            LoadTravellerLines(QStringLiteral(" (Pair_NS = ? or Pair_EW = ?) and Event_key = ?"),
                               {t.Team_no, t.Team_no, key}, key, order));
    }
    if (!in.isPairs) {
        in.matrix = GetTeamScoresMatrix(key);
    }
    // Loaded for the events that can have travellers. Pushing in board order puts board b at
    // element b - 1, where travellers looks for it.
    if (in.isPairs || in.isTeamsT) {
        for (int b = 1; b <= gNoOfBoards; ++b) {
            in.boards.push_back(GetBoardRows(b));
        }
        in.butlerDatums = gButlerDatums;
    }
    return in;
}
