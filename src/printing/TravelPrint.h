// The travellers printout: a box per board with its vulnerability, dealer and one line per
// result, three columns of boxes to a page.
#pragma once

class PrintSurface;

void TravelPrint(double x, double y, int firstBoard, int& nextBoard, int pageNo,
                 PrintSurface& target);
// Every page from board 1, pages apart.
void TravelPrintAll(PrintSurface& target);
