// Writes the complete Howell movements that the movement library is made with, as SQL inserts
// appended to the library's schema. Run at build time; its output is never edited by hand.
//
// The arrangements below were found once by a search run outside the build and are kept here as
// data. Every pair meets every other pair once and plays every board set once; pair n stays at
// table 1. From 8 pairs on the rounds and sets run round the circle of n - 1 (a starter and an
// adder) so that no two tables of a round play the same set; for 4 and 6 pairs no such plan
// exists and the fewest tables share. Seats follow a +-1 sequence over the sets whose shifts
// agree as evenly as they can, so that each pair's scores are compared evenly with every other
// pair's: where n is a multiple of 4 every two pairs sit the same way on exactly (n - 2) / 2
// sets; otherwise no arrangement can do that (of any three pairs, two must miss it), and every
// two pairs sit the same way on (n - 2) / 2 sets, one more or one fewer.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Match {
    int round = 0;  // 0-based
    int table = 0;  // 0-based
    int ns = 0;     // pair numbers 1..n
    int ew = 0;
    int set = 0;  // 0-based
};

// One text per round, table by table: "NS-EW" followed by the board set's letter.
struct StoredHowell {
    int pairs;
    std::vector<const char*> rounds;
};

const std::vector<StoredHowell>& StoredHowells() {
    static const std::vector<StoredHowell> howells = {
        {4, {"4-1A 2-3A", "4-2B 3-1B", "4-3C 1-2C"}},
        {6,
         {"6-1C 2-5B 3-4A", "6-2A 3-1B 4-5D", "6-3D 4-2C 5-1A", "6-4B 5-3C 1-2D",
          "6-5E 1-4E 2-3E"}},
        {8,
         {"1-8A 2-4C 3-7E 5-6B", "2-8B 3-5D 4-1F 6-7C", "3-8C 4-6E 5-2G 7-1D",
          "4-8D 5-7F 6-3A 1-2E", "5-8E 6-1G 7-4B 2-3F", "6-8F 7-2A 1-5C 3-4G",
          "7-8G 1-3B 2-6D 4-5A"}},
        {10,
         {"1-10A 3-2F 4-8E 7-5C 6-9H", "2-10B 4-3G 5-9F 8-6D 7-1I", "3-10C 5-4H 6-1G 9-7E 8-2A",
          "4-10D 6-5I 7-2H 1-8F 9-3B", "5-10E 7-6A 8-3I 2-9G 1-4C", "6-10F 8-7B 9-4A 3-1H 2-5D",
          "7-10G 9-8C 1-5B 4-2I 3-6E", "8-10H 1-9D 2-6C 5-3A 4-7F", "9-10I 2-1E 3-7D 6-4B 5-8G"}},
        {12,
         {"1-12A 2-4G 3-6D 5-10I 11-7B 9-8E", "2-12B 3-5H 4-7E 6-11J 1-8C 10-9F",
          "3-12C 4-6I 5-8F 7-1K 2-9D 11-10G", "4-12D 5-7J 6-9G 8-2A 3-10E 1-11H",
          "5-12E 6-8K 7-10H 9-3B 4-11F 2-1I", "6-12F 7-9A 8-11I 10-4C 5-1G 3-2J",
          "7-12G 8-10B 9-1J 11-5D 6-2H 4-3K", "8-12H 9-11C 10-2K 1-6E 7-3I 5-4A",
          "9-12I 10-1D 11-3A 2-7F 8-4J 6-5B", "10-12J 11-2E 1-4B 3-8G 9-5K 7-6C",
          "11-12K 1-3F 2-5C 4-9H 10-6A 8-7D"}},
        {14,
         {"1-14A 3-2E 7-4B 5-12K 6-10G 13-8D 11-9C", "2-14B 4-3F 8-5C 6-13L 7-11H 1-9E 12-10D",
          "3-14C 5-4G 9-6D 7-1M 8-12I 2-10F 13-11E", "4-14D 6-5H 10-7E 8-2A 9-13J 3-11G 1-12F",
          "5-14E 7-6I 11-8F 9-3B 10-1K 4-12H 2-13G", "6-14F 8-7J 12-9G 10-4C 11-2L 5-13I 3-1H",
          "7-14G 9-8K 13-10H 11-5D 12-3M 6-1J 4-2I", "8-14H 10-9L 1-11I 12-6E 13-4A 7-2K 5-3J",
          "9-14I 11-10M 2-12J 13-7F 1-5B 8-3L 6-4K", "10-14J 12-11A 3-13K 1-8G 2-6C 9-4M 7-5L",
          "11-14K 13-12B 4-1L 2-9H 3-7D 10-5A 8-6M", "12-14L 1-13C 5-2M 3-10I 4-8E 11-6B 9-7A",
          "13-14M 2-1D 6-3A 4-11J 5-9F 12-7C 10-8B"}},
        {16,
         {"1-16A 3-2F 6-4B 5-11J 7-15I 13-8N 12-9D 14-10G",
          "2-16B 4-3G 7-5C 6-12K 8-1J 14-9O 13-10E 15-11H",
          "3-16C 5-4H 8-6D 7-13L 9-2K 15-10A 14-11F 1-12I",
          "4-16D 6-5I 9-7E 8-14M 10-3L 1-11B 15-12G 2-13J",
          "5-16E 7-6J 10-8F 9-15N 11-4M 2-12C 1-13H 3-14K",
          "6-16F 8-7K 11-9G 10-1O 12-5N 3-13D 2-14I 4-15L",
          "7-16G 9-8L 12-10H 11-2A 13-6O 4-14E 3-15J 5-1M",
          "8-16H 10-9M 13-11I 12-3B 14-7A 5-15F 4-1K 6-2N",
          "9-16I 11-10N 14-12J 13-4C 15-8B 6-1G 5-2L 7-3O",
          "10-16J 12-11O 15-13K 14-5D 1-9C 7-2H 6-3M 8-4A",
          "11-16K 13-12A 1-14L 15-6E 2-10D 8-3I 7-4N 9-5B",
          "12-16L 14-13B 2-15M 1-7F 3-11E 9-4J 8-5O 10-6C",
          "13-16M 15-14C 3-1N 2-8G 4-12F 10-5K 9-6A 11-7D",
          "14-16N 1-15D 4-2O 3-9H 5-13G 11-6L 10-7B 12-8E",
          "15-16O 2-1E 5-3A 4-10I 6-14H 12-7M 11-8C 13-9F"}},
    };
    return howells;
}

std::vector<Match> ReadMatches(const StoredHowell& howell) {
    std::vector<Match> matches;
    for (size_t r = 0; r < howell.rounds.size(); ++r) {
        std::istringstream text(howell.rounds[r]);
        std::string seat;
        for (int table = 0; text >> seat; ++table) {
            Match x{int(r), table, 0, 0, 0};
            char dash = 0;
            char letter = 0;
            std::istringstream cell(seat);
            cell >> x.ns >> dash >> x.ew >> letter;
            x.set = letter - 'A';
            matches.push_back(x);
        }
    }
    return matches;
}

// Tables that share a board set with another table of the same round, summed over the rounds.
int SharedSets(const std::vector<Match>& matches) {
    std::map<std::pair<int, int>, int> count;
    int shared = 0;
    for (const Match& x : matches) {
        if (++count[{x.round, x.set}] > 1) {
            ++shared;
        }
    }
    return shared;
}

// Boards per set for a club evening of about 24 to 30 boards.
int BoardsPerSet(int n) {
    switch (n) {
        case 4:
            return 8;
        case 6:
            return 5;
        case 8:
            return 4;
        case 10:
            return 3;
        default:
            return 2;
    }
}

std::string Letter(int set) {
    return std::string(1, char('A' + set));
}

std::string FullDescription(int n, const std::vector<Match>& matches) {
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
    text << "Pair " << n
         << " stays at table 1. The other pairs follow their table cards: "
            "the card of each table gives, for every round, the North-South pair, the board "
            "set and the East-West pair.\r\n";
    if (SharedSets(matches) > 0) {
        text << "In some rounds two tables play the same board set: they share those boards, "
                "passing them between the tables.\r\n";
    }
    text << "\r\nRound by round (NS-EW set):\r\n";
    for (int r = 0; r < rounds; ++r) {
        text << "Round " << r + 1 << ":";
        for (const Match& x : matches) {
            if (x.round == r) {
                text << "  T" << x.table + 1 << " " << x.ns << "-" << x.ew << " " << Letter(x.set);
            }
        }
        text << "\r\n";
    }
    return text.str();
}

// An SQL text literal: apostrophes doubled; the script is split at line ends that close a
// statement, so no line of the text may end with ";" (none does).
std::string Literal(const std::string& text) {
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

// The matches come round by round, table by table.
void WriteMovement(std::ostream& out, int n, const std::vector<Match>& matches) {
    const int tables = n / 2;
    const int rounds = n - 1;
    std::ostringstream name;
    name << "Howell " << tables << " tables " << n - 1 << " or " << n << " pairs";
    out << "INSERT INTO tblMovement (Description, Winners, Move_qual, No_of_tables, "
           "No_of_rounds, No_of_sets, Boards_per_set, Skip_round, Supplied, Full_descr) VALUES ("
        << Literal(name.str()) << ", 'One', 'Pairs', " << tables << ", " << rounds << ", " << rounds
        << ", " << BoardsPerSet(n) << ", 0, 1, " << Literal(FullDescription(n, matches)) << ");\n";
    for (const Match& x : matches) {
        out << "INSERT INTO tblMoveMatrix (Movement_Key, Table_no, Round_no, Set_no, Pair_NS, "
               "Pair_EW) VALUES ((SELECT max(Movement_Key) FROM tblMovement), "
            << x.table + 1 << ", " << x.round + 1 << ", " << x.set + 1 << ", " << x.ns << ", "
            << x.ew << ");\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: MakeHowellMovements <output.sql>\n";
        return 2;
    }
    std::ostringstream out;
    out << "-- The supplied Howell movements, written by MakeHowellMovements.\n";
    for (const StoredHowell& howell : StoredHowells()) {
        WriteMovement(out, howell.pairs, ReadMatches(howell));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    return file.good() ? 0 : 1;
}
