/*
 * Runs the member check on small in-memory lists and compares its findings, flattened to short
 * strings, with the expected rows. Each case joins a names list and a member list with a county
 * choice and a scan mode, so a new rule is covered by adding one table row. Findings are compared
 * as an ordered list, so the order in which the scan reports them is checked too. The second test
 * calls the first-name and county rules on their own.
 */
#include "NationalFixture.h"

#include "national/MemberScan.h"

namespace {
NameRecord Name(qint64 key, const QString& first, const QString& sur,
                const QString& number = QString()) {
    NameRecord name;
    name.Names_key = key;
    name.Firstname = first;
    name.Surname = sur;
    name.EBU_no = number;
    return name;
}

// "kind:key:member number" per finding, in order.
QStringList describe(const std::vector<ScanFinding>& findings) {
    QStringList rows;
    for (const ScanFinding& f : findings) {
        // A finding without a member leaves the last part empty: "0:2:" is kind 0 for the row with
        // key 2, while "2:2:555" is kind 2 for that row with member 555.
        rows << QStringLiteral("%1:%2:%3")
                    .arg(int(f.kind))
                    .arg(f.name.Names_key)
                    .arg(f.member.number);
    }
    return rows;
}

const std::vector<CodeNamePair> kAll = {{"ALL", "ALL"}};
const std::vector<CodeNamePair> kKent = {{"KEN", "Kent"}};

struct ScanCase {
    const char* what;
    NameList names;
    std::vector<MemberRecord> members;
    std::vector<CodeNamePair> counties;
    ScanMode mode;
    QStringList expected;
};

TEST(MemberScanTest, FindingsFollowTheRulesOfTheCheck) {
    // With the initial mode "J" pairs with "John" but "Jon" does not. With surname only the first
    // name is not compared, so even "Zed" is proposed the member.
    const auto initial = ScanMode::InitialAndSurname;
    const auto surnameOnly = ScanMode::SurnameOnly;
    const std::vector<ScanCase> cases = {
        {"a row with the member's number is confirmed",
         {Name(1, "John", "Smith", "101")},
         {Member("101", "John", "Smith")},
         kAll,
         initial,
         {}},
        {"an initial matches, a different first name does not",
         {Name(1, "J", "Smith"), Name(2, "Jon", "Smith")},
         {Member("101", "John", "SMITH")},
         kKent,
         initial,
         {"1:1:101", "0:2:"}},
        {"an empty first name matches only on surname alone",
         {Name(1, "", "Smith")},
         {Member("101", "John", "Smith")},
         kAll,
         initial,
         {"0:1:"}},
        {"surname only: every row of the surname is proposed the member",
         {Name(1, "", "Smith"), Name(2, "Zed", "Smith")},
         {Member("101", "John", "Smith")},
         kAll,
         surnameOnly,
         {"1:1:101", "1:2:101"}},
        {"a number stored with leading zeros is the member's own number",
         {Name(1, "Ann", "Smith", "00555"), Name(2, "Zed", "Jones", "0555")},
         {Member("555", "Ann", "Smith")},
         kAll,
         initial,
         {"2:2:555"}},
        {"a number whose member has another surname",
         {Name(1, "Ann", "Jones", "101")},
         {Member("101", "Ann", "Smith")},
         kAll,
         initial,
         {"2:1:101"}},
        {"a member outside the counties is skipped, the row is then found by name",
         {Name(1, "Ann", "Smith", "999")},
         {Member("999", "Ann", "Smith", "SUR"), Member("102", "Ann", "Smith", "KEN")},
         kKent,
         initial,
         {"1:1:102"}},
        {"a member without a county gives no row",
         {Name(1, "Ann", "Smith")},
         {Member("101", "Ann", "Smith", "")},
         kAll,
         initial,
         {}},
        {"rows sorting after every member are still examined",
         {Name(1, "Ann", "Able", "101"), Name(2, "Zoe", "Young"), Name(3, "Yan", "Zulu", "202")},
         {Member("101", "Ann", "Able"), Member("202", "Yan", "Zed")},
         kAll,
         initial,
         {"0:2:", "2:3:202"}},
        {"letter case and order of the lists do not matter",
         {Name(2, "mary", "de la cruz"), Name(1, "Bob", "ADAMS")},
         {Member("303", "Mary", "De La Cruz"), Member("404", "Bob", "adams")},
         kAll,
         initial,
         {"1:1:404", "1:2:303"}},
    };
    for (const ScanCase& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run shows every failing case, told
        // apart by its text.
        EXPECT_EQ(describe(ScanNamesAgainstMembers(c.names, c.members, c.counties, c.mode)),
                  c.expected)
            << c.what;
    }
}

// The shorter first name may stand on either side and letter case is ignored. An empty name is
// refused although it is a prefix of anything, and an empty county list selects nothing.
TEST(MemberScanTest, PrefixAndCountyRules) {
    EXPECT_TRUE(IsPrefixMatch("J", "john"));
    EXPECT_TRUE(IsPrefixMatch("JOHN", "Jo"));
    EXPECT_FALSE(IsPrefixMatch("Jon", "John"));
    EXPECT_FALSE(IsPrefixMatch("", "John"));
    EXPECT_TRUE(IsCountySelected("", kAll));
    EXPECT_TRUE(IsCountySelected("ken", kKent));
    EXPECT_FALSE(IsCountySelected("SUR", kKent));
    EXPECT_FALSE(IsCountySelected("KEN", {}));
}
}  // namespace
