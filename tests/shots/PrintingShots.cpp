// The print preview of each printout, the printing dialogs, and every printout written to a PDF
// file beside the pictures (render its first page with pdftoppm to look at it).
#include "EventFixture.h"
#include "ScoredEvent.h"
#include "Shots.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/CurrentPrinter.h"
#include "movements/Movement.h"
#include "platform/ListGrid.h"
#include "printing/BlankTravellers.h"
#include "printing/FrequencyPrint.h"
#include "printing/MPChartPrint.h"
#include "printing/NamesPrint.h"
#include "printing/PrintFrame.h"
#include "printing/RankingPrint.h"
#include "printing/TableCards.h"
#include "printing/TravelPrint.h"
#include "printing/frmPrintDialog.h"
#include "printing/frmPrintPreview.h"
#include "results/CalculateResults.h"

#include <QApplication>
#include <QPrinter>
#include <QRadioButton>
#include <functional>

namespace {

// Seeds and scores one four-table event before each test, then draws it into preview windows for
// the pictures and through a print job for the PDF files. The drawing functions are given no
// event, so gCurrentEventKey is what ties them to the seeded one. ToPdf does the printer work for
// each PDF and leaves the page upright afterwards, which the next printout and the page
// measurements count on.
class PrintingShots : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        BuildConstantTables();
        setClub({{"Fullname_pref", 1},
                 {"Club_name", "Velloscribe Bridge Club"},
                 {"Contact_name", "Jo Smith"},
                 {"Phone_no", "0123 456789"}});
        const qint64 event = seedEvent({{"Description", "Club Pairs (Monday)"},
                                        {"Event_Date", "2025-03-07"},
                                        {"Event_qual", "Pairs"},
                                        {"Winners", "Two"},
                                        {"Scoring", 0},
                                        {"No_of_boards", 28},
                                        {"Data_changed", 1}});
        SeedMitchellEvent(event, 4);
        gCurrentEventKey = event;
        // Comes last, when the event has its results and is the current one. A failed assertion in
        // SetUp makes the test framework skip the test body, though TearDown still runs.
        ASSERT_TRUE(CalculateResults(event, 0, true));
    }
    void TearDown() override {
        // Cleared so that the next test does not start with the key of an event from this one's
        // database.
        gCurrentEventKey = 0;
        EventFixture::TearDown();
    }
    // Draws on a print job that writes the named PDF file.
    static void ToPdf(const QString& name, bool landscape,
                      const std::function<void(PrintSurface&)>& draw) {
        // One shared printer serves every printout, so its settings last from call to call and the
        // file name has to be set anew each time. Format, file name and page all come before the
        // PrintJob, because a QPrinter refuses such changes once painting has begun.
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ShotPath(name + QStringLiteral(".pdf")));
        SetPrinterPage(landscape);
        PrintJob job;
        ASSERT_TRUE(job.Started());
        draw(job.Surface());
        job.End();
        // Done after the job has ended, for the same reason that the page was set before it began.
        SetPrinterPage(false);
    }
};

TEST_F(PrintingShots, PreviewOfEachPrintout) {
    // The empty first entry lets the printout type serve as the index: type 1 is the ranking and
    // type 4 the frequencies.
    const char* const names[] = {"", "preview-ranking", "preview-travellers", "preview-chart",
                                 "preview-frequencies"};
    for (int type = 1; type <= 4; ++type) {
        frmPrintPreview preview(nullptr);
        preview.DrawPrintout(type);
        Shot(preview, QString::fromLatin1(names[type]));
    }
    frmPrintPreview paged(nullptr);
    paged.show();  // showing sizes the window, which draws page 1 again
    // Lets the show and resize events run now. Left waiting, they could draw page 1 over the page
    // asked for below.
    QApplication::processEvents();
    paged.DrawPrintout(2);
    paged.NextPage();
    Shot(paged, QStringLiteral("preview-travellers-page-2"));
}

TEST_F(PrintingShots, PrintoutsAsPdf) {
    ToPdf(QStringLiteral("print-ranking"), false,
          [](PrintSurface& s) { RankingPrint(1000, 1000, s, true); });
    ToPdf(QStringLiteral("print-travellers"), false, [](PrintSurface& s) { TravelPrintAll(s); });
    ToPdf(QStringLiteral("print-frequencies"), false, [](PrintSurface& s) { FreqPrintAll(s); });
    // MPChartPrint receives only a position and a surface, so the scores it draws must be loaded
    // beforehand.
    LoadChartScores();
    ToPdf(QStringLiteral("print-chart"), false, [](PrintSurface& s) { MPChartPrint(600, 500, s); });
    ToPdf(QStringLiteral("print-blank-travellers"), false, [](PrintSurface& s) {
        PrintBlankTravellers(9, QStringLiteral("Velloscribe Bridge Club"),
                             QStringLiteral("Jo Smith 0123 456789"), s);
    });
    MovementRequest request;
    request.kind = kMitchell;
    request.tables = 7;
    request.rounds = 7;
    request.boardsPerRound = 4;
    // Agrees with the rounds: 7 rounds of 4 boards make 28. The cards below repeat both board
    // figures and must be changed along with these.
    request.boards = 28;
    TableCardsRequest cards;
    cards.title = QStringLiteral("Mitchell");
    cards.boardsPerRound = 4;
    cards.boards = 28;
    cards.winners = QStringLiteral("Two");
    cards.movement = GetMovement(request);
    // PrinterPageTwips measures the page as it is set at that moment, so the printer is turned to
    // landscape for the second measurement and then back again.
    const QSizeF portrait = PrinterPageTwips();
    SetPrinterPage(true);
    const QSizeF landscape = PrinterPageTwips();
    SetPrinterPage(false);
    const TableCardPage page = SetTableCardPage(GetTableCardHeight(7), portrait, landscape);
    // The orientation chosen for the cards goes to the printer and, within page, to the drawing,
    // so that sheet and layout agree. Capturing by reference works because ToPdf runs the function
    // before it returns.
    ToPdf(QStringLiteral("print-table-cards"), page.landscape, [&](PrintSurface& s) {
        DrawTableCards(cards, {true, true, 0}, page, s);
    });
    ListGrid names;
    names.setCols(7);
    names.setRows(1);
    names.setFixedRows(1);
    for (int i = 1; i <= 70; ++i) {
        // Row 0 is the fixed heading row, so player i needs i + 1 rows and the grid ends with 71.
        // Column 3 gets a different number in each row, from 100037 for player 1 to 102590 for
        // player 70.
        names.setRows(i + 1);
        names.setTextMatrix(i, 0, QStringLiteral("Player%1").arg(i));
        names.setTextMatrix(i, 1, QStringLiteral("Surname"));
        names.setTextMatrix(i, 3, QString::number(100000 + i * 37));
        names.setTextMatrix(i, 5, QString::number(i));
    }
    ToPdf(QStringLiteral("print-names"), false, [&](PrintSurface& s) {
        DrawNamesList({true, true, true, true}, names, QStringLiteral("Velloscribe Bridge Club"),
                      s);
    });
}

TEST_F(PrintingShots, PrintingDialogs) {
    // Neither dialog is run with exec(), so both are pictured as their constructors leave them and
    // no printing starts.
    frmPrintDialog copies(nullptr);
    Shot(copies, QStringLiteral("copies-dialog"));
    frmNamesPrint choices(nullptr);
    Shot(choices, QStringLiteral("names-print-dialog"));
}

}  // namespace
