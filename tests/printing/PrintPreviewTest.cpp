// The print preview through the windows: the results window's Print menu opens it with the
// printout drawn; paging, scrolling and printing to a PDF file.
#include "PdfOutput.h"
#include "ResultsFixture.h"
#include "ScoredEvent.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/WindowChain.h"
#include "printing/PrintingRegistration.h"
#include "printing/frmPrintPreview.h"
#include "results/PairsScoring.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/frmResults.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace {

// How much of the picture is drawn on (not white), as a share of its pixels.
double InkShare(const QPixmap& picture) {
    // pixel() includes the alpha value, so only fully opaque white counts as blank paper.
    const QImage image = picture.toImage();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
    // A null image has no pixels to divide by, so it counts as having no ink.
    return image.isNull() ? 0 : double(ink) / (image.width() * image.height());
}

// Opens the results window over a seeded event and takes it down again in a fixed order: the
// window is closed first, then deleted, then its parent goes.
class PrintPreviewTest : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        BuildConstantTables();
        setClub({{"Fullname_pref", 1}});
        SetProgramEndForTesting([] {});
        RegisterPrinting();
    }
    void TearDown() override {
        if (results)
            results->ExitForm();
        // The pointer is read afresh after ExitForm: if closing has already destroyed the window
        // it is null and the delete does nothing.
        delete results.data();
        parentForm.reset();
        SetProgramEndForTesting({});
        ResultsFixture::TearDown();
    }

    // Seven rounds are played, so 2 boards a round make an event of 14 boards and 4 make 28.
    qint64 MitchellEvent(int boardsPerRound) {
        return SeedMitchellEvent(pairsEvent({{"No_of_boards", 7 * boardsPerRound}}),
                                 boardsPerRound);
    }
    frmResults* OpenResults(qint64 event) {
        // The event key is global and is set before the window is created, so that the window
        // opens on this event.
        gCurrentEventKey = event;
        parentForm = std::make_unique<QWidget>();
        parentForm->show();
        results = new frmResults(parentForm.get());
        results->OpenOver();
        // The window may still be loading when OpenOver returns, so the tests wait until it is
        // settled. This is EXPECT because ASSERT cannot be used in a function that returns a
        // value; the window is returned even after a time-out.
        EXPECT_TRUE(WaitFor([this] { return results->IsSettled(); }));
        return results;
    }

    std::unique_ptr<QWidget> parentForm;
    QPointer<frmResults> results;
};

// Follows one ranking list from the menu through the preview to a PDF, then compares its figures
// with those in the results window.
TEST_F(PrintPreviewTest, ResultsPrintRankingListOpensThePreviewDrawnAndPrintWritesAPdf) {
    frmResults* w = OpenResults(MitchellEvent(2));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->mnuRankingList->isEnabled());
    const QString pdf = tempPath("ranking.pdf");
    double ink = 0;
    QString caption;
    bool printAllShown = true;
    // The handler runs while the preview is open, so whatever is to be checked about the preview
    // is copied into locals here and tested after trigger() has returned.
    ui.answerDialog([&](QDialog& dialog) {
        auto& preview = static_cast<frmPrintPreview&>(dialog);
        caption = preview.windowTitle();
        ink = InkShare(preview.picPrint->picture);
        printAllShown = preview.cmdPrintAll->isVisibleTo(&preview);
        // The printer answer is queued just before the click that opens the print dialog, since
        // the preview's own answer is already in use at this point.
        AnswerPrintDialogWithPdf(ui, pdf);
        preview.cmdPrintThis->click();
        preview.cmdExit->click();
        return int(QDialog::Accepted);
    });
    w->mnuRankingList->trigger();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(caption, QStringLiteral("Print Preview  -  Club Pairs (Monday), 7 Mar 2025"));
    EXPECT_GT(ink, 0.01);
    // The ranking list has no separate button for printing everything; travellers and the chart,
    // tested below, do show it.
    EXPECT_FALSE(printAllShown);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("North/South"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("East/West")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total MP")));
    EXPECT_TRUE(text.contains(QStringLiteral("North1 Player & South1 Player")));
    EXPECT_TRUE(text.contains(QStringLiteral("Club Pairs (Monday), 7 Mar 2025")));
    // the ranking list text and the printout show the same matchpoints for the winners
    const int most = GetMaxBoardsPlayed(gPairResults);
    // Whether figures are written as whole numbers is decided once from all pairs, so each
    // expected figure must be formatted with the same two values.
    const bool whole = ScoredMatchpointsAreWhole(gPairResults, most);
    for (const PairRecord& pair : gPairResults) {
        const QString figure = ScoredMatchpoints(pair, most, whole);
        const QString names =
            pair.Pair_direction == QLatin1String("N/S")
                ? QStringLiteral("North%1 Player & South%1 Player").arg(pair.Pair_Number)
                : QStringLiteral("East%1 Player & West%1 Player").arg(pair.Pair_Number);
        // Finds the line that names the pair, so that a figure is checked against its own pair and
        // not found by chance elsewhere on the page. If the names are missing the empty result
        // makes the check fail.
        const auto lineOf = [&names](const QString& all) {
            for (const QString& line : all.split(QLatin1Char('\n')))
                if (line.contains(names))
                    return line;
            return QString();
        };
        EXPECT_TRUE(lineOf(w->txtRanking->toPlainText()).contains(figure)) << figure.toStdString();
        EXPECT_TRUE(lineOf(text).contains(figure)) << figure.toStdString();
    }
    EXPECT_EQ(PdfPages(pdf), 1);
}

// Pages through the travellers of 28 boards, counts the pages, and expects Print All to write the
// same number.
TEST_F(PrintPreviewTest, TravellersPageForwardsBackAndPrintAllPrintsEveryBoardOnce) {
    frmResults* w = OpenResults(MitchellEvent(4));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(gNoOfBoards, 28);
    frmPrintPreview preview(w);
    preview.DrawPrintout(2);
    EXPECT_TRUE(preview.udPage->isVisibleTo(&preview));
    EXPECT_TRUE(preview.cmdPrintAll->isVisibleTo(&preview));
    // After page 1 is drawn the list already holds two entries: the first board of page 1 and the
    // first board of page 2.
    ASSERT_EQ(preview.PageStarts().size(), 2u);
    const int second = preview.PageStarts()[1];
    EXPECT_GT(second, 1);
    preview.PreviousPage();  // nothing before page 1
    EXPECT_EQ(preview.PageNo(), 1);
    int pages = 1;
    // NextBoard is above 0 as long as boards are left for another page. The limit of 30 ends the
    // loop should paging never reach the last board.
    while (preview.NextBoard() > 0 && pages < 30) {
        preview.NextPage();
        ++pages;
    }
    EXPECT_EQ(preview.PageNo(), pages);
    EXPECT_EQ(preview.udPage->value(), pages);
    preview.NextPage();  // nothing after the last
    EXPECT_EQ(preview.PageNo(), pages);
    // The spinner and the page number have to agree in both directions: stepping the spinner turns
    // the page, and NextPage moves the spinner.
    preview.udPage->stepDown();  // the spinner's down arrow
    EXPECT_EQ(preview.PageNo(), pages - 1);
    EXPECT_EQ(preview.udPage->value(), pages - 1);
    preview.NextPage();
    EXPECT_EQ(preview.PageNo(), pages);
    // a resize starts again from page 1 at the first origin
    preview.vsbResult->setValue(800);
    preview.resize(preview.width() + 40, preview.height());
    preview.show();
    // The redraw need not have happened when resize() and show() return, so the test waits for
    // page 1 to come back.
    EXPECT_TRUE(WaitFor([&preview] { return preview.PageNo() == 1; }));
    // The scroll to 800 made above is undone as well: the travellers' first origin is 500 down.
    EXPECT_EQ(preview.OriginY(), 500);

    const QString pdf = tempPath("travellers.pdf");
    AnswerPrintDialogWithPdf(ui, pdf);
    preview.cmdPrintAll->click();
    EXPECT_EQ(PdfPages(pdf), pages);
    const QString text = PdfText(pdf);
    // The word boundaries keep "Board 1" from also matching "Board 10" to "Board 19", so a count
    // of exactly 1 shows that no board is skipped or repeated.
    for (int board = 1; board <= 28; ++board)
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bBoard %1\\b").arg(board))), 1)
            << board;

    // Print on page 2 prints that page alone, numbered 2
    preview.NextPage();
    const QString page2 = tempPath("page2.pdf");
    AnswerPrintDialogWithPdf(ui, page2);
    preview.cmdPrintThis->click();
    EXPECT_EQ(PdfPages(page2), 1);
    const QString text2 = PdfText(page2);
    EXPECT_TRUE(text2.contains(QStringLiteral("Page 2")));
    // The page must begin with the board that PageStarts announced while page 1 was shown.
    EXPECT_TRUE(text2.contains(QStringLiteral("Board %1").arg(second)));
    EXPECT_FALSE(text2.contains(QRegularExpression(QStringLiteral("\\bBoard 1\\b"))));
}

// The origin is the starting position less the scroll value, so scrolling down or right moves the
// printout up or left. The chart (3) and the frequencies (4) are then drawn and printed from the
// same preview.
TEST_F(PrintPreviewTest, ScrollingMovesTheOriginAndTheChartAndFrequenciesDraw) {
    frmResults* w = OpenResults(MitchellEvent(2));
    ASSERT_NE(w, nullptr);
    frmPrintPreview preview(w);
    preview.DrawPrintout(1);
    const double before = InkShare(preview.picPrint->picture);
    preview.vsbResult->setValue(15000);
    // The ranking list starts at 1000, so a scroll of 15000 puts the origin at -14000. Most of the
    // list is then above the picture, which is why less ink remains.
    EXPECT_EQ(preview.OriginY(), 1000 - 15000);
    EXPECT_LT(InkShare(preview.picPrint->picture), before);
    preview.hsbResult->setValue(400);
    // Sideways it works alike: 1000 - 400 = 600.
    EXPECT_EQ(preview.OriginX(), 600);

    preview.DrawPrintout(3);
    EXPECT_EQ(preview.ShownType(), 3);
    // Only a small share is asked for, since thin lines and text cover little of the page; an
    // empty picture would give 0.
    EXPECT_GT(InkShare(preview.picPrint->picture), 0.005);
    EXPECT_TRUE(preview.cmdPrintAll->isVisibleTo(&preview));
    const QString chart = tempPath("chart.pdf");
    AnswerPrintDialogWithPdf(ui, chart);
    preview.cmdPrintThis->click();
    const QString text = PdfText(chart);
    EXPECT_TRUE(text.contains(QStringLiteral("Match Point Chart")));
    EXPECT_TRUE(text.contains(QStringLiteral("East/West")));

    preview.DrawPrintout(4);
    EXPECT_GT(InkShare(preview.picPrint->picture), 0.005);
    const QString freq = tempPath("freq.pdf");
    AnswerPrintDialogWithPdf(ui, freq);
    preview.cmdPrintAll->click();
    const QString freqText = PdfText(freq);
    EXPECT_TRUE(freqText.contains(QStringLiteral("Frequencies")));
    // Board 14 is the last of the 7 x 2 boards, so finding it shows that Print All went on to the
    // end.
    EXPECT_TRUE(freqText.contains(QStringLiteral("Board 14")));
}

// The used-up answer proves that the print dialog did appear; after its rejection the preview
// stays quiet and shows no message.
TEST_F(PrintPreviewTest, ACancelledPrintDialogPrintsNothing) {
    frmResults* w = OpenResults(MitchellEvent(2));
    ASSERT_NE(w, nullptr);
    frmPrintPreview preview(w);
    preview.DrawPrintout(1);
    ui.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    preview.cmdPrintThis->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace
