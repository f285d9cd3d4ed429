// The page of board boxes that the travellers and the score frequencies share: the heading,
// the page number at the foot, and the boxes stacked down three columns, as many whole boxes
// as fit.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>

class PrintSurface;

// One kind of box: its height for a board, and how to draw it with its left edge at left and
// the column width given, rows stopping before footY.
struct BoardBoxes {
    QString title;  // "Travellers", "Frequencies"
    std::function<double(PrintSurface& target, int board)> height;
    std::function<void(PrintSurface& target, int board, double left, double width, double footY)>
        draw;
};

// The column width and the width of the five sub-columns of a box, on the printer page.
int BoxColumnWidth(const PrintSurface& target);
int BoxStep(int columnWidth);

// Draws the page that starts at firstBoard; nextBoard becomes the first board of the next
// page, or 0 when the last board was drawn. A board too tall for a whole column is drawn cut
// at the page's foot when it starts a page, so that paging always moves on.
void BoardPagePrint(const BoardBoxes& boxes, double x, double y, int firstBoard, int& nextBoard,
                    int pageNo, PrintSurface& target);

// Draws every page from board 1 with the origin (600, 500), pages apart; every board once.
void BoardPagesPrintAll(const BoardBoxes& boxes, PrintSurface& target);

// The head rule of a box, and the lighter rule under its titles.
void BoxRule(PrintSurface& target, double left, double right, int width);
// The height of a box of lines rows.
double BoxHeight(PrintSurface& target, int lines);
// Draws count rows under a box's head, as many as fit above footY, then the box's right-hand
// rule from boxTop down to the last row. line draws one row at rowY; step is the width of a
// sub-column.
void BoxRowsPrint(PrintSurface& target, double left, double width, double footY, double boxTop,
                  size_t count, const std::function<void(size_t row, double rowY, int step)>& line);
