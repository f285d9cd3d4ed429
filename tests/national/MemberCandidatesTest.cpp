/*
 * Checks the order and the filtering that FindMemberCandidates applies to a member list for a
 * typed name, a county scope and a flag that lifts the county limit.
 */
#include "NationalFixture.h"

#include "national/MemberCandidates.h"

namespace {
QStringList names(const std::vector<std::optional<MemberRecord>>& rows) {
    QStringList listed;
    for (const auto& row : rows) {
        // The blank row is an empty optional and is listed as an empty string, which keeps its
        // place visible in the comparison.
        listed << (row ? row->firstname + QLatin1Char(' ') + row->surname : QString());
    }
    return listed;
}

TEST(MemberCandidatesTest, AgreeingFirstNamesComeFirstThenABlankRowThenTheOthers) {
    const std::vector<MemberRecord> members = {
        Member("1", "Robert", "Smith"), Member("2", "Bob", "smith"), Member("3", "Rob", "Jones"),
        Member("4", "", "Smith")};
    struct Case {
        const char* what;
        QString first, sur, scope;
        bool anyCounty;
        QStringList expected;
    };
    // Robert agrees with Rob but Bob does not, so Bob smith follows the blank row. Surnames match
    // without regard to case.
    const std::vector<Case> cases = {
        {"Rob Smith", "Rob", "Smith", "KEN", false, {"Robert Smith", "", "Bob smith", " Smith"}},
        {"no first name: one group, no blank row",
         "",
         "SMITH",
         "all",
         false,
         {"Robert Smith", "Bob smith", " Smith"}},
        {"every candidate agrees: no blank row", "Rob", "Jones", "ALL", false, {"Rob Jones"}},
        {"another county is out of scope", "Rob", "Smith", "SUR", false, {}},
        {"unless any county counts",
         "Bob",
         "Smith",
         "SUR",
         true,
         {"Bob smith", "", "Robert Smith", " Smith"}},
        {"no surname, no candidates", "Rob", "  ", "ALL", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(FindMemberCandidates(members, c.first, c.sur, c.scope, c.anyCounty)),
                  c.expected)
            << c.what;
    }
}
}  // namespace
