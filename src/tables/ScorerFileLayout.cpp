/*
 * Holds the sections and the movement of the scorer file in memory, so that looking up a seat
 * needs no query. The caller runs refresh first, which reads both again only when the file's
 * version has moved; the other methods then answer from the last successful read. Each seat is
 * kept twice, by section and round and by section and table. Nothing here takes a lock, so refresh
 * must not run while another thread is looking something up.
 */
#include "tables/ScorerFileLayout.h"

#include "tables/SqliteFile.h"

#include <algorithm>
#include <iterator>

bool ScorerFileLayout::refresh(SqliteFile& file) {
    // Changes only when another connection has committed to the file: the server itself never
    // writes the sections or the movement.
    const qint64 version = file.number(QStringLiteral("pragma main.data_version"), {}, -1);
    if (version >= 0 && version == m_version) {
        return true;
    }
    if (!read(file)) {
        // Forgets the version so that the next call tries again even if the file has not changed.
        // The layout from the last successful read stays in place.
        m_version = -1;
        return false;
    }
    // The version was taken before the read. A commit that slips in between leaves an older number
    // here, and the next refresh reads once more.
    m_version = version;
    return true;
}

bool ScorerFileLayout::read(SqliteFile& file) {
    std::vector<SectionInfo> sections;
    std::map<std::pair<int, int>, std::vector<std::pair<int, RoundSeat>>> rounds;
    std::map<std::pair<int, int>, std::vector<RoundSeat>> tables;
    // The second query runs only if the first succeeds. The left join keeps a section that has no
    // Settings row, and the coalesce defaults then apply: results and percentages shown, lead card
    // and hand record off.
    const bool read =
        file.run(
            QStringLiteral(
                "select s.ID, s.Letter, s.Tables, s.Description, s.Winners, "
                "coalesce(g.LeadCard, 0), coalesce(g.EnterResultsMethod, 1), "
                "coalesce(g.BM2ViewHandRecord, 0), coalesce(s.HandRecordFilePath, ''), "
                "coalesce(g.ShowResults, 1), coalesce(g.BM2ValidateLeadCard, 0), "
                "coalesce(g.ShowPercentage, 1), s.ScoringType "
                "from [Section] s left join Settings g on g.[Section] = s.ID order by s.ID"),
            {},
            [&](const SqliteRow& row) {
                // Filled by position, and not quite in column order: column 5 (LeadCard) comes
                // before column 4 (Winners). A column added in the middle of the query shifts
                // every index after it.
                sections.push_back(SectionInfo{
                    int(row.integer(0)), row.text(1), int(row.integer(2)), row.text(3),
                    row.integer(5) != 0, row.integer(4) == 2, row.integer(6) != 0,
                    row.integer(7) != 0, row.text(8), row.integer(9) != 0, row.integer(10) != 0,
                    row.integer(11) != 0, row.integer(12) == 1});
            }) &&
        file.run(QStringLiteral("select [Section], [Table], Round, NSPair, EWPair, LowBoard, "
                                "HighBoard from RoundData order by [Section], [Table], Round"),
                 {}, [&](const SqliteRow& row) {
                     const int section = int(row.integer(0));
                     const int table = int(row.integer(1));
                     const RoundSeat seat{int(row.integer(2)), int(row.integer(3)),
                                          int(row.integer(4)), int(row.integer(5)),
                                          int(row.integer(6))};
                     // The query's order carries over to both lists: the tables of a round come in
                     // table order, and the rounds of a table in round order.
                     rounds[{section, seat.round}].emplace_back(table, seat);
                     tables[{section, table}].push_back(seat);
                 });
    if (!read) {
        return false;
    }
    // Replaced only once both queries have succeeded, so a failed read never leaves new sections
    // beside an old movement.
    m_sections = std::move(sections);
    m_rounds = std::move(rounds);
    m_tables = std::move(tables);
    return true;
}

std::optional<SectionInfo> ScorerFileLayout::section(int id) const {
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [id](const SectionInfo& section) { return section.id == id; });
    return found == m_sections.end() ? std::nullopt : std::optional<SectionInfo>(*found);
}

const std::vector<std::pair<int, RoundSeat>>& ScorerFileLayout::seatsOf(int section,
                                                                        int round) const {
    // Static, so that the reference returned for an unknown round stays valid. A reference to a
    // found round lasts only until the next successful read replaces the map.
    static const std::vector<std::pair<int, RoundSeat>> none;
    const auto found = m_rounds.find({section, round});
    return found == m_rounds.end() ? none : found->second;
}

std::optional<RoundSeat> ScorerFileLayout::seat(int section, int table, int round) const {
    std::optional<RoundSeat> seat;
    for (const auto& [seated, where] : seatsOf(section, round)) {
        if (seated == table) {
            seat = where;  // as a query would, the file's last row for the table wins
        }
    }
    return seat;
}

std::vector<RoundSeat> ScorerFileLayout::tableRounds(int section, int table) const {
    const auto found = m_tables.find({section, table});
    return found == m_tables.end() ? std::vector<RoundSeat>() : found->second;
}

int ScorerFileLayout::boardsInRound(int section, int round) const {
    int boards = 0;
    for (const auto& [table, seat] : seatsOf(section, round)) {
        // Tables with a missing pair or no valid board range add nothing. Boards are counted for
        // each table, not as distinct numbers: boards 5 to 8 at one table are 8 - 5 + 1 = 4, and
        // three such tables make 12.
        if (seat.ns > 0 && seat.ew > 0 && seat.low > 0 && seat.high >= seat.low) {
            boards += seat.high - seat.low + 1;
        }
    }
    return boards;
}

int ScorerFileLayout::lastRound(int section) const {
    // Finds the first key past the section and steps back one. With keys (1,1), (1,2) and (2,1),
    // section 1 lands on (2,1) and steps back to (1,2), so the answer is 2.
    const auto after = m_rounds.lower_bound({section + 1, 0});
    if (after == m_rounds.begin()) {
        return 0;
    }
    const auto last = std::prev(after);
    // The step back may land in an earlier section when this one has no rounds; for section 3 in
    // that example it reaches (2,1), and the answer is 0.
    return last->first.first == section ? last->first.second : 0;
}

std::optional<PairSeat> ScorerFileLayout::nextSeat(int section, int pair, bool northSouth,
                                                   bool twoWinners, int after) const {
    // Starts at the round following after, so passing 0 looks from round 1. A round in which the
    // pair has no opponent or no seat is skipped and the search goes on to the next.
    for (auto it = m_rounds.lower_bound({section, after + 1});
         it != m_rounds.end() && it->first.first == section; ++it) {
        std::optional<PairSeat> found;
        for (const auto& [table, seat] : it->second) {
            if (seat.ns <= 0 || seat.ew <= 0) {
                continue;  // a pair alone at a table sits the round out
            }
            // With two winners, the same number can belong to a pair in each direction, so only
            // the asked side matches. Otherwise the number alone decides, and the flag returned
            // tells which way the pair sits in that round.
            if (pair > 0 && seat.ns == pair && (!twoWinners || northSouth)) {
                found = PairSeat{table, seat, true};
            } else if (pair > 0 && seat.ew == pair && (!twoWinners || !northSouth)) {
                found = PairSeat{table, seat, false};
            }
        }
        // Checked after all tables of the round, so if the pair is listed twice the last table
        // wins, as in seat.
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}
