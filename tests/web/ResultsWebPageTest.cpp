// The results web page made from the results window: a club evening's Mitchell with a
// dealer-made deal file, read back by an HTML parser nobody here wrote in its strict mode; deal
// files with impossible deals; its failures; and the teams and Swiss pages.
#include "DoubleDummy.h"
#include "WebFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "platform/Settings.h"
#include "results/ResultsContext.h"
#include "results/frmResults.h"
#include "support/WaitFor.h"
#include "web/ResultsWebPage.h"
#include "web/WebRegistration.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Drives the real results window through its Make Webpage action and judges the file it writes.
// Answers for the file dialog and message boxes are queued on ui before the action is triggered,
// because the action opens them while it runs. The browser object records what would have been
// opened, and parsed returns what the HTML parser found as JSON: errors, links, grids and hands.
class ResultsWebPageTest : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // The starting settings: travellers and hand diagrams are both on. Tests that want less
        // switch single settings off with a further setClub call, and the others stay as set here.
        setClub({{"Fullname_pref", 1},
                 {"Show_travellers", 1},
                 {"Hand_diagrams", 1},
                 {"Colour_scheme", 1}});
        AppSettings::setValue("ClubWebService", "ReplayAddress", "https://replay.example");
    }
    // The dealer-made file of that many deals with the solver's double-dummy tricks, as a deal
    // file in the club's hands folder, changed first by the edit when one is given.
    QString dealFile(int deals, const QString& name,
                     const std::function<QString(const QString&)>& edit = {}) {
        QDir().mkpath(gClubFolder + "/hands");
        const QString path = gClubFolder + "/hands/" + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The double-dummy tags are added before the edit runs, so an edit can damage or remove
        // them as well as the deals.
        const QString text = WithDoubleDummyTricks(fixtureText(deals));
        out.write((edit ? edit(text) : text).toLatin1());
        // The file is closed and flushed when out goes out of scope here, before a caller can hand
        // the path to the window.
        return path;
    }
    static QString fixtureText(int deals) {
        QFile in(DealerFixturePath(deals));
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns a string.
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return QString::fromLatin1(in.readAll());
    }
    QString pagePath(const QString& name) const { return gClubFolder + "/WebPages/" + name; }
    // A club evening: an 8-table two-winner Mitchell of 24 boards, three a round, scored and
    // handicapped, its results window open with the match points written back.
    frmResults* clubEvening() {
        const qint64 event = scoredMitchell("Club Pairs (Monday)", 8, QString(), 3);
        // Set before the window is opened, so that the ranking is made with the handicapped table
        // the page tests look for.
        EXPECT_TRUE(ExecuteCommand("update tblEvent set Event_handicapped=1 where Event_Key=?",
                                   ScoreDb, true, {event}));
        // This one name carries an accented letter, an apostrophe and an ampersand inside a
        // surname, which test the page's encoding, its escaping and the splitting of a pair into
        // players. The doubled apostrophe is SQL's way of writing one inside a quoted string.
        EXPECT_TRUE(ExecuteCommand(
            QString::fromUtf8("update tblPlayers set First1='Seán', Sur1='O''Brien & Co' "
                              "where Event_Key=? and Pair_Number=1 and Pair_direction='N/S'"),
            ScoreDb, true, {event}));
        frmResults* w = openResults(event);
        // The window writes the match points back just after the ranking shows; cards read them.
        EXPECT_TRUE(WaitFor([&] {
            // The two values are added because one side may have scored nothing; a sum above zero
            // shows that match points have been stored.
            return storedValues(event, 1, 1).first + storedValues(event, 1, 1).second > 0;
        }));
        return w;
    }
    // The title of the first message box that began with the text.
    QString titleOf(const QString& opening) const {
        for (const UiScript::Shown& shown : ui.shown()) {
            if (shown.kind == UiScript::Kind::Message && shown.text.startsWith(opening)) {
                return shown.title;
            }
        }
        // A text that matches no real title, so a comparison fails with a readable reason when the
        // message did not appear.
        return "(not shown)";
    }
    static QString errorsOf(const QJsonObject& html) {
        return QString::fromUtf8(QJsonDocument(html["errors"].toArray()).toJson());
    }
};

// Board b's Deal tag of a PBN text replaced by the value.
QString withDeal(const QString& pbn, int board, const QString& value) {
    // The games of a PBN text are separated by blank lines, so one block is one board. A text
    // without the board comes back unchanged.
    QStringList blocks = pbn.split("\n\n");
    for (QString& block : blocks) {
        // The closing quote belongs to the search: without it board 2 would also match boards 20
        // to 24.
        if (block.contains(QString("[Board \"%1\"]").arg(board))) {
            // The space after Deal keeps the pattern off the Dealer tag, which begins with the
            // same letters.
            block.replace(QRegularExpression("\\[Deal \"[^\"]*\"\\]"), "[Deal \"" + value + "\"]");
        }
    }
    return blocks.join("\n\n");
}

TEST_F(ResultsWebPageTest, AClubEveningsPageIsValidHtmlLinksEveryCardAndShowsTheSolversGrids) {
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    ui.answerFile(dealFile(24, "dealer24.pbn")).answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    // The file name is made of res, the event's date as yymmdd and its description in lower case
    // without spaces and brackets.
    const QString page = pagePath("res250307clubpairsmonday.htm");
    // Comparing the whole list shows that the page was opened, and just once.
    ASSERT_EQ(browser.opened, QStringList{page});
    EXPECT_EQ(titleOf("The webpage is in "), "Web Page");  // made here, not uploaded
    keep(page, "page-pairs.htm");

    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html>\r\n<HTML><head>\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    // The accented letter is the single byte E1 here, where UTF-8 would have two bytes, and the
    // ampersand has become an entity.
    EXPECT_TRUE(bytes.contains("Se\xE1n O'Brien &amp; Co"));  // Windows-1252, escaped
    // Widths keep their meaning in a standards-mode page: a length without unit would be dropped.
    EXPECT_TRUE(bytes.contains("STYLE=\"Width:700px;border:0;font-weight:normal;\""));
    // Every card adds up to its pair's total and percentage in the ranking: seven rounds of three
    // boards, each board played once a round, so a top of 12 on each of a pair's 21 boards.
    for (const PairRecord& p : gPairResults) {
        EXPECT_EQ(p.Boards_played, 21);
        // The divisor 252 is 21 boards times a top of 12. Total and percentage are formatted from
        // the ranking's own records, so a card that adds up differently from the ranking is
        // caught.
        const QByteArray total = "<i>Total=" + FormatNumberDot(p.Total_MPs, 1).toLatin1() +
                                 "/252=" + FormatNumberDot(p.Total_percent, 2).toLatin1() + "%</i>";
        EXPECT_TRUE(bytes.contains(total)) << total.toStdString();
    }

    const QJsonObject html = parsed(page);
    EXPECT_TRUE(html["errors"].toArray().isEmpty()) << errorsOf(html).toStdString();
    EXPECT_EQ(html["title"].toString(), "Results Page");
    EXPECT_TRUE(html["missing"].toArray().isEmpty())
        << QJsonDocument(html["missing"].toArray()).toJson().toStdString();
    // The same two-digit prefix that ScoreCardAnchor uses: key 7 gives 07, and key 123 becomes
    // 0123 and then 23.
    const QString prefix = QString("0%1").arg(gCurrentEventKey).right(2);
    const QJsonObject cards = html["cardLinks"].toObject();
    EXPECT_EQ(cards[prefix + "N1"].toString(),
              QString::fromUtf8("Seán O'Brien & Co & South1 Player"));
    EXPECT_EQ(cards[prefix + "E8"].toString(), "North8 Player & South8 Player");
    // Eight tables seat eight N/S and eight E/W pairs, and each pair has its own card.
    EXPECT_EQ(cards.size(), 16);
    const QJsonArray anchors = html["anchors"].toArray();
    EXPECT_TRUE(anchors.contains("Handicap"));
    for (int b = 1; b <= 24; ++b) {
        EXPECT_TRUE(anchors.contains(QString("T%1").arg(b))) << b;
        EXPECT_EQ(html["handsDrawn"][QString::number(b)].toInt(), 4) << b;
    }

    // Each board's grid against the solver: the level made is the tricks less six.
    const QString pbn = fixtureText(24);
    const QJsonObject grids = html["grids"].toObject();
    ASSERT_EQ(grids.size(), 24);
    static const QRegularExpression dealTag("\\[Deal \"([^\"]+)\"\\]");
    int board = 0;
    // Deals are numbered by their order in the text, which works because the fixture lists boards
    // 1 to 24 in sequence. The count after the loop makes sure that it ran over all of them.
    for (auto it = dealTag.globalMatch(pbn); it.hasNext();) {
        const QString tricks = DoubleDummyTricks(it.next().captured(1));
        const QJsonObject grid = grids[QString::number(++board)].toObject();
        const QString seats = "NSEW";
        for (int s = 0; s < 4; ++s) {
            const QJsonArray cells = grid[QString(seats[s])].toArray();
            ASSERT_EQ(cells.size(), 5);
            for (int strain = 0; strain < 5; ++strain) {  // tricks NT S H D C; cells C D H S NT
                // A seat has five figures in base 16, so that d is 13 tricks. Seat E is s = 2 and
                // its heart figure stands at 2 * 5 + 2 = 12; an a there is 10 tricks, and the
                // level shown is 4.
                const int made = tricks.mid(s * 5 + strain, 1).toInt(nullptr, 16) - 6;
                // The page runs from clubs to no trumps and the solver's text the other way, hence
                // 4 - strain. Six tricks or fewer make no level and are shown as a dash.
                EXPECT_EQ(cells[4 - strain].toString(), made > 0 ? QString::number(made) : "-")
                    << "board " << board << " seat " << s << " strain " << strain;
            }
        }
    }
    EXPECT_EQ(board, 24);
}

TEST_F(ResultsWebPageTest, RefusedDealsAndShortDoubleDummyTablesAreNamedAndLeftOffThePage) {
    // Each refused deal is as long as a whole one; board 6's double-dummy tag lost ten figures.
    const auto impossible = [](const QString& text) {
        // North's clubs have gained the 2 that West's have lost, so the deal still has 52 cards
        // but is split 14 and 12.
        QString pbn = withDeal(text, 2,
                               "N:97.QJ5.AJT8.Q9862 K3.KT942.KQ94.53 J54.A63.765.KJT7 "
                               "AQT862.87.32.A4");
        // All hands have 13 cards here, but the club 6 is both North's and West's, so counting
        // cards would not be enough to find the mistake.
        pbn = withDeal(pbn, 3,
                       "N:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A46");
        // An x in the place of North's ten of diamonds gives two complaints in one line: the
        // unknown card, and the 12 cards that remain.
        pbn = withDeal(pbn, 4,
                       "N:97.QJ5.AJx8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42");
        pbn = withDeal(pbn, 5,
                       "X:97.QJ5.AJT8.Q986 K3.KT942.KQ94.53 J54.A63.765.KJT7 AQT862.87.32.A42");
        const qsizetype six = pbn.indexOf("[DoubleDummyTricks", pbn.indexOf("[Board \"6\"]"));
        // The opening of the tag, up to and including its quote, is 20 characters long, so cutting
        // 10 characters at offset 30 keeps the first ten figures and drops the other ten.
        return pbn.remove(six + 30, 10);  // the tag's name, then ten figures kept
    };
    // The full text is fixed, including the order by board number. In the line for board 3 the
    // escape takes exactly four hex digits, so the last 6 is the card's rank after the club sign.
    const QString told = QString::fromUtf8(
        "Some boards of impossible.pbn cannot be shown in full:\r\n\r\n"
        "Board 2: deal refused, North holds 14 cards, West holds 12 cards\r\n"
        "Board 3: deal refused, \u26636 is dealt twice\r\n"
        "Board 4: deal refused, \"x\" is not a card; North holds 12 cards\r\n"
        "Board 5: deal refused, it does not begin with its first seat (N:, E:, S: or W:)\r\n"
        "Board 6: double-dummy table left out, it holds 10 of its 20 figures");
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    // Chosen for the first page, the file is the event's for the second.
    ui.answerFile(dealFile(24, "impossible.pbn", impossible));
    for (const bool travellers : {true, false}) {
        setClub({{"Show_travellers", travellers}});
        // The answers are queued in the order of the boxes: first the list of boards that cannot
        // be shown, then the message that the page is made.
        ui.answerMessage(MsgResult::Ok, told)
            .answerMessage(MsgResult::Ok, "The webpage is in ");
        w->mnuMakeWebpage->trigger();
        EXPECT_TRUE(ui.messages().contains(told)) << ui.messages().join('|').toStdString();
        keep(pagePath("res250307clubpairsmonday.htm"),
             travellers ? "page-refused-deals.htm" : "page-refused-deals-diagrams-only.htm");
        const QJsonObject html = parsed(pagePath("res250307clubpairsmonday.htm"));
        EXPECT_TRUE(html["errors"].toArray().isEmpty()) << errorsOf(html).toStdString();
        // A board without hands has no entry here, and a missing entry reads as 0, which is the
        // value expected for a refused deal.
        const QJsonObject hands = html["handsDrawn"].toObject();
        const QJsonObject grids = html["grids"].toObject();
        for (int b = 1; b <= 24; ++b) {
            const QString board = QString::number(b);
            const bool refused = b >= 2 && b <= 5;
            EXPECT_EQ(hands[board].toInt(), refused ? 0 : 4) << travellers << " board " << b;
            // Board 6's damaged table is left out and the solver's shown.
            EXPECT_EQ(grids.contains(board), !refused) << travellers << " board " << b;
        }
    }
}

TEST_F(ResultsWebPageTest, DealsGoUnderTheBoardsTheirTagsNameAndAMissingBoardIsNamed) {
    // The file skips board 5: with and without travellers board 6 shows board 6's deal and
    // board 24 is still there.
    const auto withoutFive = [](const QString& text) {
        QStringList blocks = text.split("\n\n");
        // The whole game is taken out, so from here on a board's place in the file is one less
        // than its number.
        blocks.removeIf([](const QString& b) { return b.contains("[Board \"5\"]"); });
        return blocks.join("\n\n");
    };
    const QString told =
        "Some boards of skips5.pbn cannot be shown in full:\r\n\r\nBoard 5: not in the file";
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    // Taken from the untouched fixture, so deals[b - 1] is board b whatever the edited file leaves
    // out.
    QStringList deals;
    static const QRegularExpression dealTag("\\[Deal \"[NESW]:([^\"]+)\"\\]");
    for (auto it = dealTag.globalMatch(fixtureText(24)); it.hasNext();) {
        deals << it.next().captured(1);  // North first in the dealer's files
    }
    ASSERT_EQ(deals.size(), 24);
    ui.answerFile(dealFile(24, "skips5.pbn", withoutFive));
    for (const bool travellers : {true, false}) {
        setClub({{"Show_travellers", travellers}});
        ui.answerMessage(MsgResult::Ok, told)
            .answerMessage(MsgResult::Ok, "The webpage is in ");
        w->mnuMakeWebpage->trigger();
        EXPECT_TRUE(ui.messages().contains(told)) << ui.messages().join('|').toStdString();
        const QJsonObject html = parsed(pagePath("res250307clubpairsmonday.htm"));
        EXPECT_TRUE(html["errors"].toArray().isEmpty()) << errorsOf(html).toStdString();
        const QJsonObject north = html["northHands"].toObject();
        for (int b = 1; b <= 24; ++b) {
            const QString shown = north[QString::number(b)].toString();
            // The first word of a deal is North's hand. If deals were placed by their order in the
            // file, board 5 would show board 6's hand and board 24 none; here board 5 has to be
            // empty and the others keep their own.
            EXPECT_EQ(shown, b == 5 ? QString() : deals[b - 1].section(' ', 0, 0))
                << travellers << " board " << b;
        }
    }
}

TEST_F(ResultsWebPageTest, AScoreCardSplitsAPairOnlyWhereItsPlayersAreJoined) {
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    // With diagrams switched off no deal file is asked for, so a single answer is enough.
    setClub({{"Hand_diagrams", 0}});
    ui.answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    QFile file(pagePath("res250307clubpairsmonday.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Pair 1 N/S is "Seán" "O'Brien & Co" and South1 Player: two players on its opponents' cards.
    EXPECT_TRUE(bytes.contains("Se\xE1n O'Brien &amp; Co<BR>South1 Player"));
    EXPECT_FALSE(bytes.contains("O'Brien<BR>Co"));
}

TEST_F(ResultsWebPageTest, TheChosenPrintHandsFileIsLinkedByItsBareName) {
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    // With diagrams off and hand records on, the one file dialog that appears is the one for the
    // printable hands.
    setClub({{"Hand_diagrams", 0}, {"Hand_records", 1}});
    ui.answerFile(gClubFolder + "/hands/monday hands.pdf")
        .answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    // The queued file answer has been used, so the dialog really was shown.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.shownTexts().join('\n').contains(
        "Select a file with the hand records suitable for printing"));
    QFile file(pagePath("res250307clubpairsmonday.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The link has the file's name without its folder, so a browser looks for it beside the page.
    EXPECT_TRUE(file.readAll().contains(
        "<a href=\"monday hands.pdf\" target=\"_blank\">Print Hands</a>"));
}

// The dealer-made file as it comes, without double-dummy tags: the program solves it.
QString withoutTables(const QString& text) {
    // The line feed before the tag goes with it. Left behind, it would make a blank line, and a
    // blank line ends a game in PBN.
    static const QRegularExpression tags("\\n\\[DoubleDummyTricks \"[^\"]*\"\\]");
    // Works on a copy, since remove changes the string in place.
    return QString(text).remove(tags);
}

TEST_F(ResultsWebPageTest, AFileWithoutTablesIsSolvedOnceKeptBesideItAndShownWithItsPar) {
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    const QString file = dealFile(24, "plain.pbn", withoutTables);
    QStringList tables;
    static const QRegularExpression dealTag("\\[Deal \"([^\"]+)\"\\]");
    for (auto it = dealTag.globalMatch(fixtureText(24)); it.hasNext();) {
        tables << DoubleDummyTricks(it.next().captured(1));
    }
    bool progressShown = false;
    QTimer watch;
    // The trigger call does not return until the page is made, so the test can look for the
    // progress window only from inside the event loop that runs meanwhile. The timer of 0 ms fires
    // whenever that loop is idle, and the flag stays set once the window has been seen.
    QObject::connect(&watch, &QTimer::timeout, [&progressShown] {
        const QWidget* modal = QApplication::activeModalWidget();
        progressShown = progressShown || (modal && modal->objectName() == "frmAnalysisProgress");
    });
    watch.start(0);
    ui.answerFile(file).answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    watch.stop();
    EXPECT_TRUE(progressShown);
    // The analyses are kept under the deal file's full name with .analysis added, here
    // plain.pbn.analysis.
    EXPECT_TRUE(QFile::exists(file + ".analysis"));
    keep(pagePath("res250307clubpairsmonday.htm"), "page-solved.htm");
    // Solved once: the second page reads the kept analyses, with no solver to be had.
    AppSettings::setValue("Analysis", "SolverProgram", "/nonexistent/solver");
    QJsonObject first;
    // Run 0 reads the page made above; run 1 makes it again first. Both go through the same
    // checks, and run 1 must also show the same pars as run 0.
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            // The event keeps the file chosen for the first page: nothing is asked.
            ui.answerMessage(MsgResult::Ok, "The webpage is in ");
            w->mnuMakeWebpage->trigger();
            EXPECT_TRUE(ui.allAnswersUsed());
            EXPECT_EQ(GetEventValue(gCurrentEventKey, "Hand_records_file"), file);
        }
        const QJsonObject html = parsed(pagePath("res250307clubpairsmonday.htm"));
        EXPECT_TRUE(html["errors"].toArray().isEmpty()) << errorsOf(html).toStdString();
        const QJsonObject grids = html["grids"].toObject();
        const QJsonObject par = html["par"].toObject();
        ASSERT_EQ(grids.size(), 24) << run;
        ASSERT_EQ(par.size(), 24) << run;
        for (int b = 1; b <= 24; ++b) {
            const QJsonObject grid = grids[QString::number(b)].toObject();
            const QString seats = "NSEW";
            for (int s = 0; s < 4; ++s) {
                for (int strain = 0; strain < 5; ++strain) {
                    // The same reading of the solver's text as in the first test: five figures a
                    // seat, base 16, less six.
                    const int made = tables[b - 1].mid(s * 5 + strain, 1).toInt(nullptr, 16) - 6;
                    EXPECT_EQ(grid[QString(seats[s])].toArray()[4 - strain].toString(),
                              made > 0 ? QString::number(made) : "-");
                }
            }
            EXPECT_TRUE(par[QString::number(b)].toString().startsWith("Par NS ")) << b;
        }
        if (run == 0) {
            first = par;
        } else {
            EXPECT_EQ(par, first);
        }
    }
    EXPECT_FALSE(ui.messages().join('|').contains("given up"));
}

TEST_F(ResultsWebPageTest, ABoardWhoseOwnTableDiffersFromTheSolversIsNamedAndItsOwnShown) {
    frmResults* w = clubEvening();
    ASSERT_NE(w, nullptr);
    // Board 3's table says North makes thirteen tricks in every strain.
    const auto wrongThree = [](const QString& text) {
        QStringList blocks = text.split("\n\n");
        for (QString& block : blocks) {
            if (block.contains("[Board \"3\"]")) {
                // Five dots cover the first five figures, which are North's, and d is 13 tricks.
                // The other three seats keep the solver's figures.
                block.replace(QRegularExpression("DoubleDummyTricks \"....."),
                              "DoubleDummyTricks \"ddddd");
            }
        }
        return blocks.join("\n\n");
    };
    const QString told = "differs from the solver's for Board 3. The file's table is shown";
    ui.answerFile(dealFile(24, "wrong3.pbn", wrongThree))
        .answerMessage(MsgResult::Ok, told)
        .answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    const QJsonObject html = parsed(pagePath("res250307clubpairsmonday.htm"));
    // Thirteen tricks less six is level 7 in all five strains. The solver's own table would show
    // something else, so this proves that the file's table has won.
    EXPECT_EQ(html["grids"]["3"]["N"].toArray(), QJsonArray({"7", "7", "7", "7", "7"}));
}

TEST_F(ResultsWebPageTest, AnUnreadableDealFileGivesOneMessageAndAPageWithoutDiagrams) {
    frmResults* w = openResults(scoredMitchell("Club Pairs (Monday)", 7));
    ASSERT_NE(w, nullptr);
    // The error message comes before the one about the page: a deal file that cannot be read costs
    // the diagrams but does not stop the page, which is still written and opened once.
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
    // The folder has to go first, as a file cannot be created under the name of an existing
    // folder. The next line makes sure that the club folder above it exists.
    QDir(gClubFolder + "/WebPages").removeRecursively();
    ASSERT_TRUE(QDir().mkpath(gClubFolder));
    // Unlike a folder without write permission, this stops the page even when the tests run with
    // administrator rights.
    QFile blocker(gClubFolder + "/WebPages");  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui.answerMessage(MsgResult::Ok, "The webpage could not be written to ");
    w->mnuMakeWebpage->trigger();
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_FALSE(ui.messages().join('|').contains("The webpage is in"));
    EXPECT_EQ(titleOf("The webpage could not be written to "), "Web Page");
}

TEST_F(ResultsWebPageTest, PageWidthsFollowTheEvent) {
    RankingHtmlInput r;
    r.isPairs = true;
    EXPECT_EQ(PageWidth(r, false, 0), "600");
    // The second argument widens the pairs page by 100. The club evening above, which is
    // handicapped, has its table at this 700.
    EXPECT_EQ(PageWidth(r, true, 0), "700");
    r.isPairs = false;
    EXPECT_EQ(PageWidth(r, false, 6), "670");
    r.isSwiss = true;
    r.noOfBoards = 5;
    // A Swiss page grows with its rounds, which noOfBoards holds: 490 + 60 * 5 = 790.
    EXPECT_EQ(PageWidth(r, false, 6), "790");
    r.league = true;
    // isSwiss is still set here, so the 550 shows that the league is decided before the Swiss
    // width.
    EXPECT_EQ(PageWidth(r, false, 6), "550");
    EXPECT_EQ(GetColourScheme(2).headerBackground, "#73b973");
    EXPECT_TRUE(GetColourScheme(4).heading.isEmpty());
}

TEST_F(ResultsWebPageTest, TeamsAndSwissPagesShowTheirMatchTables) {
    const qint64 teams = teamsEvent("Teams", 4, {{"Description", "Winter Teams"}});
    for (int t = 1; t <= 4; ++t) {
        for (int u = t + 1; u <= 4; ++u) {
            // Margins differ with the distance between the teams: team 1 beats 2, 3 and 4 by 3, 6
            // and 9. The next line enters the same match from the opponent's side with the sign
            // turned.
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
    const QJsonObject teamsHtml = parsed(browser.opened[0]);
    EXPECT_TRUE(teamsHtml["missing"].toArray().isEmpty());
    EXPECT_TRUE(teamsHtml["errors"].toArray().isEmpty()) << errorsOf(teamsHtml).toStdString();

    // The first window's parent is released before the second event is opened, and w is not used
    // again until openResults has given it a new window.
    parentForm.reset();
    const qint64 swiss =
        teamsEvent("SwissT", 4, {{"Description", "Swiss Teams"}, {"No_of_rounds", 3}});
    for (int round = 1; round <= 3; ++round) {
        // The points of a match add up to 20: rounds 1 to 3 give team 1 13, 14 and 15 and team 2
        // 7, 6 and 5. Teams 3 and 4 draw all three at 10 each, with 0.5 where a winner has 1 and a
        // loser 0.
        addSwissRow(swiss, round, 1, 2, 12 + round, 8 - round, 1);
        addSwissRow(swiss, round, 2, 1, 8 - round, 12 + round, 0);
        addSwissRow(swiss, round, 3, 4, 10, 10, 0.5);
        addSwissRow(swiss, round, 4, 3, 10, 10, 0.5);
    }
    w = openResults(swiss);
    ASSERT_NE(w, nullptr);
    ui.answerMessage(MsgResult::Ok, "The webpage is in ");
    w->mnuMakeWebpage->trigger();
    // The browser's list goes on from the teams page, so the Swiss page is its second entry.
    ASSERT_EQ(browser.opened.size(), 2);
    keep(browser.opened[1], "page-swiss.htm");
    QFile swissFile(browser.opened[1]);
    ASSERT_TRUE(swissFile.open(QIODevice::ReadOnly));
    const QByteArray swissPage = swissFile.readAll();
    EXPECT_TRUE(swissPage.contains(">Match 3</TH>"));
    // Team 1's points stand in order of rounds, one column a round.
    EXPECT_TRUE(swissPage.contains("<TD>13</TD>\r\n<TD>14</TD>\r\n<TD>15</TD>"));
    // The width uses the event's own gNoOfBoards in the same formula that PageWidthsFollowTheEvent
    // checks with 5 rounds.
    EXPECT_TRUE(
        swissPage.contains("STYLE=\"Width:" + QByteArray::number(490 + 60 * gNoOfBoards) + "px;"));
    const QJsonObject swissHtml = parsed(browser.opened[1]);
    EXPECT_TRUE(swissHtml["errors"].toArray().isEmpty()) << errorsOf(swissHtml).toStdString();
}

}  // namespace
