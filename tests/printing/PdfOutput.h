// Printing to a PDF file in tests: the print dialog answered with a file, and the file's text
// and page count read back with Debian's PDF tools.
#pragma once

#include "platform/UiScript.h"

#include <QString>

// The next print dialog chooses the PDF file path as the printer.
void AnswerPrintDialogWithPdf(UiScript& ui, const QString& path);
// The file's text (pdftotext -layout), pages separated by form feeds.
QString PdfText(const QString& path);
int PdfPages(const QString& path);
