// The printer and number of copies chosen in the print dialog before a print-out.
#pragma once

class QPrinter;
class QWidget;

// The program's current printer, kept from one print-out to the next.
QPrinter& CurrentPrinter();

// Shows the print dialog (no page range, no selection) for the current printer; the chosen
// number of copies (1 or more), or -1 when the user cancelled.
int GetPrinter(QWidget* owner);
