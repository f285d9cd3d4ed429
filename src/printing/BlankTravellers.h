// Blank travellers: the sheet that travels with each board, with the pairs that will play it
// and empty columns for the tables to fill in, four to a page, printed straight to the printer.
#pragma once

#include <QString>

class PrintSurface;

// Draws one page from firstBoard; nextBoard becomes the first board of the next page, or 0.
void TravelPrePrint(int firstBoard, int& nextBoard, const QString& clubLine,
                    const QString& contactLine, int boards, PrintSurface& target);
// Prints every page of blank travellers on the target, pages apart.
void PrintBlankTravellers(int boards, const QString& clubLine, const QString& contactLine,
                          PrintSurface& target);
