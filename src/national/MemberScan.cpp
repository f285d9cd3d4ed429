/*
 * Compares the names register with a body's member list and returns the discrepancies as findings.
 * A Scan orders both lists by the same trimmed, upper-cased keys, then walks the members of the
 * chosen counties and looks at the register rows sharing their surname. Rows that a match has
 * moved past, and at the end those left over, are looked up by number and then by name in hashes
 * built from the whole member list. The merge depends on both lists being ordered by scanKey,
 * because its positions only move forward.
 */
#include "national/MemberScan.h"

#include "core/MemberNumbers.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace {
// The one comparison of the scan: trimmed and upper-cased text, compared as it stands.
QString scanKey(const QString& text) {
    return text.trimmed().toUpper();
}

// Returns the records' indexes in name order and leaves the records where they are. surnameKeys is
// filled by original index, not by place in the order, so a key is read as surnameKeys[order[k]].
// The stable sort keeps equal names in their given order, which decides who counts as the first
// member of a name.
template <typename Record, typename Surname, typename First>
std::vector<size_t> sortedOrder(const std::vector<Record>& records, Surname surname, First first,
                                std::vector<QString>& surnameKeys) {
    surnameKeys.resize(records.size());
    std::vector<QString> firstKeys(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        surnameKeys[i] = scanKey(surname(records[i]));
        firstKeys[i] = scanKey(first(records[i]));
    }
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int bySurname = surnameKeys[a].compare(surnameKeys[b]);
        return bySurname != 0 ? bySurname < 0 : firstKeys[a] < firstKeys[b];
    });
    return order;
}

// The members and counties are held by reference and must outlive the object; the register rows
// are copied in sorted order.
class Scan {
public:
    Scan(const NameList& names, const std::vector<MemberRecord>& members,
         const std::vector<CodeNamePair>& counties, ScanMode mode)
        : m_members(members), m_counties(counties), m_mode(mode) {
        std::vector<QString> nameKeys;
        for (size_t i : sortedOrder(
                 names, [](const NameRecord& n) { return n.Surname; },
                 [](const NameRecord& n) { return n.Firstname; }, nameKeys)) {
            // m_names and m_nameKeys share one sorted index, whereas m_memberKeys keeps the
            // members' original positions and is reached through m_memberOrder.
            m_names.push_back(names[i]);
            m_nameKeys.push_back(nameKeys[i]);
        }
        m_done.assign(m_names.size(), false);
        m_memberOrder = sortedOrder(
            members, [](const MemberRecord& m) { return m.surname; },
            [](const MemberRecord& m) { return m.firstname; }, m_memberKeys);
        // The first member of each number and the members of each surname, in list order.
        for (size_t i : m_memberOrder) {
            const QString number = MemberNumberKey(members[i].number);
            if (!m_byNumber.contains(number)) {
                m_byNumber.insert(number, i);
            }
            m_bySurname[m_memberKeys[i]].push_back(i);
        }
    }

    std::vector<ScanFinding> run() {
        // Register rows of a surname before the member's own can match no later member, so
        // each member looks only at its own surname's rows, from the last row matched on.
        size_t groupStart = 0;
        size_t cursor = 0;
        for (size_t i : m_memberOrder) {
            const MemberRecord& member = m_members[i];
            if (!IsCountySelected(member.countyCode, m_counties)) {
                continue;
            }
            const QString& surname = m_memberKeys[i];
            while (groupStart < m_names.size() && m_nameKeys[groupStart] < surname) {
                ++groupStart;
            }
            // A match leaves the cursor on the row itself, not behind it, so the next member of
            // the surname can be proposed for it too. Matching by first name with rows "Smith A"
            // and "Smith B", Alan takes the first; Bob starts there again, fails on "A" and takes
            // "B".
            for (size_t j = std::max(cursor, groupStart);
                 j < m_names.size() && m_nameKeys[j] == surname; ++j) {
                if (matchRow(j, member)) {
                    cursor = j;
                }
            }
        }
        // Rows behind the last match have not been looked up yet and would otherwise be missing
        // from the findings.
        listPassedNames(m_names.size());
        // The findings are moved out, so a Scan is good for one run.
        return std::move(m_findings);
    }

private:
    // True when the row was confirmed or matched. A row may be proposed several members.
    bool matchRow(size_t j, const MemberRecord& member) {
        const NameRecord& name = m_names[j];
        const bool confirmed = MemberNumberKey(member.number) == MemberNumberKey(name.EBU_no);
        if (!confirmed && m_mode != ScanMode::SurnameOnly &&
            !IsPrefixMatch(member.firstname, name.Firstname)) {
            return false;
        }
        // Listing the earlier rows before adding this match keeps the findings in register order.
        listPassedNames(j);
        if (!confirmed) {
            add(ScanRowKind::MemberMatch, name, member);
        }
        m_done[j] = true;
        return true;
    }

    // Rows the merge has passed are looked up by number, then by name, once each.
    void listPassedNames(size_t end) {
        for (; m_listedUpTo < end; ++m_listedUpTo) {
            const size_t i = m_listedUpTo;
            if (m_done[i]) {
                continue;
            }
            m_done[i] = true;
            const NameRecord& name = m_names[i];
            if (name.EBU_no.trimmed().isEmpty()) {
                add(ScanRowKind::NoNumber, name, MemberRecord());
            } else if (const MemberRecord* byNumber = findByNumber(name.EBU_no)) {
                // A number whose member has the row's surname needs no finding. An unknown number,
                // or one whose member is outside the chosen counties, goes on to the name search.
                if (scanKey(byNumber->surname) != m_nameKeys[i]) {
                    add(ScanRowKind::SurnameMismatch, name, *byNumber);
                }
            } else if (const MemberRecord* byName = findByName(name)) {
                add(ScanRowKind::MemberMatch, name, *byName);
            }
        }
    }

    // The first member of the number or name counts, and only when its county is chosen.
    const MemberRecord* findByNumber(const QString& number) const {
        const auto found = m_byNumber.constFind(MemberNumberKey(number));
        return found != m_byNumber.cend() && inScope(*found) ? &m_members[*found] : nullptr;
    }

    const MemberRecord* findByName(const NameRecord& name) const {
        const auto group = m_bySurname.constFind(scanKey(name.Surname));
        if (group == m_bySurname.cend()) {
            return nullptr;
        }
        for (size_t i : *group) {
            if (IsPrefixMatch(m_members[i].firstname, name.Firstname)) {
                // The search ends at the first fitting first name even if that member's county is
                // not chosen; a later namesake is not offered instead.
                return inScope(i) ? &m_members[i] : nullptr;
            }
        }
        return nullptr;
    }

    bool inScope(size_t member) const {
        return IsCountySelected(m_members[member].countyCode, m_counties);
    }

    void add(ScanRowKind kind, const NameRecord& name, const MemberRecord& member) {
        // A member without a county cannot be shown where the scorer could judge the finding.
        if (kind != ScanRowKind::NoNumber && member.countyCode.isEmpty()) {
            return;
        }
        m_findings.push_back({kind, name, member});
    }

    const std::vector<MemberRecord>& m_members;
    const std::vector<CodeNamePair>& m_counties;
    ScanMode m_mode;
    NameList m_names;
    std::vector<QString> m_nameKeys;
    std::vector<bool> m_done;
    std::vector<size_t> m_memberOrder;
    std::vector<QString> m_memberKeys;
    QHash<QString, size_t> m_byNumber;
    QHash<QString, std::vector<size_t>> m_bySurname;
    // Rows below this index have had their lookup or match; it never goes back, so no row is
    // listed twice.
    size_t m_listedUpTo = 0;
    std::vector<ScanFinding> m_findings;
};
}  // namespace

bool IsPrefixMatch(const QString& a, const QString& b) {
    // An empty name would give length zero and match everything. Otherwise "J" and "Jo" match
    // "JOHN", while "Jon" does not, since "Jon" differs from "JOH".
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    const qsizetype n = std::min(a.size(), b.size());
    return a.left(n).compare(b.left(n), Qt::CaseInsensitive) == 0;
}

bool IsCountySelected(const QString& countyCode, const std::vector<CodeNamePair>& counties) {
    if (counties.empty()) {
        return false;
    }
    if (counties.front().code == QLatin1String("ALL")) {
        return true;
    }
    return std::any_of(counties.begin(), counties.end(), [&](const CodeNamePair& county) {
        return county.code.compare(countyCode, Qt::CaseInsensitive) == 0;
    });
}

std::vector<ScanFinding> ScanNamesAgainstMembers(const NameList& names,
                                                 const std::vector<MemberRecord>& members,
                                                 const std::vector<CodeNamePair>& counties,
                                                 ScanMode mode) {
    return Scan(names, members, counties, mode).run();
}
