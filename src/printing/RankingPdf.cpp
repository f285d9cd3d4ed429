#include "printing/RankingPdf.h"

#include "core/AppContext.h"
#include "core/TextHelpers.h"
#include "platform/PrintSurface.h"
#include "printing/RankingPrint.h"
#include "results/ResultsContext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

QString RankingPdfPath() {
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    return gClubFolder + QStringLiteral("/results/") +
           (QStringLiteral("rank") + date.toString(QStringLiteral("yyMMdd")) +
            KeepAlphanumeric(gEventDescription) + QStringLiteral(".pdf"))
               .toLower();
}

StepOutcome SaveRankingPdf() {
    const QString path = RankingPdfPath();
    const QString partial = path + QStringLiteral(".part");
    QDir().mkpath(gClubFolder + QStringLiteral("/results"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(partial);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPainter painter;
        if (!painter.begin(&printer)) {
            return StepOutcome::Failed(QStringLiteral("The ranking could not be saved to ") + path +
                                       QStringLiteral("."));
        }
        PrinterSurface surface(printer, painter);
        RankingPrint(1000, 1000, surface, true);
        painter.end();
    }
    // The finished file replaces the old one only once it is whole.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        return StepOutcome::Failed(QStringLiteral("The ranking could not be saved to ") + path +
                                   QStringLiteral("."));
    }
    return StepOutcome::Done(QStringLiteral("The ranking is saved in ") + path, path);
}
