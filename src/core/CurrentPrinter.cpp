/*
 * Holds one high-resolution QPrinter, built at the first call, so the Qt application object must
 * exist by then.
 */
#include "core/CurrentPrinter.h"

#include <QPrinter>

QPrinter& CurrentPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}
