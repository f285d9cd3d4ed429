// The printer and number of copies chosen in the print dialog before a print-out.
#pragma once

#include "core/CurrentPrinter.h"

class QWidget;

// Shows the print dialog (no page range, no selection) for the current printer; the chosen
// number of copies (1 or more), or -1 when the user cancelled.
int GetPrinter(QWidget* owner);
