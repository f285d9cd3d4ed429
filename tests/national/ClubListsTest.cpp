/*
 * Checks the readers that turn the national bodies' club lists into club records, with the
 * Scottish event reader beside them. A test sets the county names or clubs that a reader looks up,
 * puts a list in the reference folder, queues the answers to expected messages and compares the
 * records read. The lookups are globals and must be set before the reader runs; the base fixture
 * clears them afterwards. An unreadable or absent list leads to a built-in club or event.
 */
#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "national/ClubLists.h"

namespace {
class ClubListsTest : public MemberDataFixture {
protected:
    // Joins the five fields with bars so that a failed comparison shows the whole record. An empty
    // field still leaves its bar, so a club without an area ends in two of them.
    static QStringList codes(const std::vector<UnionClubEntry>& clubs) {
        QStringList list;
        for (const UnionClubEntry& club : clubs) {
            list << club.name + QLatin1Char('|') + club.code + QLatin1Char('|') + club.shortCode +
                        QLatin1Char('|') + club.areaName + QLatin1Char('|') + club.areaCode;
        }
        return list;
    }
};

TEST_F(ClubListsTest, WelshListLeavesOutClosedAndNationalClubs) {
    gCountyNames = {{"S", "South"}, {"NAT", "National"}};
    // The region alone does not decide: Mumbles and Deeside stay although theirs is NAT, while
    // Other National with the same region is left out, as is the club in region C. Blank lines
    // give no record, and spaces round a field are trimmed.
    writeReference(QStringLiteral("WBU_Clubs.csv"),
                   "Name,Number,Code,Region\r\n"
                   " Cardiff , 5901 , CF , S \r\n"
                   "Mumbles,5902,MU,NAT\r\n"
                   "Deeside,5903,DE,NAT\r\n"
                   "Other National,5904,ON,NAT\r\n"
                   "\r\n"
                   "Closed,5905,CL,C\r\n"
                   "Three Fields,5906,TF\r\n");
    EXPECT_EQ(codes(GetWBUClubs()),
              QStringList({"Cardiff|5901|CF|South|S", "Mumbles|5902|MU|National|NAT",
                           "Deeside|5903|DE|National|NAT", "Three Fields|5906|TF||"}));

    // Three fields make a club with a blank area, but two do not. The short second line discards
    // the whole list, so the good Cardiff line is not returned either.
    writeReference(QStringLiteral("WBU_Clubs.csv"), "h\r\nCardiff,5901,CF,S\r\nShort,5907\r\n");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The Welsh club list could not be read, so "
                                                   "only a sample club is offered"));
    EXPECT_EQ(codes(GetWBUClubs()), QStringList({"Trefcaru|5907|TC|Region T|T"}));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(ClubListsTest, EachBodysLayoutAndItsBuiltInClub) {
    gCountyNames = {
        {"N", "North"}, {"NSW", "New South Wales"}, {"07", "Leinster"}, {"300", "Central"}};
    // A list that cannot be read gives the body's sample club, and the scorer is told so.
    struct Case {
        const char* file;
        QByteArray text;
        std::vector<UnionClubEntry> (*read)(SampleNotice);
        QStringList expected;
        const char* sampleOf;  // the country named when only the sample is offered
    };
    // A Scottish name ends at its comma, and the area code is the part of the club code before the
    // slash, so N/ABD gives N. Australian states are put in capitals before the lookup, so nsw
    // finds New South Wales. New Zealand works the other way round: the list holds the area name,
    // Central, and the code 300 is found from it.
    const std::vector<Case> cases = {
        {"SBUclubs.csv",
         "Code,Name\r\n\"N/ABD\",\"Aberdeen, North\"\r\nY/ONE\r\n",
         &GetSBUClubs,
         {"Aberdeen|N/ABD|N/ABD|North|N", "|Y/ONE|Y/ONE||Y"},
         nullptr},
        {"SBUclubs.csv", nullptr, &GetSBUClubs, {"Glenbrae|Y/GLB|Y/GLB|Y - Sample|Y"}, "Scottish"},
        {"abfclubs.csv",
         "Name,State,Number\r\nWattle Creek!,nsw, 2201 \r\nPlain ,vic,2202\r\n",
         &GetABFClubs,
         {"Wattle Creek Bridge Club|2201|2201|New South Wales|NSW", "Plain |2202|2202||VIC"},
         nullptr},
        {"abfclubs.csv",
         "Name\r\nNo commas here\r\n",
         &GetABFClubs,
         {"Wattle Grove|4861|4861|9 - Sample State|SMP"},
         "Australian"},
        {"nzbclubs.csv",
         "301,\"Kauri, Central\",Central\r\n302,Rata,Nowhere\r\n",
         &GetNZBClubs,
         {"Kauri, Central|301|301|Central|300", "Rata|302|302|Nowhere|"},
         nullptr},
    };
    for (const Case& c : cases) {
        // The first two cases share SBUclubs.csv. Without the removal the second, whose null text
        // stands for no file, would read the list of the first.
        QFile::remove(gReferenceFolder + QLatin1Char('/') + QLatin1String(c.file));
        if (!c.text.isNull()) {
            writeReference(QLatin1String(c.file), c.text);
        }
        if (c.sampleOf) {
            ui.answerMessage(MsgResult::Ok,
                             QStringLiteral("The ") + QLatin1String(c.sampleOf) +
                                 QStringLiteral(" club list could not be read, so only a sample "
                                                "club is offered for now. It is fetched with the "
                                                "national lists, whose address is set in Outside "
                                                "Services on the Club Admin screen."));
        }
        EXPECT_EQ(codes(c.read(SampleNotice::Tell)), c.expected) << c.file;
        EXPECT_TRUE(ui.allAnswersUsed()) << c.file;
        EXPECT_TRUE(ui.unexpected().isEmpty()) << c.file;
    }
    // The New Zealand list that ends inside a club is reported and replaced.
    writeReference(QStringLiteral("nzbclubs.csv"), "301,Kauri,Central\r\n302,Rata\r\n");
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("The New Zealand club list could not be read, so only a "
                                    "sample club is offered"));
    EXPECT_EQ(codes(GetNZBClubs()), QStringList({"Kowhai Point|940|940|9 - Sample Region|900"}));
    // The routine and the error number are for the log, not the scorer.
    EXPECT_FALSE(ui.messages().last().contains(QStringLiteral("GetNZBClubs")));
    EXPECT_FALSE(ui.messages().last().contains(QStringLiteral("Number:")));
    EXPECT_TRUE(logLines().join('\n').contains(QStringLiteral("GetNZBClubs")));
}

TEST_F(ClubListsTest, IrishNumbersArePaddedToFiveDigits) {
    gCountyNames = {{"07", "Leinster"}};
    // No download server is set: nothing is fetched and the kept copy is read without a word
    // (the step that asked for the lists has named the missing address).
    writeReference(QStringLiteral("cbaiclubs.csv"),
                   "Name,Province,Region,Number\r\nDublin,East,07,3\r\nCork,South,09,123456\r\n");
    // The number is padded with zeros on the left, 3 to 00003, and cut to its last five digits
    // when longer, 123456 to 23456. Region 09 has no entry in gCountyNames, so its area name stops
    // after the province and the dash.
    EXPECT_EQ(codes(GetCBAIClubs()),
              QStringList({"Dublin|00003|00003|East-Leinster|07", "Cork|23456|23456|South-|09"}));

    // A list without its numbers: the sample club, and the scorer is told that it is one.
    writeReference(QStringLiteral("cbaiclubs.csv"), "h\r\nDublin,East\r\n");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The Irish club list could not be read, so "
                                                   "only a sample club is offered"));
    EXPECT_EQ(codes(GetCBAIClubs()),
              QStringList({"Ballykeel|7364|7364|Sample-09 Sample Region|09"}));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(ClubListsTest, EnglishListIsFetchedAndReadByValues) {
    // No copy and no network: the built-in club.
    auto clubs = GetEBUClubs();
    ASSERT_EQ(clubs.size(), 1u);
    EXPECT_EQ(clubs[0].Club_name, QStringLiteral("Wendlecombe"));
    EXPECT_EQ(clubs[0].Club_union_id, QStringLiteral("00517946"));
    EXPECT_TRUE(ui.messages().isEmpty());

    // The values are taken three at a time whatever the line breaks: name, town and number. Bath
    // on one line and Bath,102 on the next therefore make one club, with Bath as both its name and
    // its town.
    serveList("/mpsysfiles/ebuclubs.csv", "\"Acol, Town\",Reading,101\r\nBath\r\nBath,102\r\n");
    clubs = GetEBUClubs();
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_EQ(clubs[0].Club_name, QStringLiteral("Acol, Town"));
    EXPECT_EQ(clubs[1].Club_town, QStringLiteral("Bath"));
    EXPECT_EQ(clubs[1].Club_union_id, QStringLiteral("102"));
    // The fetched list is also kept as the reference copy.
    EXPECT_FALSE(readReference(QStringLiteral("ebuclubs.csv")).isEmpty());
}

TEST_F(ClubListsTest, ScottishEventsOfTheClubAndAllClubsCloseUp) {
    setUnion(QStringLiteral("SBU"), false);
    setClubNumber(QStringLiteral("N/ABD"));
    gUnionClubs = {{"Aberdeen", "N/ABD", "N/ABD", "North", "N"}};
    // An event is kept when its club is All Clubs or the name that gUnionClubs gives for the
    // current club number. The match is case-sensitive, so X2 for aberdeen is dropped. Lines left
    // out leave no gaps: P1 and A1 end up next to each other.
    writeReference(QStringLiteral("SBUevents.csv"),
                   "Code,Name,Club\r\n"
                   "\"P1\",\"Pairs\",\"All Clubs\"\r\n"
                   "X1,Other,Dundee\r\n"
                   "X2,Lower case,aberdeen\r\n"
                   "\r\n"
                   "OnlyCode\r\n"
                   " A1 , Aberdeen Cup , Aberdeen \r\n");
    const auto types = GetSBUEvents();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].code, QStringLiteral("P1"));
    EXPECT_EQ(types[1].code, QStringLiteral("A1"));
    EXPECT_EQ(types[1].name, QStringLiteral("Aberdeen Cup"));
    gSbuEventTypes = types;
    EXPECT_EQ(SbuEventTypeTexts(), QStringList({"P1 - Pairs", "A1 - Aberdeen Cup"}));

    QFile::remove(gReferenceFolder + QStringLiteral("/SBUevents.csv"));
    const auto builtIn = GetSBUEvents();
    ASSERT_EQ(builtIn.size(), 1u);
    EXPECT_EQ(builtIn[0].code + builtIn[0].name + builtIn[0].clubScope,
              QStringLiteral("CLUBClub EventAll Clubs"));
}
}  // namespace
