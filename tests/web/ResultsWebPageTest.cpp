// The results web page made from the results window: the scored 7-table Mitchell with a
// dealer-made deal file, read back by an HTML parser nobody here wrote; its failures; and the
// teams and Swiss pages.
#include "DoubleDummy.h"
#include "WebFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "platform/Settings.h"
#include "results/ResultsContext.h"
#include "results/frmResults.h"
#include "web/ResultsWebPage.h"
#include "web/WebRegistration.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

class ResultsWebPageTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        setClub({{"Fullname_pref", 1},
                 {"Show_travellers", 1},
                 {"Hand_diagrams", 1},
                 {"Colour_scheme", 1}});
        AppSettings::setValue("ClubWebService", "ReplayAddress", "https://replay.example");
    }
    QString dealFile() {
        QDir().mkpath(gClubFolder + "/hands");
        const QString path = gClubFolder + "/hands/dealer14.pbn";
        QFile in(DealerFixturePath());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(WithDoubleDummyTricks(QString::fromLatin1(in.readAll())).toLatin1());
        return path;
    }
    QString pagePath(const QString& name) const { return gClubFolder + "/WebPages/" + name; }
};

TEST_F(ResultsWebPageTest,
       TheScoredMitchellsPageLinksEveryCardAndShowsTheSolversMakeableContracts) {
    const qint64 event = scoredMitchell("Club Pairs (Monday)", 7);
    ASSERT_TRUE(ExecuteCommand(
        QString::fromUtf8("update tblPlayers set First1='Seán', Sur1='O''Brien & Co' "
                          "where Event_Key=? and Pair_Number=1 and Pair_direction='N/S'"),
        ScoreDb, true, {event}));
    frmResults* w = openResults(event);
    ASSERT_NE(w, nullptr);
    // The window writes the match points back just after the ranking shows; the cards read them.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return storedValues(event, 1, 1).first + storedValues(event, 1, 1).second > 0; },
        10000));
    const QString deals = dealFile();
    ui.answerFile(deals).answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    const QString page = pagePath("res250307clubpairsmonday.htm");
    ASSERT_EQ(browser.opened, QStringList{page});
    keep(page, "page-pairs.htm");

    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("Se\xE1n O'Brien &amp; Co"));  // Windows-1252, escaped
    // Every card adds up to its pair's total and percentage in the ranking.
    for (const PairRecord& p : gPairResults) {
        const QByteArray total = "<i>Total=" + FormatNumberDot(p.Total_MPs, 1).toLatin1() +
                                 "/168=" + FormatNumberDot(p.Total_percent, 2).toLatin1() + "%</i>";
        EXPECT_TRUE(bytes.contains(total)) << total.toStdString();
    }

    const QJsonObject html = parsed(page);
    EXPECT_EQ(html["title"].toString(), "Results Page");
    EXPECT_TRUE(html["missing"].toArray().isEmpty())
        << QJsonDocument(html["missing"].toArray()).toJson().toStdString();
    const QString prefix = QString("0%1").arg(event).right(2);
    const QJsonObject cards = html["cardLinks"].toObject();
    EXPECT_EQ(cards[prefix + "N1"].toString(),
              QString::fromUtf8("Seán O'Brien & Co & South1 Player"));
    EXPECT_EQ(cards[prefix + "E7"].toString(), "North7 Player & South7 Player");
    EXPECT_EQ(cards.size(), 14);
    const QJsonArray anchors = html["anchors"].toArray();
    for (int b = 1; b <= 14; ++b) {
        EXPECT_TRUE(anchors.contains(QString("T%1").arg(b))) << b;
    }

    // Each board's grid against the solver: the level made is the tricks less six.
    QFile source(DealerFixturePath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString pbn = QString::fromLatin1(source.readAll());
    const QJsonObject grids = html["grids"].toObject();
    ASSERT_EQ(grids.size(), 14);
    static const QRegularExpression dealTag("\\[Deal \"([^\"]+)\"\\]");
    int board = 0;
    for (auto it = dealTag.globalMatch(pbn); it.hasNext();) {
        const QString tricks = DoubleDummyTricks(it.next().captured(1));
        const QJsonObject grid = grids[QString::number(++board)].toObject();
        const QString seats = "NSEW";
        for (int s = 0; s < 4; ++s) {
            const QJsonArray cells = grid[QString(seats[s])].toArray();
            ASSERT_EQ(cells.size(), 5);
            for (int strain = 0; strain < 5; ++strain) {  // tricks NT S H D C; cells C D H S NT
                const int made = tricks.mid(s * 5 + strain, 1).toInt(nullptr, 16) - 6;
                EXPECT_EQ(cells[4 - strain].toString(), made > 0 ? QString::number(made) : "-")
                    << "board " << board << " seat " << s << " strain " << strain;
            }
        }
    }
    EXPECT_EQ(board, 14);
}

TEST_F(ResultsWebPageTest, AnUnreadableDealFileGivesOneMessageAndAPageWithoutDiagrams) {
    frmResults* w = openResults(scoredMitchell("Club Pairs (Monday)", 7));
    ASSERT_NE(w, nullptr);
    ui.answerFile(gClubFolder + "/hands/missing.pbn")
        .answerMessage(MsgResult::Ok, "ReadPbnFileDeals error - ")
        .answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    const QJsonObject html = parsed(pagePath("res250307clubpairsmonday.htm"));
    EXPECT_TRUE(html["grids"].toObject().isEmpty());
    EXPECT_TRUE(html["missing"].toArray().isEmpty());
    EXPECT_EQ(browser.opened.size(), 1);
}

TEST_F(ResultsWebPageTest, AnUnwritablePageFolderIsReportedAndNothingIsOpened) {
    setClub({{"Hand_diagrams", 0}});
    frmResults* w = openResults(scoredMitchell("Club Pairs (Monday)", 7));
    ASSERT_NE(w, nullptr);
    QDir(gClubFolder + "/WebPages").removeRecursively();
    ASSERT_TRUE(QDir().mkpath(gClubFolder));
    QFile blocker(gClubFolder + "/WebPages");  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui.answerMessage(MsgResult::Ok, "The webpage could not be written to ");
    w->mnuMakeWebpage->trigger();
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_FALSE(ui.messages().join('|').contains("The webpage is in"));
}

TEST_F(ResultsWebPageTest, PageWidthsFollowTheEvent) {
    RankingHtmlInput r;
    r.isPairs = true;
    EXPECT_EQ(PageWidth(r, false, 0), "600");
    EXPECT_EQ(PageWidth(r, true, 0), "700");
    r.isPairs = false;
    EXPECT_EQ(PageWidth(r, false, 6), "670");
    r.isSwiss = true;
    r.noOfBoards = 5;
    EXPECT_EQ(PageWidth(r, false, 6), "790");
    r.league = true;
    EXPECT_EQ(PageWidth(r, false, 6), "550");
    EXPECT_EQ(GetColourScheme(2).headerBackground, "#73b973");
    EXPECT_TRUE(GetColourScheme(4).heading.isEmpty());
}

TEST_F(ResultsWebPageTest, TeamsAndSwissPagesShowTheirMatchTables) {
    const qint64 teams = teamsEvent("Teams", 4, {{"Description", "Winter Teams"}});
    for (int t = 1; t <= 4; ++t) {
        for (int u = t + 1; u <= 4; ++u) {
            setMatchScore(teams, t, u, 3 * (u - t), 8);
            setMatchScore(teams, u, t, -3 * (u - t), 8);
        }
    }
    frmResults* w = openResults(teams);
    ASSERT_NE(w, nullptr);
    ui.answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    ASSERT_EQ(browser.opened.size(), 1);
    keep(browser.opened[0], "page-teams.htm");
    QFile page(browser.opened[0]);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray teamsPage = page.readAll();
    EXPECT_TRUE(teamsPage.contains("<TD>*</TD>"));
    EXPECT_TRUE(teamsPage.contains(
        "style=\"background-color:#FFFFCC;color:black\">4</TH>"));  // a heading per column
    EXPECT_FALSE(teamsPage.contains("<a name=\"T1\">"));  // typed match scores: no travellers
    EXPECT_TRUE(parsed(browser.opened[0])["missing"].toArray().isEmpty());

    parentForm.reset();
    const qint64 swiss =
        teamsEvent("SwissT", 4, {{"Description", "Swiss Teams"}, {"No_of_rounds", 3}});
    for (int round = 1; round <= 3; ++round) {
        addSwissRow(swiss, round, 1, 2, 12 + round, 8 - round, 1);
        addSwissRow(swiss, round, 2, 1, 8 - round, 12 + round, 0);
        addSwissRow(swiss, round, 3, 4, 10, 10, 0.5);
        addSwissRow(swiss, round, 4, 3, 10, 10, 0.5);
    }
    w = openResults(swiss);
    ASSERT_NE(w, nullptr);
    ui.answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    ASSERT_EQ(browser.opened.size(), 2);
    keep(browser.opened[1], "page-swiss.htm");
    QFile swissFile(browser.opened[1]);
    ASSERT_TRUE(swissFile.open(QIODevice::ReadOnly));
    const QByteArray swissPage = swissFile.readAll();
    EXPECT_TRUE(swissPage.contains(">Match 3</TH>"));
    EXPECT_TRUE(swissPage.contains("<TD>13</TD>\r\n<TD>14</TD>\r\n<TD>15</TD>"));
    EXPECT_TRUE(
        swissPage.contains("STYLE=\"Width:" + QByteArray::number(490 + 60 * gNoOfBoards) + ";"));
}

}  // namespace
