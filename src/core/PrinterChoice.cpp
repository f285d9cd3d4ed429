/*
 * Runs the dialog directly on the shared printer object, so the accepted settings stay on it, and
 * returns at least one copy.
 */
#include "core/PrinterChoice.h"

#include "platform/Ui.h"

#include <QPrintDialog>
#include <QPrinter>

int GetPrinter(QWidget* owner)
{
    QPrinter& printer = CurrentPrinter();
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (RunModal(dialog) != QDialog::Accepted) {
        return -1;
    }
    return std::max(printer.copyCount(), 1);
}
