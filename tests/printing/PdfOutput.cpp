/*
 * Turns a test's print dialog into a PDF file, then reads the file back by running pdftotext and
 * pdfinfo and taking their standard output.
 */
#include "PdfOutput.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most 30 seconds; a tool that cannot be started leaves the output empty.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

void AnswerPrintDialogWithPdf(UiScript& ui, const QString& path) {
    // The path is captured by value because the answer runs after this function has returned.
    ui.answerDialog([path](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        if (!print)
            return int(QDialog::Rejected);
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
}

QString PdfText(const QString& path) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int PdfPages(const QString& path) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(Run(QStringLiteral("pdfinfo"), {path}));
    // Without a "Pages:" line, as for a missing file, the result is -1, which no real page count
    // equals.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
