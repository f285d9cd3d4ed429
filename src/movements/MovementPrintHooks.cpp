#include "movements/MovementPrintHooks.h"

#include <QPrinterInfo>

MovementPrintHooks& GetMovementPrintHooks()
{
    static MovementPrintHooks hooks{
        [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); }, {}, {}, {}};
    return hooks;
}
