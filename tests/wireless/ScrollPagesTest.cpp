// The scrolling result pages: their fields, the ranking text inside the page's script string,
// the page files made from the template (read back by a real browser), and the window's panes.
#include "PanelFixture.h"

#include "core/AppContext.h"
#include "support/ProgramRegistration.h"
#include "wireless/ScrollPages.h"
#include "wireless/frmBrowserPage.h"

#include <QFile>
#include <QFrame>
#include <QProcess>

namespace {
// Makes one entry of the ranking. The direction is stored twice, in full ("N/S") and as its first
// letter ("N"). Boards default to 24, so a test passes 0 only where it wants a pair that has not
// played.
PairRecord rankedPair(int number, const QString& direction, const QString& first1,
                      const QString& sur1, const QString& first2, const QString& sur2, int place,
                      bool tie, float percent, int boards = 24) {
    PairRecord p;
    p.Pair_Number = number;
    p.Pair_direction = direction;
    p.Direction = direction.left(1);
    // Rankings name players as the club prefers; without a preference, by nickname.
    p.Names.Nick1 = first1 + QLatin1Char(' ') + sur1;
    p.Names.Nick2 = first2 + QLatin1Char(' ') + sur2;
    p.Position = place;
    p.Tie = tie;
    p.Total_percent = percent;
    p.Boards_played = boards;
    return p;
}

// The ranking shared by the pairs tests and the file and window tests. The page text, its measured
// length and the browser's dump are checked against these names and numbers, so a change here has
// to be carried through to those expectations.
ScrollRankInput pairsInput() {
    ScrollRankInput in;
    in.status = QStringLiteral("Finished");
    // A fixed moment, since the page prints it as "15-Dec 21:05".
    in.now = QDateTime(QDate(2026, 12, 15), QTime(21, 5));
    in.description = QStringLiteral("Tuesday's Pairs");
    in.winners = QStringLiteral("Two");
    in.nameWidth = 24;
    // Each pair brings its own case: an apostrophe in a name, a tie, a pair without boards, and a
    // second direction.
    in.pairs = {rankedPair(3, "N/S", "Ann", "O'Neil", "Bob", "Smith", 1, false, 62.5f),
                rankedPair(1, "N/S", "Al", "Hay", "Jo", "Wu", 2, true, 50.0f),
                rankedPair(5, "N/S", "Sat", "Out", "No", "Boards", 3, false, 0.0f, 0),
                rankedPair(2, "E/W", "Cy", "Lee", "Di", "Ng", 1, false, 55.0f)};
    return in;
}

TEST(ScrollFields, AFieldIsPaddedToItsWidthOrAMultipleOfIt) {
    struct Case {
        const char* text;
        // Counted in characters as shown, not as written: "Smith &amp; Co" shows as 10, so a width
        // of 12 adds two blanks.
        int width;
        // 0 puts the blanks before the text and 1 after it; 2 stands for an unknown alignment,
        // which yields a message instead of a field.
        int alignment;
        const char* field;
    };
    // Text longer than its width grows to the next multiple: "Christopher" has 11 characters and a
    // width of 8, so it is filled up to 16. An empty text of width 0 still gives one blank.
    const Case cases[] = {
        {"7", 3, 0, "  7"},
        {"=12", 3, 0, "=12"},
        {"", 3, 1, "   "},
        {"", 0, 0, " "},
        {"Neil", 8, 1, "Neil    "},
        // The escaped apostrophe shows as one character: one blank more keeps the column.
        {"O\\'Neil", 8, 1, "O\\'Neil  "},
        {"Smith &amp; Co", 12, 1, "Smith &amp; Co  "},
        {"Christopher", 8, 1, "Christopher     "},
        {"1234", 3, 0, "  1234"},
        {"x", 3, 2, "what alignment?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PadScrollField(QString::fromUtf8(c.text), c.width, c.alignment),
                  QString::fromUtf8(c.field));
    }
}

// Two layers are escaped at once: backslash and apostrophe for the script string, the angle
// brackets, ampersand and double quote for HTML. Carriage return and line feed become one blank
// each, as a raw line end would break the script string.
TEST(ScrollFields, NamesAreEscapedForTheScriptStringAndForHtml) {
    EXPECT_EQ(EscapeScrollText(QStringLiteral("O'Neil <b>\\ & \"Co\"\r\n")),
              QStringLiteral("O\\'Neil &lt;b&gt;\\\\ &amp; &quot;Co&quot;  "));
}

TEST(ScrollPageText, PairsPageListsThePlayedPairsByDirectionInTheScriptString) {
    const ScrollPage page = MakeScrollPage(pairsInput());
    // The quotes at both ends belong to the text, which is a complete script string, and each line
    // end is a backslash and an n for the script to turn into a break. Pair 5 has no boards and is
    // left out; the tied pair's place reads "=2".
    const QString expected = QStringLiteral(
        "'<pre><b><font color=\"red\">Finished\\n</font></b>"
        "<b><font  color=\"black\">15-Dec 21:05  Tuesday\\'s Pairs\\n"
        "North / South\\n"
        "  1   3  Ann O\\'Neil &amp; Bob Smith    62.50 \\n"
        " =2   1  Al Hay &amp; Jo Wu            50.00 \\n"
        "<font color=blue>East / West\\n"
        "  1   2  Cy Lee &amp; Di Ng            55.00 \\n"
        "</font></b></pre>'");
    EXPECT_EQ(page.text, expected) << page.text.toStdString();
    // The longest line as written, its closing blank counted and its line end not.
    EXPECT_EQ(page.longestLine, 46);
}

TEST(ScrollPageText, TeamsPageGivesEveryTeamTwoLines) {
    ScrollRankInput in;
    in.status = QStringLiteral("2 score(s) missing");
    in.now = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
    in.description = QStringLiteral("Teams");
    in.teamsT = true;
    in.nameWidth = 11;
    TeamRecord team;
    team.Team_no = 4;
    team.Position = 1;
    team.Total_vimps = 61.6f;
    team.NS_pair.Nick1 = QStringLiteral("A B");
    team.NS_pair.Nick2 = QStringLiteral("C D");
    // The second pair starts as a copy, so the team's two lines differ only in their first name.
    team.EW_pair = team.NS_pair;
    team.EW_pair.Nick1 = QStringLiteral("E B");
    // Unlike a pair, a team without boards is still listed.
    team.Boards_played = 0;
    in.teams = {team};
    const ScrollPage page = MakeScrollPage(in);
    EXPECT_TRUE(page.text.contains(QStringLiteral("2 score(s) missing\\n"))) << page.text.toStdString();
    // 61.6 is shown as a whole number, 62. The second line has nine blanks where the first has
    // place and team number, which keeps the names in one column.
    EXPECT_TRUE(
        page.text.endsWith(QStringLiteral("05-Jan 09:30  Teams\\n"
                                          "  1   4  A B &amp; C D       62 \\n"
                                          "         E B &amp; C D   \\n"
                                          "</font></b></pre>'")));
    EXPECT_EQ(page.longestLine, 34);
}

class ScrollFilesTest : public PanelFixture {
protected:
    // A file that cannot be opened reads as empty, so a check that something is absent proves
    // nothing without one that something is present.
    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(ScrollFilesTest, FourPagesMakeThreeFilesEachFromTheTemplateWithItsColour) {
    std::vector<ScrollPage> pages;
    for (int n = 1; n <= 4; ++n) {
        // The lengths 21 to 24 differ, so a number written into the wrong page's file would be
        // noticed.
        pages.push_back({QStringLiteral("'<pre>page %1</pre>'").arg(n), 20 + n});
    }
    // The fourth page is dropped without making the call fail.
    ASSERT_TRUE(MakeScrollFile(pages));
    const char* colours[] = {"'#BCFFB3'", "'#FFD5CE'", "'#FDFAB5'"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString text = read(ScrollPagePath(n));
        EXPECT_TRUE(
            text.contains(QStringLiteral("colours = [ %1 ]").arg(QLatin1String(colours[n - 1]))));
        EXPECT_TRUE(text.contains(QStringLiteral("maxlinelen = [ %1 ]").arg(20 + n)));
        EXPECT_TRUE(text.contains(
            QStringLiteral("\r\nvar pages = [\r\n'<pre>page %1</pre>'\r\n];\r\n").arg(n)));
        // The template's placeholders must all have been replaced.
        for (const char* marker : {"xxxxx", "yyyyy", "zzzzz"}) {
            EXPECT_FALSE(text.contains(QLatin1String(marker))) << marker;
        }
    }
    EXPECT_FALSE(QFile::exists(ScrollPagePath(4)));
}

TEST_F(ScrollFilesTest, ABrowserRunsThePageScriptAndShowsTheRanking) {
    ASSERT_TRUE(MakeScrollFile({MakeScrollPage(pairsInput())}));
    QProcess chromium;
    // Needs chromium on the search path; if it cannot start, the wait below returns false and the
    // test stops. The virtual time budget lets the page's timers run ahead before the document is
    // dumped.
    chromium.start(
        QStringLiteral("chromium"),
        {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
         QStringLiteral("--disable-gpu"), QStringLiteral("--virtual-time-budget=2000"),
         QStringLiteral("--dump-dom"), QUrl::fromLocalFile(ScrollPagePath(1)).toString()});
    ASSERT_TRUE(chromium.waitForFinished(120000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    // The ranking reached the page's box, unescaped as the script string holds it.
    EXPECT_TRUE(dom.contains(QStringLiteral("<div id=\"ranking\""))) << dom.toStdString();
    // The dump is HTML again, so the ampersand is still written as an entity, while the script has
    // already consumed the backslash before the apostrophe.
    EXPECT_TRUE(dom.contains(QStringLiteral("Ann O'Neil &amp; Bob Smith")));
    EXPECT_TRUE(dom.contains(QStringLiteral("15-Dec 21:05  Tuesday's Pairs")));
    // The first page's colour #BCFFB3 in decimal: BC is 188, FF is 255, B3 is 179.
    EXPECT_TRUE(dom.contains(QStringLiteral("background-color: rgb(188, 255, 179)")));
}

TEST_F(ScrollFilesTest, TheWindowShowsOnePanePerPageSideBySide) {
    ScrollRankInput second = pairsInput();
    second.description = QStringLiteral("Second Section");
    ASSERT_TRUE(MakeScrollFile({MakeScrollPage(pairsInput()), MakeScrollPage(second)}));
    frmBrowserPage::Reshow();
    frmBrowserPage* window = frmBrowserPage::Loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Scrolling Results"));
    EXPECT_EQ(window->di, 2);
    EXPECT_TRUE(window->fraBrowser[0]->isVisible());
    EXPECT_TRUE(window->fraBrowser[1]->isVisible());
    // The third pane exists even when there is no page for it; it is only hidden.
    EXPECT_FALSE(window->fraBrowser[2]->isVisible());
    EXPECT_NEAR(window->fraBrowser[0]->width(), window->width() / 2, 2);
    EXPECT_NEAR(window->fraBrowser[0]->width(), window->fraBrowser[1]->width(), 1);
    // The pane gives the text as displayed, so here the ampersand is plain.
    EXPECT_TRUE(window->paneText(0).contains(QStringLiteral("Ann O'Neil & Bob Smith")))
        << window->paneText(0).toStdString();
    EXPECT_TRUE(window->paneText(1).contains(QStringLiteral("Second Section")));
}

TEST_F(ScrollFilesTest, NewPagesReachTheOpenWindowThroughTheProgramsRegistration) {
    // Kept in a named variable so that it lives to the end of the test; a temporary would be gone
    // before the pages are written.
    const ProgramRegistration registration;
    ASSERT_TRUE(MakeScrollFile({MakeScrollPage(pairsInput())}));
    frmBrowserPage::Reshow();
    frmBrowserPage* window = frmBrowserPage::Loaded();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->di, 1);
    ScrollRankInput second = pairsInput();
    second.description = QStringLiteral("Second Section");
    // Reshow is not called again: writing the files must itself bring the window up to date, and
    // the checks below use the same window pointer as before.
    ASSERT_TRUE(MakeScrollFile({MakeScrollPage(pairsInput()), MakeScrollPage(second)}));
    EXPECT_EQ(window->di, 2);
    EXPECT_TRUE(window->fraBrowser[1]->isVisible());
    EXPECT_TRUE(window->paneText(1).contains(QStringLiteral("Second Section")));
}
}  // namespace
