// The sections and the movement (where every table plays each round) as the program wrote them
// into the scorer file, kept in memory. Every result a table sends is checked against them, and
// reading the movement's rows again for each result was most of a result's cost; they are read
// again only once another connection (the program) has committed to the file since.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class SqliteFile;

struct SectionInfo {
    int id = 0;
    QString letter;
    int tables = 0;
    QString description;
    bool askLead = false;        // the section's devices ask for the opening lead
    bool twoWinners = false;     // pairs keep their direction (N/S and E/W numbered apart)
    bool tricksWon = true;       // results entered as tricks won (false: over or under)
    bool viewHands = false;      // a table may see a board's hand record once it has played it
    QString handRecordFile;      // the event's hand-record file, as the program names it
    bool showResults = true;     // a pair may see the travellers of the boards it has played
    bool validateLead = false;   // a lead is taken only when the leader held it in the hand record
    bool showPercentage = true;  // a table sees its percentage on a board once it is agreed
    bool matchpoints = true;     // scored by match points, whose percentage a table may be shown
};

// Where a table plays one round: its pairs and boards (0 where none).
struct RoundSeat {
    int round = 0;
    int ns = 0;
    int ew = 0;
    int low = 0;
    int high = 0;
};

// Where a pair sits in a round: the table, the seat and the side.
struct PairSeat {
    int table = 0;
    RoundSeat seat;
    bool northSouth = true;
};

class ScorerFileLayout {
public:
    // Reads the sections and the movement again when the file changed under another connection
    // since the last read (or was never read); false when they cannot be read.
    bool refresh(SqliteFile& file);

    const std::vector<SectionInfo>& sections() const { return m_sections; }
    std::optional<SectionInfo> section(int id) const;
    // Where the table plays the round; nullopt when the movement has no such row.
    std::optional<RoundSeat> seat(int section, int table, int round) const;
    // The table's rounds, in round order.
    std::vector<RoundSeat> tableRounds(int section, int table) const;
    // How many boards the section's tables play in the round, counting only tables with both
    // pairs and a real range of boards.
    int boardsInRound(int section, int round) const;
    // The section's last round; 0 when it has none.
    int lastRound(int section) const;
    // The first round after the one given in which the pair plays at a table of the section
    // (not alone there), or nullopt when it plays no more; a pair of a two-winner section keeps
    // its side.
    std::optional<PairSeat> nextSeat(int section, int pair, bool northSouth, bool twoWinners,
                                     int after) const;

private:
    bool read(SqliteFile& file);
    const std::vector<std::pair<int, RoundSeat>>& seatsOf(int section, int round) const;

    qint64 m_version = -1;
    std::vector<SectionInfo> m_sections;
    // By (section, round): each table's seat, in table order.
    std::map<std::pair<int, int>, std::vector<std::pair<int, RoundSeat>>> m_rounds;
    // By (section, table): its seats, in round order.
    std::map<std::pair<int, int>, std::vector<RoundSeat>> m_tables;
};
