// The printed ranking list: the heading line, the sections (North/South and East/West, or the
// two divisions) and, on the printer, the page breaks.
#pragma once

class PrintSurface;

// Draws the list of the last results calculation with its origin at (x, y); printing breaks
// it into pages, the preview draws it as one long page.
void RankingPrint(double x, double y, PrintSurface& target, bool printing);
