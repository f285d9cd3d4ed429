/*
 * Saves the current event's ranking as a PDF in the club's results folder. SaveRankingPdf paints
 * it with RankingPrint into a part file, then commits that file under the name from
 * RankingPdfPath. The name depends only on the event's date and description, so saving again
 * replaces the earlier file.
 */
#include "printing/RankingPdf.h"

#include "core/AppContext.h"
#include "core/FileMoves.h"
#include "core/TextHelpers.h"
#include "platform/PrintSurface.h"
#include "printing/RankingPrint.h"
#include "results/ResultsContext.h"

#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPrinter>

QString RankingPdfPath() {
    // Only the file name is put in lower case, not the folder. A date of 2024-03-05 makes it begin
    // with rank240305.
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    return gClubFolder + QStringLiteral("/results/") +
           (QStringLiteral("rank") + date.toString(QStringLiteral("yyMMdd")) +
            KeepAlphanumeric(gEventDescription) + QStringLiteral(".pdf"))
               .toLower();
}

StepOutcome SaveRankingPdf() {
    const QString path = RankingPdfPath();
    const StepOutcome failed = StepOutcome::Failed(
        QStringLiteral("The ranking could not be saved to ") + path + QStringLiteral("."));
    QDir().mkpath(gClubFolder + QStringLiteral("/results"));
    // The finished file replaces the old one only once it is whole.
    WholeFileWrite write(path);
    {
        // A printer of its own, so the one chosen for paper printouts keeps its settings. The
        // block closes it before the commit.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(write.partPath());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPainter painter;
        if (!painter.begin(&printer)) {
            return failed;
        }
        PrinterSurface surface(printer, painter);
        RankingPrint(1000, 1000, surface, true);
        // The painter is ended by hand to learn whether that succeeded; on failure the function
        // returns without committing.
        if (!painter.end()) {
            return failed;
        }
    }
    if (!write.commit()) {
        return failed;
    }
    return StepOutcome::Done(QStringLiteral("The ranking is saved in ") + path, path);
}
