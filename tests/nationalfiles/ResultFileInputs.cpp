/*
 * Builds fixed result file inputs in memory, with no database and no scoring run. Pairs inputs
 * start from PairsEvent and add pairs, register rows and travellers by hand; team inputs start
 * from TeamsOf, which also fills the register, and add teams made by Team. Results are typed in,
 * not calculated, so totals, positions, ties and match scores must be kept in step here. Names in
 * the results have to match those in the register. Tests compare exact text and index into these
 * lists, so a changed value or order shows up there.
 */
#include "ResultFileInputs.h"

namespace {

// Fills the four name fields only; boards played and exemptions are set by the caller on the
// result.
PairNames Names(const QString& first1, const QString& sur1, const QString& first2,
                const QString& sur2) {
    PairNames names;
    names.First1 = first1;
    names.Sur1 = sur1;
    names.First2 = first2;
    names.Sur2 = sur2;
    return names;
}

// Description, date and table count are each stored twice, on the event and in its row, and both
// copies are given the same value. A test that changes one has to think of the other.
ResultEvent PairsEvent(const QString& winners, int tables, int scoring) {
    ResultEvent e;
    e.key = 1;
    e.description = QStringLiteral("Tuesday Pairs");
    e.date = QStringLiteral("2024-03-05");
    e.row.Description = e.description;
    e.row.Event_Date = e.date;
    e.row.Winners = winners;
    e.row.No_of_tables = tables;
    e.row.P2P_charge_rate = 1;
    e.isPairs = true;
    e.scoringMethod = scoring;
    e.noOfBoards = 2;
    e.tablesInPlay = tables;
    return e;
}

// The tag is the surname of all four players, so it must be one of the tags TeamsOf registers, or
// the players would not be found. Tie and master points are left for the caller.
TeamRecord Team(int number, int position, float total, const QString& tag) {
    TeamRecord t;
    t.Team_no = number;
    t.Position = position;
    t.Total_vimps = total;
    t.Boards_played = 2;
    t.NS_pair = Names(QStringLiteral("North"), tag, QStringLiteral("South"), tag);
    t.EW_pair = Names(QStringLiteral("East"), tag, QStringLiteral("West"), tag);
    t.NS_pair.Pair_boards_played = 2;
    t.EW_pair.Pair_boards_played = 2;
    return t;
}

// Gives the event, club and register but no teams. The kind sets one of three flags; another text
// would set none of them and leave an event of no team type.
ResultFileInput TeamsOf(const QString& kind) {
    ResultFileInput in;
    in.club = EnglishClub();
    ResultEvent& e = in.event;
    e.key = 1;
    e.description = QStringLiteral("Club Teams");
    e.date = QStringLiteral("2024-03-05");
    e.row.Event_Date = e.date;
    e.row.P2P_charge_rate = 4;
    e.row.Boards_per_round = 2;
    e.row.Event_vpscale = 1;
    e.row.No_of_tables = 2;
    e.ivimps = QStringLiteral("IMPs");
    e.ovimps = QStringLiteral("VPs");
    e.isTeams = kind == QLatin1String("Teams");
    e.isTeamsT = kind == QLatin1String("TeamsT");
    e.isSwiss = kind == QLatin1String("SwissT");
    e.scoringMethod = 4;
    e.tablesInPlay = 2;
    // Sixteen rows, four to a team: index 0 is North One and index 4 North Two. Tests pick players
    // by these positions. The shared number 100 means that number lines alone do not tell players
    // apart.
    for (const char* tag : {"One", "Two", "Three", "Four"}) {
        for (const char* first : {"North", "South", "East", "West"}) {
            in.names.push_back(RegisterRow(QString::fromLatin1(first), QString::fromLatin1(tag),
                                           QStringLiteral("100")));
        }
    }
    return in;
}

}  // namespace

ResultClub EnglishClub() {
    ResultClub club;
    club.key = 1;
    club.name = QStringLiteral("Hilltop Bridge Club");
    club.body = QStringLiteral("EBU");
    club.unionId = QStringLiteral("1234");
    club.country = QStringLiteral("England");
    club.contactName = QStringLiteral("Pat Scorer");
    club.email = QStringLiteral("pat@hilltop.example");
    return club;
}

NameRecord RegisterRow(const QString& first, const QString& surname, const QString& number,
                       int guest) {
    NameRecord row;
    row.Firstname = first;
    row.Surname = surname;
    row.EBU_no = number;
    row.Guest = guest;
    return row;
}

// The number identifies a pair only together with its direction, as two-winner events use the same
// number on both sides. Boards played starts at 2; callers set 0 for a pair that sat out.
PairRecord PairResult(int number, const QString& direction, int position, bool tie, float percent,
                      float total, const PairNames& names) {
    PairRecord p;
    p.Pair_Number = number;
    p.Pair_direction = direction;
    p.Position = position;
    p.Tie = tie;
    p.Total_percent = percent;
    p.Total_MPs = total;
    p.Boards_played = 2;
    p.Names = names;
    return p;
}

// Sets what a played or unplayed line has in common. Declarer, lead, tricks, averages and
// cross-imps are added by the caller where the case needs them.
TravellerRecord Line(int board, int round, int ns, int ew, int nsScore, int ewScore, float fmpNS,
                     float fmpEW, const QString& contract) {
    TravellerRecord line;
    line.Board_no = board;
    line.Round_no = round;
    line.Pair_NS = ns;
    line.Pair_EW = ew;
    line.NS_score = nsScore;
    line.EW_score = ewScore;
    line.FMP_NS = fmpNS;
    line.FMP_EW = fmpEW;
    line.Contract = contract;
    return line;
}

// A two-winner event with one case of each kind: a clear first, a tie, a pair that did not play,
// guests, missing numbers and unusual letters. Pair totals are typed in and are not the sums of
// the travellers below, where pair 3 N/S has 3.125 and 4.
ResultFileInput TwoWinnerMatchpointPairs() {
    ResultFileInput in;
    in.club = EnglishClub();
    in.event = PairsEvent(QStringLiteral("Two"), 8, 0);
    in.event.mpScale = 1;
    in.event.row.MP_scale = 1;
    // 4.5 match points with 56.25 percent, and 4 with 50 below, both fit a maximum of 8.
    in.pairs.push_back(PairResult(3, QStringLiteral("N/S"), 1, false, 56.25f, 4.5f,
                                  Names(QStringLiteral("Ann"), QStringLiteral("Smith"),
                                        QStringLiteral("Bob"), QStringLiteral("Jones"))));
    in.pairs.back().Master_points = 6;
    // The exemption belongs to the second player, Bob Jones, alone.
    in.pairs.back().Names.NGS_exempt2 = 1;
    // Number 3 again, now E/W. This pair ties with pair 5 for third, and the name holds an accent,
    // an ampersand and angle brackets, which a file format may have to escape.
    in.pairs.push_back(PairResult(3, QStringLiteral("E/W"), 3, true, 50, 4,
                                  Names(QStringLiteral("Zoë"), QStringLiteral("& <Co>"),
                                        QStringLiteral("Gus"), QStringLiteral("Guest"))));
    in.pairs.push_back(PairResult(5, QStringLiteral("E/W"), 3, true, 50, 4,
                                  Names(QStringLiteral("Cy"), QStringLiteral("Young"),
                                        QStringLiteral("Gail"), QStringLiteral("Visitor"))));
    // Has a position but no boards, so a file that goes by boards played leaves the pair out
    // despite its second place.
    in.pairs.push_back(PairResult(6, QStringLiteral("N/S"), 2, false, 0, 0,
                                  Names(QStringLiteral("Sat"), QStringLiteral("Out"),
                                        QStringLiteral("Not"), QStringLiteral("Played"))));
    in.pairs.back().Boards_played = 0;
    // Bob has no number and is no guest, Gus is a guest without one, and Gail is a guest with one.
    // Sat Out and Not Played have no row here.
    in.names = {
        RegisterRow(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("1001")),
        RegisterRow(QStringLiteral("Bob"), QStringLiteral("Jones"), QString()),
        RegisterRow(QStringLiteral("Zoë"), QStringLiteral("& <Co>"), QStringLiteral("1003")),
        RegisterRow(QStringLiteral("Gus"), QStringLiteral("Guest"), QString(), 1),
        RegisterRow(QStringLiteral("Cy"), QStringLiteral("Young"), QStringLiteral("1005")),
        RegisterRow(QStringLiteral("Gail"), QStringLiteral("Visitor"), QStringLiteral("123456"),
                    1)};
    TravellerRecord played = Line(1, 1, 3, 3, 420, 0, 3.125f, 2.875f, QStringLiteral("4S"));
    played.Declarer = QStringLiteral("N");
    played.Lead_card = QStringLiteral("HK");
    played.Result_tricks = 10;
    // An artificial score: no result on either side, and 3.6 against 2.4 splits the board's 6
    // points 60 to 40.
    TravellerRecord artificial = Line(1, 2, 6, 5, 0, 0, 3.6f, 2.4f);
    artificial.Average = QStringLiteral("060040");
    // A passed-out board: both scores are 0 and the points are shared 4 to 4, with the contract
    // left at its default.
    TravellerRecord passed = Line(2, 1, 3, 5, 0, 0, 4, 4);
    passed.Lead_card = QStringLiteral("C2");  // no contract: no lead either
    // One inner list for each board, its lines in round order. The third line of board 1 has -1
    // for both scores and no points, so it carries no result to report.
    in.boards = {{played, artificial, Line(1, 3, 5, 3, -1, -1, 0, 0)},
                 {passed, Line(2, 2, 6, 3, 0, 420, 0, 6)}};
    return in;
}

// An event with final results only: no travellers are given, so boards stays empty. The club has
// no contact name, which tests that a file copes without one.
ResultFileInput ResultsOnlyButlerPairs() {
    ResultFileInput in;
    in.club = EnglishClub();
    in.club.contactName.clear();
    in.event = PairsEvent(QStringLiteral("One"), 4, 1);
    in.event.row.Results_only = 1;
    // The score is in the total, 12.4 and -3.0, and the percentage stays 0.
    in.pairs.push_back(PairResult(1, QStringLiteral("N/S"), 1, false, 0, 12.4f,
                                  Names(QStringLiteral("Ann"), QStringLiteral("Smith"),
                                        QStringLiteral("Bob"), QStringLiteral("Jones"))));
    in.pairs.push_back(PairResult(2, QStringLiteral("E/W"), 2, false, 0, -3.0f,
                                  Names(QStringLiteral("Cy"), QStringLiteral("Young"),
                                        QStringLiteral("Dee"), QStringLiteral("Old"))));
    // This pair keeps its position and total although its boards played are 0.
    in.pairs.back().Boards_played = 0;
    for (const auto& [first, surname] : {std::pair("Ann", "Smith"), std::pair("Bob", "Jones"),
                                         std::pair("Cy", "Young"), std::pair("Dee", "Old")}) {
        in.names.push_back(RegisterRow(QString::fromLatin1(first), QString::fromLatin1(surname),
                                       QStringLiteral("77")));
    }
    return in;
}

ResultFileInput TypedTeams() {
    ResultFileInput in = TeamsOf(QStringLiteral("Teams"));
    // Listed by position, so index 0 is team 2 and index 1 is team 1; tests that change a team by
    // index depend on this.
    in.teams = {Team(2, 1, 1575, QStringLiteral("Two")), Team(1, 2, 425, QStringLiteral("One"))};
    TeamScoreCell cell;
    cell.Team1_no = 1;
    cell.Team2_no = 2;
    // Seen from team 1, which lost to team 2 by 9. The match is stored once, under team 1, with no
    // reversed cell for team 2.
    cell.Team12_score = -9;
    cell.Bds_per_match = 8;
    in.teamScores[1] = {cell};
    return in;
}

ResultFileInput LeagueFromTravellers() {
    ResultFileInput in = TeamsOf(QStringLiteral("TeamsT"));
    in.event.row.League = 1;
    in.event.noOfBoards = 2;
    in.teams = {Team(1, 1, 6, QStringLiteral("One")), Team(2, 2, -6, QStringLiteral("Two"))};
    // Board 1: team 1 N/S makes 4S (420); at the other table team 2 N/S goes one down (50 to E/W).
    TravellerRecord first = Line(1, 1, 1, 2, 420, 0, 10, -10, QStringLiteral("4S"));
    first.Declarer = QStringLiteral("N");
    first.Result_tricks = 10;
    first.Cross_imps_NS = 10;
    first.Cross_imps_EW = -10;
    // Team 1 now sits E/W, so its gain of 10 is on the E/W side and the N/S figures are negative.
    TravellerRecord second = Line(1, 1, 2, 1, 0, 50, -10, 10, QStringLiteral("4S"));
    second.Declarer = QStringLiteral("N");
    second.Result_tricks = 9;
    second.Cross_imps_NS = -10;
    second.Cross_imps_EW = 10;
    // Board 2: played at one table only.
    TravellerRecord alone = Line(2, 1, 1, 2, 0, 0, 0, 0);
    in.boards = {{first, second}, {alone}};
    TeamScoreCell cell;
    cell.Team1_no = 1;
    cell.Team2_no = 2;
    cell.Team12_score = 10;
    cell.Bds_per_match = 2;
    in.teamScores[1] = {cell};
    // The same match from team 2's side: the numbers are swapped and the score negated, so either
    // team can be looked up under its own key.
    TeamScoreCell reverse = cell;
    reverse.Team1_no = 2;
    reverse.Team2_no = 1;
    reverse.Team12_score = -10;
    in.teamScores[2] = {reverse};
    return in;
}

ResultFileInput SwissTeams() {
    ResultFileInput in = TeamsOf(QStringLiteral("SwissT"));
    // Four teams in two matches fill four tables, in place of the 2 from TeamsOf; the table count
    // in the row stays at 2.
    in.event.tablesInPlay = 4;
    in.event.row.Event_vpscale = 0;
    in.teams = {Team(3, 1, 30, QStringLiteral("Three")), Team(1, 2, 22, QStringLiteral("One")),
                Team(2, 3, 18, QStringLiteral("Two")), Team(4, 4, 10, QStringLiteral("Four"))};
    // Teams 1 and 2 are both made second. The tie lies in Position and Tie, not in the totals,
    // which remain 22 and 18.
    in.teams[1].Tie = true;
    in.teams[2].Position = 2;
    in.teams[2].Tie = true;
    auto match = [](int round, int team, int opponent, int score, int opponentScore) {
        SwissMatchRow row;
        row.Round_no = round;
        row.Team1_no = team;
        row.Team2_no = opponent;
        row.Team1_score = score;
        row.Team2_score = opponentScore;
        return row;
    };
    // Each match is stored once, under its first team, so the other side must be read from the
    // opponent's score. Team 4 has no key: its 10 is 0 from round 1 and 10 from round 2. Team 1
    // gets 12 and 10, which is the 22 given above, and each match shares out 20 points.
    in.swissMatches[1] = {match(1, 1, 2, 12, 8), match(2, 1, 3, 10, 10)};
    in.swissMatches[3] = {match(1, 3, 4, 20, 0)};
    in.swissMatches[2] = {match(2, 2, 4, 10, 10)};
    return in;
}
