#include "movements/MovementPrintHooks.h"

MovementPrintHooks& GetMovementPrintHooks()
{
    static MovementPrintHooks hooks;
    return hooks;
}
