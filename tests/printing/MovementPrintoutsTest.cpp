// Table cards, their movement instructions and blank travellers: on a recording surface, and
// through the print dialog into a PDF file.
#include "PdfOutput.h"
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "movements/Movement.h"
#include "movements/frmTableCards.h"
#include "platform/PrintSurface.h"
#include "printing/BlankTravellers.h"
#include "printing/MovementInstructions.h"
#include "printing/PrinterCommands.h"
#include "printing/TableCards.h"
#include "printing/TableCardsCommand.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPushButton>

namespace {

const QSizeF kPortrait(11906 - 680, 16838 - 680);
const QSizeF kLandscape(16838 - 680, 11906 - 680);

MovementArray Mitchell(int tables, int rounds, int boardsPerRound) {
    MovementRequest request;
    request.kind = kMitchell;
    request.tables = tables;
    request.rounds = rounds;
    request.boardsPerRound = boardsPerRound;
    request.boards = rounds * boardsPerRound;
    return GetMovement(request);
}

// rows of {NS, EW, set} per table, round after round.
MovementArray Array(const std::vector<std::vector<MovementCell>>& rounds) {
    MovementArray m(int(rounds.size()), int(rounds.front().size()));
    for (int r = 1; r <= m.rows(); ++r)
        for (int t = 1; t <= m.cols(); ++t) m.at(r, t) = rounds[r - 1][t - 1];
    return m;
}

TableCardsRequest Request(const MovementArray& m, int boardsPerRound,
                          const QString& winners = QStringLiteral("Two")) {
    TableCardsRequest request;
    request.title = QStringLiteral("Mitchell");
    request.boardsPerRound = boardsPerRound;
    request.boards = m.rows() * boardsPerRound;
    request.winners = winners;
    request.movement = m;
    return request;
}

TEST(MovementInstructions, AMitchellSendsEastWestUpOneTableWhileNorthSouthSit) {
    const MovementArray m = Mitchell(7, 7, 4);
    ASSERT_EQ(m.cols(), 7);
    ASSERT_EQ(m.rows(), 7);
    EXPECT_EQ(TableCardSizeLine(Request(m, 4)), QStringLiteral("7 Tables 7 Rounds 28 Boards"));
    for (int t = 1; t <= 7; ++t) {
        // what a Mitchell is: N/S stay, E/W move up one table, boards down one
        const int up = t % 7 + 1;
        ASSERT_EQ(m.at(2, up).Pair_EW, m.at(1, t).Pair_EW) << t;
        const MovementInstructions lines =
            GetMovementInstructions(m, t, QStringLiteral("Two"), true, 0);
        EXPECT_EQ(lines.line1, QStringLiteral("N/S sit at this table"));
        EXPECT_EQ(lines.line2, QStringLiteral("E/W go to table %1").arg(up));
    }
    // "one" is not "One": the two-winner form
    EXPECT_EQ(GetMovementInstructions(m, 3, QStringLiteral("one"), true, 0).line2,
              QStringLiteral("E/W go to table 4"));
    EXPECT_NE(GetMovementInstructions(m, 3, QStringLiteral("One"), true, 0).line2,
              QStringLiteral("E/W go to table 4"));
}

TEST(MovementInstructions, MovesThatCannotBeFollowedAreLeftOffAndNothingIsReadPastTheLastRound) {
    // the E/W pair of round 1 at table 1 sits nowhere in round 2
    const MovementArray lost = Array({{{1, 2, 1}, {3, 4, 2}}, {{1, 5, 2}, {3, 6, 1}}});
    EXPECT_EQ(GetMovementInstructions(lost, 1, QStringLiteral("Two"), true, 0).line2,
              QStringLiteral("E/W go to table 0"));

    // one winner: the N/S move is broken by the double move before round 3, so neither line
    const MovementArray broken = Array({{{1, 2, 1}, {3, 4, 2}},
                                        {{4, 1, 2}, {2, 3, 1}},
                                        {{2, 3, 1}, {4, 1, 2}},
                                        {{4, 1, 2}, {3, 2, 1}}});
    const MovementInstructions none =
        GetMovementInstructions(broken, 1, QStringLiteral("One"), true, 2);
    EXPECT_TRUE(none.line1.isEmpty());
    EXPECT_TRUE(none.line2.isEmpty());

    // a switching pair whose partners' move comes back empty: both lines still printed
    const MovementArray switching = Array({{{1, 2, 1}, {3, 4, 2}, {5, 6, 3}},
                                           {{3, 1, 2}, {2, 5, 3}, {4, 6, 1}},
                                           {{1, 4, 3}, {2, 6, 1}, {3, 5, 2}},
                                           {{2, 1, 1}, {3, 6, 2}, {4, 5, 3}}});
    const MovementInstructions sw =
        GetMovementInstructions(switching, 1, QStringLiteral("One"), true, 2);
    EXPECT_EQ(sw.line1, QStringLiteral("Pair 1 sit here, but switch"));
    EXPECT_EQ(sw.line2, QStringLiteral("Moving pairs "));

    // one round, or a double move before the last round: no read beyond the array
    const MovementArray single = Array({{{1, 2, 1}, {3, 4, 2}}});
    EXPECT_EQ(GetMovementInstructions(single, 1, QStringLiteral("Two"), true, 0).line1,
              QStringLiteral("N/S sit at this table"));
    EXPECT_FALSE(
        GetMovementInstructions(broken, 1, QStringLiteral("One"), true, 3).line1.isEmpty());
}

TEST(TableCards, FourCardsToAPortraitPageOrThreeSideBySideInLandscape) {
    const TableCardPage portrait = SetTableCardPage(GetTableCardHeight(7), kPortrait, kLandscape);
    EXPECT_FALSE(portrait.landscape);
    EXPECT_EQ(portrait.cardsDown, 2);
    EXPECT_EQ(portrait.cardHeight, 8079);
    EXPECT_EQ(portrait.halfWidth, 5613);
    const TableCardPage landscape = SetTableCardPage(GetTableCardHeight(30), kPortrait, kLandscape);
    EXPECT_TRUE(landscape.landscape);
    EXPECT_EQ(landscape.cardsDown, 1);
    EXPECT_EQ(landscape.cardHeight, 11226 - 200);

    // five tables: four cards, then one in the top-left place
    const MovementArray m = Mitchell(5, 5, 3);
    RecordingSurface target(true, 1.2);
    target.SetPageSize(kPortrait.width(), kPortrait.height());
    TableCardChoices choices;
    choices.instructions = true;
    EXPECT_EQ(DrawTableCards(Request(m, 3), choices, portrait, target), 2);
    EXPECT_EQ(target.pages, 2);
    const auto* five = target.Find(QStringLiteral("5"));
    for (const auto& item : target.items) {
        if (item.isText && item.text == QStringLiteral("5") && item.size == 82)
            five = &item;
    }
    EXPECT_EQ(five->page, 2);
    EXPECT_LT(five->x, portrait.halfWidth);
    EXPECT_EQ(target.FindAll(QStringLiteral("N/S sit at this table")).size(), 5u);
    EXPECT_EQ(target.FindAll(QStringLiteral("5 Tables 5 Rounds 15 Boards")).size(), 5u);
    EXPECT_EQ(target.FindAll(QStringLiteral("Double move before Round 2")).size(), 0u);

    // the description on the back: every place of both pages, three lines each
    RecordingSurface back(true, 1.2);
    back.SetPageSize(kPortrait.width(), kPortrait.height());
    DrawCardBacks(QStringLiteral("Arrow switch\r\nlast round\r\nNS stay"), 2, portrait, back);
    EXPECT_EQ(back.pages, 2);
    EXPECT_EQ(back.FindAll(QStringLiteral("NS stay")).size(), 8u);
    const auto* first = back.Find(QStringLiteral("Arrow switch"));
    EXPECT_EQ(first->x, 1100);
    EXPECT_EQ(first->y, 300);
    EXPECT_EQ(first->text, QStringLiteral("Arrow switch"));  // no carriage return printed
}

TEST(TableCards, OneBoardARoundSharingAndEmptyPlaces) {
    // round 1: tables 1 and 2 share set 1; table 3 has no pair E/W and no boards in round 2
    const MovementArray m =
        Array({{{1, 4, 1}, {2, 5, 1}, {3, 6, 2}}, {{1, 5, 2}, {2, 6, 3}, {3, 0, 0}}});
    const TableCardPage page = SetTableCardPage(GetTableCardHeight(2), kPortrait, kLandscape);
    RecordingSurface target(true, 1.2);
    target.SetPageSize(kPortrait.width(), kPortrait.height());
    TableCardChoices choices;
    choices.sharing = true;
    choices.singleTable = 1;
    DrawTableCards(Request(m, 1), choices, page, target);
    EXPECT_NE(target.Find(QStringLiteral("Sharing")), nullptr);
    EXPECT_NE(target.Find(QStringLiteral("Table")), nullptr);
    EXPECT_EQ(target.Find(QStringLiteral("-")), nullptr);  // one board a round: no range
    const auto* sharedWith = target.Find(QStringLiteral("2"));
    ASSERT_NE(sharedWith, nullptr);

    RecordingSurface plain(true, 1.2);
    plain.SetPageSize(kPortrait.width(), kPortrait.height());
    choices.sharing = false;
    choices.singleTable = 3;
    DrawTableCards(Request(m, 2), choices, page, plain);
    EXPECT_EQ(plain.Find(QStringLiteral("Sharing")), nullptr);
    EXPECT_EQ(plain.FindAll(QStringLiteral("-")).size(), 2u);  // still there in round 2
    EXPECT_EQ(plain.Find(QStringLiteral("0")), nullptr);       // no pair, no boards: blank
}

class MovementPrintoutsTest : public ResultsFixture {};

TEST_F(MovementPrintoutsTest, NineBlankTravellersTakeThreePagesAndEightExactlyTwo) {
    for (const auto& [boards, pages] : {std::pair{9, 3}, std::pair{8, 2}, std::pair{1, 1}}) {
        RecordingSurface printer(true, 1.2);
        PrintBlankTravellers(boards, QStringLiteral("Velloscribe BC"), QStringLiteral("Jo 0123"),
                             printer);
        EXPECT_EQ(printer.pages, pages) << boards;
        for (int b = 1; b <= boards; ++b) {
            const auto* board = printer.Find(QStringLiteral("BOARD NUMBER %1").arg(b));
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(board->page, (b - 1) / 4 + 1);
        }
    }
    RecordingSurface nine(true, 1.2);
    PrintBlankTravellers(9, QStringLiteral("Velloscribe BC"), QStringLiteral("Jo 0123"), nine);
    const auto* last = nine.Find(QStringLiteral("BOARD NUMBER 9"));
    EXPECT_LT(last->x, nine.ScaleWidth() / 2);
    EXPECT_LT(last->y, nine.ScaleHeight() / 2);
    // the dashed cut lines: a bottom edge for each, a right edge for the left-hand ones only
    int across = 0, down = 0;
    for (const auto& item : nine.items) {
        if (!item.isText && item.style == 1)
            (item.x == item.x2 ? down : across)++;
    }
    EXPECT_EQ(across, 9);
    EXPECT_EQ(down, 5);
}

TEST_F(MovementPrintoutsTest, BlankTravellersAndTableCardsPrintToAPdfFile) {
    setClub(
        {{"Club_name", "Velloscribe BC"}, {"Contact_name", "Jo Smith"}, {"Phone_no", "0123 456"}});
    const QString travellers = tempPath("travellers.pdf");
    AnswerPrintDialogWithPdf(ui, travellers);
    PreTravelPrint(9, nullptr);
    EXPECT_EQ(PdfPages(travellers), 3);
    const QString text = PdfText(travellers);
    EXPECT_TRUE(text.contains(QStringLiteral("BOARD NUMBER 9")));
    EXPECT_TRUE(text.contains(QStringLiteral("Jo Smith 0123 456")));
    EXPECT_TRUE(text.contains(QStringLiteral("Contract")));
    // a movement with no boards prints nothing
    const QString none = tempPath("none.pdf");
    AnswerPrintDialogWithPdf(ui, none);
    PreTravelPrint(0, nullptr);
    EXPECT_FALSE(QFile::exists(none));

    const QString cards = tempPath("cards.pdf");
    AnswerPrintDialogWithPdf(ui, cards);
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Print movement instructions?"));
    ui.answerMessage(MsgResult::No, QStringLiteral("When boards are shared"));
    ui.answerDialog([](QDialog& d) {
        static_cast<frmTableCards&>(d).cmdAll->click();
        return int(QDialog::Accepted);
    });
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Print full movement description"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("re-insert paper"));
    TableCardsRequest request = Request(Mitchell(7, 7, 4), 4);
    request.fullDescription = QStringLiteral("Seven-table Mitchell\r\nN/S stay put");
    PrintTableCards(request, nullptr);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PdfPages(cards), 2);
    const QString cardText = PdfText(cards);
    EXPECT_EQ(cardText.count(QStringLiteral("7 Tables 7 Rounds 28 Boards")), 7);
    EXPECT_TRUE(cardText.contains(QStringLiteral("E/W go to table 1")));
    EXPECT_TRUE(cardText.contains(QStringLiteral("E/W go to table 5")));
    // the backs go to a file of their own, as many pages as the fronts, the text in every place
    const QString backs = tempPath("cards-back.pdf");
    EXPECT_EQ(PdfPages(backs), 2);
    EXPECT_EQ(PdfText(backs).count(QStringLiteral("N/S stay put")), 8);
    request.fullDescription.clear();

    // a single table that is not in the movement prints nothing and says why
    QFile::remove(cards);
    AnswerPrintDialogWithPdf(ui, cards);
    ui.answerMessage(MsgResult::No).answerMessage(MsgResult::No);
    ui.answerDialog([](QDialog& d) {
        static_cast<frmTableCards&>(d).cmdOne->click();
        return int(QDialog::Accepted);
    });
    ui.answerInput(QStringLiteral("8"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("PrintTableCards"));
    PrintTableCards(request, nullptr);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_FALSE(QFile::exists(cards));
}

}  // namespace
