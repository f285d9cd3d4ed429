// Writes the complete Howell movements that the movement library is made with, as SQL inserts
// appended to the library's schema. Run at build time; its output is never edited by hand.
//
// For n pairs (n even) every meeting gets a round and a board set so that each pair plays once
// in every round and every set once, and where possible no two tables of a round play the same
// set. For 4 and 6 pairs no such plan exists: the rounds come from the circle
// (pair n stays put and meets pair r in round r, pairs r + d and r - d meet at table d + 1) and
// the sets from the circle again, relabelled so that as few tables as possible share. Seats are
// chosen so that every two pairs sit the same way on as near half of the sets as the movement
// allows, which keeps each pair's scores compared evenly with every other pair's.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Match {
    int round = 0;  // 0-based
    int table = 0;  // 0-based
    int a = 0;      // pair numbers 1..n; a sits North-South unless flipped
    int b = 0;
    int set = 0;    // 0-based
    bool flipped = false;
};

std::vector<Match> CircleRounds(int n)
{
    const int m = n - 1;
    std::vector<Match> matches;
    for (int r = 0; r < m; ++r) {
        matches.push_back({r, 0, n, r + 1, 0, false});
        for (int d = 1; d < n / 2; ++d) {
            matches.push_back({r, d, (r + d) % m + 1, (r - d + m) % m + 1, 0, false});
        }
    }
    return matches;
}

// Round of the meeting of pairs a and b in the circle pairing.
std::vector<std::vector<int>> RoundOf(const std::vector<Match>& matches, int n)
{
    std::vector<std::vector<int>> round(n + 1, std::vector<int>(n + 1, -1));
    for (const Match& x : matches) {
        round[x.a][x.b] = round[x.b][x.a] = x.round;
    }
    return round;
}

// Tables that share a board set with another table of the same round, summed over the rounds.
int SharedSets(const std::vector<Match>& matches, int n)
{
    const int m = n - 1;
    std::vector<int> count(m * m, 0);
    int shared = 0;
    for (const Match& x : matches) {
        if (++count[x.round * m + x.set] > 1) {
            ++shared;
        }
    }
    return shared;
}

void AssignSets(std::vector<Match>& matches, const std::vector<int>& perm,
                const std::vector<std::vector<int>>& round)
{
    for (Match& x : matches) {
        x.set = round[perm[x.a]][perm[x.b]];
    }
}

// The board sets: the circle pairing again under a relabelling of the pairs, searched with
// seeded restarts and swaps; every relabelling gives each pair every set exactly once. Used
// where no movement without shared boards exists (4 and 6 pairs) or none was found.
void ChooseSets(std::vector<Match>& matches, int n, std::mt19937& rng)
{
    const auto round = RoundOf(matches, n);
    std::vector<int> best(n + 1);
    int bestCost = 1 << 30;
    for (int restart = 0; restart < 200 && bestCost > 0; ++restart) {
        std::vector<int> perm(n + 1);
        for (int i = 0; i <= n; ++i) {
            perm[i] = i;
        }
        std::shuffle(perm.begin() + 1, perm.end(), rng);
        AssignSets(matches, perm, round);
        int cost = SharedSets(matches, n);
        std::uniform_int_distribution<int> pick(1, n);
        for (int step = 0; step < 4000 && cost > 0; ++step) {
            const int i = pick(rng);
            const int j = pick(rng);
            if (i == j) {
                continue;
            }
            std::swap(perm[i], perm[j]);
            AssignSets(matches, perm, round);
            const int next = SharedSets(matches, n);
            if (next <= cost) {
                cost = next;
            } else {
                std::swap(perm[i], perm[j]);
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = perm;
        }
    }
    AssignSets(matches, best, round);
}

// Rounds and board sets with no board set at two tables of one round, built round the circle
// of m = n - 1: a starter pairs up 1..m-1 so that every difference +-d occurs once, and an adder
// gives each of its meetings a distinct non-zero shift. In round r the starter's meetings move
// on by r (pair n meets pair r) and a meeting takes set r + its shift; a set is then one
// meeting of every pair exactly when the starter's pairs, moved back by their shifts, again
// cover 1..m-1. Found by backtracking; false when the circle has none (4 and 6 pairs).
bool FindStarterAdder(int m, std::vector<int>& x, std::vector<int>& y, std::vector<int>& a,
                      std::vector<bool>& used, std::vector<bool>& diff, std::vector<bool>& shift,
                      std::vector<bool>& cover)
{
    int u = 1;
    while (u < m && used[u]) {
        ++u;
    }
    if (u == m) {
        return true;
    }
    for (int v = u + 1; v < m; ++v) {
        const int d = std::min(v - u, m - (v - u));
        if (used[v] || diff[d]) {
            continue;
        }
        for (int s = 1; s < m; ++s) {
            const int cu = (u - s + m) % m;
            const int cv = (v - s + m) % m;
            if (shift[s] || cu == 0 || cv == 0 || cover[cu] || cover[cv]) {
                continue;
            }
            used[u] = used[v] = diff[d] = shift[s] = cover[cu] = cover[cv] = true;
            x.push_back(u);
            y.push_back(v);
            a.push_back(s);
            if (FindStarterAdder(m, x, y, a, used, diff, shift, cover)) {
                return true;
            }
            x.pop_back();
            y.pop_back();
            a.pop_back();
            used[u] = used[v] = diff[d] = shift[s] = cover[cu] = cover[cv] = false;
        }
    }
    return false;
}

bool ChooseRoundsAndSets(std::vector<Match>& matches, int n)
{
    const int m = n - 1;
    std::vector<int> x, y, a;
    std::vector<bool> used(m, false), diff(m, false), shift(m, false), cover(m, false);
    if (!FindStarterAdder(m, x, y, a, used, diff, shift, cover)) {
        return false;
    }
    matches.clear();
    for (int r = 0; r < m; ++r) {
        matches.push_back({r, 0, n, r + 1, r, false});
        for (size_t i = 0; i < x.size(); ++i) {
            matches.push_back({r, int(i) + 1, (x[i] + r) % m + 1, (y[i] + r) % m + 1,
                               (a[i] + r) % m, false});
        }
    }
    return true;
}

int NsPair(const Match& x) { return x.flipped ? x.b : x.a; }
int EwPair(const Match& x) { return x.flipped ? x.a : x.b; }

// Sum of squared distances from half of the other sets, over every two pairs, plus the spread
// of North-South rounds per pair.
long SeatCost(const std::vector<Match>& matches, int n)
{
    std::vector<std::vector<int>> dir(n + 1, std::vector<int>(n - 1, 0));
    std::vector<int> nsRounds(n + 1, 0);
    for (const Match& x : matches) {
        dir[NsPair(x)][x.set] = 1;
        dir[EwPair(x)][x.set] = -1;
        ++nsRounds[NsPair(x)];
    }
    long cost = 0;
    for (int p = 1; p <= n; ++p) {
        for (int q = p + 1; q <= n; ++q) {
            int same = 0;
            for (int s = 0; s < n - 1; ++s) {
                same += dir[p][s] == dir[q][s] ? 1 : 0;
            }
            const int off = 2 * same - (n - 2);  // twice the distance from (n - 2) / 2
            cost += long(off) * off;
        }
        const int lean = 2 * nsRounds[p] - (n - 1);
        cost += long(lean) * lean;
    }
    return cost;
}

void ChooseSeats(std::vector<Match>& matches, int n, std::mt19937& rng)
{
    std::vector<bool> best(matches.size(), false);
    long bestCost = SeatCost(matches, n);
    for (int restart = 0; restart < 30 && bestCost > 0; ++restart) {
        for (Match& x : matches) {
            x.flipped = (rng() & 1) != 0;
        }
        long cost = SeatCost(matches, n);
        bool better = true;
        while (better) {
            better = false;
            for (Match& x : matches) {
                x.flipped = !x.flipped;
                const long next = SeatCost(matches, n);
                if (next < cost) {
                    cost = next;
                    better = true;
                } else {
                    x.flipped = !x.flipped;
                }
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            for (size_t i = 0; i < matches.size(); ++i) {
                best[i] = matches[i].flipped;
            }
        }
    }
    for (size_t i = 0; i < matches.size(); ++i) {
        matches[i].flipped = best[i];
    }
}

// Boards per set for a club evening of about 24 to 30 boards.
int BoardsPerSet(int n)
{
    switch (n) {
    case 4: return 8;
    case 6: return 5;
    case 8: return 4;
    case 10: return 3;
    default: return 2;
    }
}

std::string Letter(int set) { return std::string(1, char('A' + set)); }

std::string FullDescription(int n, const std::vector<Match>& matches)
{
    const int tables = n / 2;
    const int rounds = n - 1;
    std::ostringstream text;
    text << "Complete Howell for " << n << " pairs at " << tables << " tables, " << rounds
         << " rounds of " << BoardsPerSet(n) << " boards (" << rounds * BoardsPerSet(n)
         << " boards in all).\r\n\r\n";
    text << "Every pair plays every other pair once and plays every board set (A to "
         << Letter(rounds - 1) << ") once. One winner: all pairs are ranked in one list.\r\n";
    text << "With " << n - 1 << " pairs, pair " << n
         << " is the missing pair: the pair due to meet it sits out that round.\r\n\r\n";
    text << "Pair " << n << " stays at table 1. The other pairs follow their table cards: "
            "the card of each table gives, for every round, the North-South pair, the board "
            "set and the East-West pair.\r\n";
    if (SharedSets(matches, n) > 0) {
        text << "In some rounds two tables play the same board set: they share those boards, "
                "passing them between the tables.\r\n";
    }
    text << "\r\nRound by round (NS-EW set):\r\n";
    for (int r = 0; r < rounds; ++r) {
        text << "Round " << r + 1 << ":";
        for (const Match& x : matches) {
            if (x.round == r) {
                text << "  T" << x.table + 1 << " " << NsPair(x) << "-" << EwPair(x) << " "
                     << Letter(x.set);
            }
        }
        text << "\r\n";
    }
    return text.str();
}

// An SQL text literal: apostrophes doubled; the script is split at line ends that close a
// statement, so no line of the text may end with ";" (none does).
std::string Literal(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "''";
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            out += "' || char(13, 10) || '";
        } else {
            out += c;
        }
    }
    return out + "'";
}

void WriteMovement(std::ostream& out, int n, std::vector<Match> matches)
{
    const int tables = n / 2;
    const int rounds = n - 1;
    std::sort(matches.begin(), matches.end(), [](const Match& x, const Match& y) {
        return x.round != y.round ? x.round < y.round : x.table < y.table;
    });
    std::ostringstream name;
    name << "Howell " << tables << " tables " << n - 1 << " or " << n << " pairs";
    out << "INSERT INTO tblMovement (Description, Winners, Move_qual, No_of_tables, "
           "No_of_rounds, No_of_sets, Boards_per_set, Skip_round, Supplied, Full_descr) VALUES ("
        << Literal(name.str()) << ", 'One', 'Pairs', " << tables << ", " << rounds << ", "
        << rounds << ", " << BoardsPerSet(n) << ", 0, 1, "
        << Literal(FullDescription(n, matches)) << ");\n";
    for (const Match& x : matches) {
        out << "INSERT INTO tblMoveMatrix (Movement_Key, Table_no, Round_no, Set_no, Pair_NS, "
               "Pair_EW) VALUES ((SELECT max(Movement_Key) FROM tblMovement), "
            << x.table + 1 << ", " << x.round + 1 << ", " << x.set + 1 << ", " << NsPair(x)
            << ", " << EwPair(x) << ");\n";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: MakeHowellMovements <output.sql>\n";
        return 2;
    }
    std::ostringstream out;
    out << "-- The supplied Howell movements, written by MakeHowellMovements.\n";
    std::mt19937 rng(20261214u);
    for (int n = 4; n <= 16; n += 2) {
        std::vector<Match> matches = CircleRounds(n);
        if (!ChooseRoundsAndSets(matches, n)) {
            matches = CircleRounds(n);
            ChooseSets(matches, n, rng);
        }
        ChooseSeats(matches, n, rng);
        WriteMovement(out, n, matches);
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file.good() ? 0 : 1;
}
