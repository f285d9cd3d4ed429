// The names list and its choices dialog, and the copies dialog.
#include "NamesFixture.h"
#include "PdfOutput.h"

#include "core/Clock.h"
#include "core/WindowChain.h"
#include "names/frmNames.h"
#include "platform/ListGrid.h"
#include "platform/PrintSurface.h"
#include "printing/NamesPrint.h"
#include "printing/PrintingRegistration.h"
#include "printing/frmPrintDialog.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

namespace {

// A grid as the names window fills it: header row, then first, surname, nickname, member
// number, rank, player number, guest mark.
struct NamesGrid {
    // Seven columns, 0 to 6, in the order described above; the test hands this grid straight to
    // DrawNamesList, so no names window is needed.
    ListGrid grid;
    NamesGrid() {
        grid.setCols(7);
        // The row count includes the fixed header row, so a grid with nothing added has one row
        // and no names.
        grid.setRows(1);
        grid.setFixedRows(1);
    }
    void Add(const QString& first, const QString& sur, const QString& member, const QString& id,
             bool guest = false) {
        // The old row count is the index of the new last row. With the header alone rows() is 1,
        // so the first name lands in row 1.
        const int row = grid.rows();
        grid.setRows(row + 1);
        // The array follows the column order, because the loop below writes cells[col] into column
        // col. Nickname and rank stay empty, and a guest is marked by "Yes" against an empty cell.
        const QString cells[] = {first,
                                 sur,
                                 QString(),
                                 member,
                                 QString(),
                                 id,
                                 guest ? QStringLiteral("Yes") : QString()};
        for (int col = 0; col < 7; ++col) grid.setTextMatrix(row, col, cells[col]);
    }
};

// Runs the names tests with a fixed clock and a do-nothing program end, and clears both before the
// base fixture is torn down.
class NamesPrintTest : public NamesFixture {
protected:
    void SetUp() override {
        NamesFixture::SetUp();
        // The list's heading carries the date, so the clock must stand still for the exact text "4
        // Mar 2026" to be found.
        SetClockForTesting(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        SetProgramEndForTesting([] {});
    }
    void TearDown() override {
        // The QPointer turns null if the window has already been destroyed, so this deletes it at
        // most once, and deleting null does nothing. It goes while the parent and the test hooks
        // are still in place.
        delete names.data();
        SetClockForTesting(std::nullopt);
        SetProgramEndForTesting({});
        NamesFixture::TearDown();
    }
    QWidget parent;
    QPointer<frmNames> names;
};

// Blocks are counted in grid rows, not in printed names: 119 rows split as 55 + 55 + 9. Blocks one
// and two stand side by side on page 1 at x 1000 and 5500, and the third starts page 2 at 1000
// again. With non-guests left out no name is printed, yet all three headings remain.
TEST_F(NamesPrintTest, BlocksFollowGridRowsTwoToAPageWhetherOrNotTheirNamesArePrinted) {
    // This grid hides the fixture's window pointer of the same name. No window is opened here, so
    // TearDown has nothing to delete.
    NamesGrid names;
    for (int i = 1; i <= 119; ++i)
        names.Add(QStringLiteral("Ann%1").arg(i), QStringLiteral("Lee"), QString::number(1000 + i),
                  QString::number(i));
    RecordingSurface printer(true, 1.2);
    DrawNamesList({false, true, true, false}, names.grid, QStringLiteral("Velloscribe BC"),
                  printer);
    const auto headers = printer.FindAll(QStringLiteral("EBU No"));
    ASSERT_EQ(headers.size(), 3u);  // 55 + 55 + 9 grid rows
    EXPECT_EQ(headers[0]->page, 1);
    EXPECT_EQ(headers[1]->page, 1);
    EXPECT_EQ(headers[1]->x, 5500);
    EXPECT_EQ(headers[2]->page, 2);
    EXPECT_EQ(headers[2]->x, 1000);
    EXPECT_EQ(printer.Find(QStringLiteral("Lee,  Ann1")), nullptr);  // no guest among them
    EXPECT_NE(printer.Find(QStringLiteral("List of names           4 Mar 2026")), nullptr);
    EXPECT_EQ(printer.FindAll(QStringLiteral("Velloscribe BC")).size(), 1u);

    RecordingSurface members(true, 1.2);
    DrawNamesList({true, false, true, true}, names.grid, QStringLiteral("Velloscribe BC"), members);
    const auto* first = members.Find(QStringLiteral("Lee,  Ann1"));
    // Row 119 is in the third block (rows 111 to 119), hence page 2.
    const auto* last = members.Find(QStringLiteral("Lee,  Ann119"));
    // Both pointers are dereferenced below, so a missing name has to stop the test here.
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->x, 2600);
    EXPECT_EQ(last->page, 2);
    EXPECT_NE(members.Find(QStringLiteral(" ID")), nullptr);
}

// Covers a single row, fields too narrow for their contents, and a grid holding only its header.
TEST_F(NamesPrintTest, OneNameIsPrintedLongNamesAreCutAndNumbersAlignRight) {
    NamesGrid one;
    one.Add(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("42"), QString());
    RecordingSurface single(true, 1.2);
    DrawNamesList({true, false, true, false}, one.grid, QStringLiteral("Club"), single);
    const auto* name = single.Find(QStringLiteral("Lee,  Ann"));
    ASSERT_NE(name, nullptr);
    const auto* number = single.Find(QStringLiteral("42"));
    // TextWidth measures in the surface's current font, which drawing may have left at another
    // size or weight. The font is set to 10 point, not bold, so that the widths below are those of
    // the list's rows.
    single.SetFontSize(10);
    single.SetBold(false);
    // The number field starts at 1000 and is as wide as six nines. "42" must end at the field's
    // right edge, so its x plus its own width equals 1000 plus the width of "999999".
    EXPECT_NEAR(number->x + single.TextWidth(QStringLiteral("42")),
                1000 + single.TextWidth(QStringLiteral("999999")), 0.01);

    NamesGrid wide;
    wide.Add(QStringLiteral("Maximiliana-Wilhelmina"), QStringLiteral("Wolverhampton-Wadsworth"),
             QStringLiteral("12345678"), QStringLiteral(" "));
    RecordingSurface cut(true, 1.2);
    DrawNamesList({true, false, true, true}, wide.grid, QStringLiteral("Club"), cut);
    cut.SetFontSize(10);
    cut.SetBold(false);
    const auto* cutName = cut.Find(QStringLiteral("EBU No"));
    ASSERT_NE(cutName, nullptr);
    bool found = false;
    // Where the name is cut depends on the font's measurements, so the item is looked up by its
    // beginning instead of its whole text. The found flag keeps the test from passing when no such
    // item was drawn.
    for (const auto& item : cut.items) {
        if (item.isText && item.text.startsWith(QStringLiteral("Wolverhampton"))) {
            found = true;
            // The limit is a width and not a number of characters: a name may take as much room as
            // twenty letters w in the same font.
            EXPECT_LE(cut.TextWidth(item.text), cut.TextWidth(QString(20, QLatin1Char('w'))));
            EXPECT_LT(item.text.size(), 50);
        }
    }
    EXPECT_TRUE(found);
    // Eight digits are wider than the six-digit field, so aligning right would push the number
    // left of the margin; it starts at the field's left edge instead.
    EXPECT_EQ(cut.Find(QStringLiteral("12345678"))->x, 1000);  // wider than the field: no shift

    // With only the header row no block is started, so there is no column heading, but the page
    // still gets the club name.
    NamesGrid empty;
    RecordingSurface none(true, 1.2);
    DrawNamesList({true, true, true, true}, empty.grid, QStringLiteral("Club"), none);
    EXPECT_EQ(none.Find(QStringLiteral("EBU No")), nullptr);
    EXPECT_NE(none.Find(QStringLiteral("Club")), nullptr);
}

// Goes through the real window and menu. Answers are queued before each trigger and used up in the
// order the dialogs appear: first the choices, then the printer.
TEST_F(NamesPrintTest, ThePrintMenuPrintsTheGridsListToPdfAndTheCloseBoxPrintsNothing) {
    addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Annie"), 7);
    addName(QStringLiteral("Bob"), QStringLiteral("Ray"), QStringLiteral("Bobby"), 8, -100, 1);
    // Registered before the window is built; the next check relies on the Print menu being enabled
    // by then.
    RegisterPrinting();
    names = new frmNames(&parent);
    ASSERT_TRUE(names->mnuPrint->isEnabled());

    // No printer answer is queued behind this one, so a print dialog opened after the rejection
    // would show up in unexpected().
    ui.answerDialog([](QDialog&) { return int(QDialog::Rejected); });  // the close box
    names->mnuPrint->trigger();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();

    const QString pdf = tempPath("names.pdf");
    ui.answerDialog([](QDialog& d) {
        // The cast is unchecked and holds only because the choices dialog is the first one this
        // menu opens.
        auto& choices = static_cast<frmNamesPrint&>(d);
        choices.optAll->setChecked(true);
        choices.optBoth->setChecked(true);
        choices.cmdOK->click();
        return int(QDialog::Accepted);
    });
    AnswerPrintDialogWithPdf(ui, pdf);
    names->mnuPrint->trigger();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    const QString text = PdfText(pdf);
    // pdftotext's layout mode pads columns with a varying number of spaces, so the patterns accept
    // any run of white space between member number, surname and first name.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("7\\s+Lee,\\s+Ann"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("8\\s+Ray,\\s+Bob"))));
    EXPECT_TRUE(text.contains(QStringLiteral("List of names")));
    EXPECT_EQ(PdfPages(pdf), 1);
}

// The dialog is never run modally: its buttons are clicked directly and RetNoOfCopies then reports
// what was chosen.
TEST(CopiesDialog, TheCountStaysWithinOneToTwentyAndCancelIsReported) {
    frmPrintDialog dialog(nullptr);
    int copies = 0;
    // Both variables start with values the first check rejects, so it passes only if RetNoOfCopies
    // writes them.
    bool cancel = true;
    dialog.cmdPrint->click();
    dialog.RetNoOfCopies(copies, cancel);
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(cancel);
    // Thirty steps are more than the whole range of 1 to 20, so each loop must run into its limit
    // and stay there.
    for (int i = 0; i < 30; ++i) dialog.udNoOfCopies->stepDown();
    EXPECT_EQ(dialog.udNoOfCopies->value(), 1);
    for (int i = 0; i < 30; ++i) dialog.udNoOfCopies->stepUp();
    EXPECT_EQ(dialog.udNoOfCopies->value(), 20);
    dialog.udNoOfCopies->setValue(5);
    dialog.cmdCancel->click();
    // Cancelling does not reset the count: 5 is still returned, and a caller has to look at the
    // cancel flag.
    dialog.RetNoOfCopies(copies, cancel);
    EXPECT_EQ(copies, 5);
    EXPECT_TRUE(cancel);
}

}  // namespace
