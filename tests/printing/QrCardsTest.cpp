// The sheet of QR codes: every card's code, printed to a PDF file and drawn as a page image, is
// read back by a QR reader of its own (zbar's zbarimg) as the card's text.
#include "PdfOutput.h"
#include "ResultsFixture.h"

#include "printing/PrinterCommands.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>

namespace {
class QrCardsTest : public ResultsFixture {};

// The texts of the QR codes zbarimg finds on the page image, one a line.
QStringList readCodes(const QString& image) {
    QProcess reader;
    reader.start(QStringLiteral("zbarimg"),
                 {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                  QStringLiteral("-Sqrcode.enable"), image});
    reader.waitForFinished(60000);
    QStringList codes = QString::fromUtf8(reader.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}

TEST_F(QrCardsTest, EachCardsCodeReadsBackAsItsTextFromThePrintedPage) {
    std::vector<QrCard> cards;
    for (int table = 1; table <= 5; ++table) {
        cards.push_back(
            {QStringLiteral("Table %1").arg(table),
             {QStringLiteral("Section B"), QStringLiteral("Code K%1TXQ4").arg(table)},
             QStringLiteral("http://192.168.178.20:8480/?s=B&t=%1&c=K%1TXQ4").arg(table)});
    }
    const QString pdf = tempPath(QStringLiteral("codes.pdf"));
    AnswerPrintDialogWithPdf(ui, pdf);
    PrintQrCards(QStringLiteral("Scan to score at your table"), cards, nullptr);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(PdfPages(pdf), 2) << "four cards to a page";
    const QString text = PdfText(pdf);
    for (const QrCard& card : cards) {
        EXPECT_TRUE(text.contains(card.caption)) << card.caption.toStdString();
        EXPECT_TRUE(text.contains(card.notes[1])) << card.notes[1].toStdString();
    }

    const QString prefix = tempPath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"),
                                              QStringLiteral("-png"), pdf, prefix});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0);
    QStringList expectedFirst;
    for (int i = 0; i < 4; ++i) {
        expectedFirst << cards[size_t(i)].text;
    }
    expectedFirst.sort();
    EXPECT_EQ(readCodes(prefix + QStringLiteral("-1.png")), expectedFirst);
    EXPECT_EQ(readCodes(prefix + QStringLiteral("-2.png")), QStringList{cards[4].text});
}
}  // namespace
