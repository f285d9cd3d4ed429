// The names of the national result files and the escapes of their texts.
#include "ResultFileInputs.h"

#include "nationalfiles/ResultFileNames.h"

#include <gtest/gtest.h>

namespace {

// Compares result file names, ABF colours and XML escapes with whole expected strings. The name
// tests put a body, club number, description and date into a ResultClub and a ResultEvent and pass
// both to ResultFileName; the others hand literals straight to the function under test. The tests
// share no state, so their order does not matter.
struct NameCase {
    const char* body;
    const char* clubName;
    const char* number;
    const char* description;
    int mpScale;
    const char* expected;
};

TEST(ResultFileNames, ByBody) {
    // The club part loses a closing "Bridge Club" in either letter case, but words at the front
    // stay: "Bridge Club Hilltop Bridge Club" gives bridgeclubhilltop. In the number a slash
    // becomes a hyphen and leading dots go, so "../../etc" ends as "-..-etc".
    const NameCase cases[] = {
        {"EBU", "Hilltop Bridge Club", "1234", "Tuesday Pairs", 0,
         "hilltop_240305_tuesdaypairs.xml"},
        {"CBAI", "hilltop bridge club", "1234", "Mixed Pairs (Heat 2) & Final", 0,
         "hilltop_240305_mixedpairsheat2final.xml"},
        {"EBU", "Bridge Club of Hilltop", "1", "Pairs", 0, "bridgeclubofhilltop_240305_pairs.xml"},
        {"EBU", "Bridge Club Hilltop Bridge Club", "1", "Pairs", 0,
         "bridgeclubhilltop_240305_pairs.xml"},
        {"NZB", "Hilltop Bridge Club", "1234", "Tuesday Pairs", 0,
         "hilltop_1234-2024-03-05-tuesdaypairs.txt"},
        {"ABF", "Hilltop Bridge Club", "1234", "Tuesday Pairs", 15,
         "hilltop_1234-2024-03-05-tuesdaypairs"},
        {"ABF", "Hilltop Bridge Club", "1234", "Tuesday Pairs", 2,
         "hilltop_1234-2024-03-05-tuesdaypairs.grn"},
        {"ABF", "Hilltop Bridge Club", "1234", "Tuesday Pairs", 9,
         "hilltop_1234-2024-03-05-tuesdaypairs.red"},
        {"ABF", "Hilltop Bridge Club", "1234", "Tuesday Pairs", 13,
         "hilltop_1234-2024-03-05-tuesdaypairs.gld"},
        // A stored number cannot lead the file out of its folder.
        {"NZB", "Hilltop", "12/34", "Pairs", 0, "hilltop_12-34-2024-03-05-pairs.txt"},
        {"NZB", "Hilltop", "..\\..:x", "Pairs", 0, "hilltop_x-2024-03-05-pairs.txt"},
        {"ABF", "Hilltop", "../../etc", "Pairs", 1, "hilltop_-..-etc-2024-03-05-pairs.grn"},
    };
    for (const NameCase& c : cases) {
        ResultClub club;
        club.body = QString::fromLatin1(c.body);
        club.name = QString::fromLatin1(c.clubName);
        club.unionId = QString::fromLatin1(c.number);
        ResultEvent event;
        event.description = QString::fromLatin1(c.description);
        event.date = QStringLiteral("2024-03-05");
        // The scale varies in the ABF rows alone, where it picks the extension: 2 gives .grn, 9
        // gives .red, 13 gives .gld and 15 gives none.
        event.row.MP_scale = c.mpScale;
        EXPECT_EQ(ResultFileName(club, event), QString::fromLatin1(c.expected))
            << c.body << " " << c.number;
    }
}

TEST(ResultFileNames, ScottishNameNeedsTheEventTypeListAndKeepsItsCase) {
    ResultClub club;
    club.body = QStringLiteral("SBU");
    club.unionId = QStringLiteral("AB/12");
    ResultEvent event;
    event.description = QStringLiteral("Tuesday Pairs");
    event.date = QStringLiteral("2024-03-05");
    EXPECT_EQ(ResultFileName(club, event), QString()) << "no event-type list: no name";
    event.sbuEventCode = QStringLiteral("CLB");
    EXPECT_EQ(ResultFileName(club, event),
              QStringLiteral("VELLOSCRIBEXML-AB-12-2024-03-05-CLB-TuesdayPairs.xml"));
}

TEST(ResultFileNames, AbfColoursByScale) {
    // The index is the scale: 5 to 11 are red, 12 to 14 gold, and 0 and 15 to 17 have no colour.
    // Scale 2 is blue here although its file name ends in .grn, so colour and extension must not
    // be derived from each other.
    const char* colours[] = {"",    "green", "blue", "green", "green", "red",  "red", "red", "red",
                             "red", "red",   "red",  "gold",  "gold",  "gold", "",    "",    ""};
    for (int scale = 0; scale < 18; ++scale) {
        EXPECT_EQ(GetAbfMpColour(scale), QString::fromLatin1(colours[scale])) << scale;
    }
    // A null QString equals an empty one, so this accepts either as "no colour".
    EXPECT_EQ(GetAbfMpColour(-1), QString());
}

TEST(ResultFileNames, Escapes) {
    EXPECT_EQ(EscapeXmlText(QStringLiteral("Mixed Pairs (Heat 2) & Final")),
              "Mixed Pairs (Heat 2) &amp; Final");
    // The comma becomes a space and the space after it stays, hence two spaces in the result.
    // XmlText below keeps its comma.
    EXPECT_EQ(EscapeXmlText(QStringLiteral("Pairs, \"Cup\"")), "Pairs  &quot;Cup&quot;");
    EXPECT_EQ(XmlText(QStringLiteral("a<b>&\"c\",d")), "a&lt;b&gt;&amp;&quot;c&quot;,d");
    EXPECT_EQ(XmlDescription(QStringLiteral("Cup, <Final> & \"Plate\"")),
              "Cup  &lt;Final&gt; &amp; &quot;Plate&quot;");
}

}  // namespace
