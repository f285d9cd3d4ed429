// The print preview: the ranking list, travellers, frequencies or match-point chart drawn on a
// picture as it will come out of the printer, with scrolling, paging and printing.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <vector>

class PrintSurface;
class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;

// The picture the printouts are drawn on; it keeps its drawing.
class PreviewPicture : public QWidget {
public:
    explicit PreviewPicture(QWidget* parent);
    QPixmap picture;
    // The square where the two scroll bars meet, which shows no part of the page.
    QRect barCorner;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget* owner);

    PreviewPicture* picPrint;
    QScrollBar* hsbResult;
    QScrollBar* vsbResult;
    QLabel* lblPage;
    QSpinBox* udPage;
    QPushButton* cmdPrintThis;
    QPushButton* cmdPrintAll;
    QPushButton* cmdExit;

    void DrawPrintout(int iCurDisp);
    void PrintPages(bool bPrintAll);
    void NextPage();
    void PreviousPage();

    int ShownType() const { return iShownType; }
    int PageNo() const { return iPageNo; }
    int NextBoard() const { return iNextBoard; }
    const std::vector<int>& PageStarts() const { return iaPageStart; }
    double OriginX() const { return iOriginX; }
    double OriginY() const { return iOriginY; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitMultiPage(int iDispType);
    void ShowMultiPage();
    void ArrangePreviewControls();
    void Scrolled();
    void ShowPageNumber();
    // Clears the picture and draws the printout shown at the current origin.
    void Redraw();
    void DrawOn(PrintSurface& target);
    void DrawPage(PrintSurface& target, int& nextBoard);

    double iOriginX = 1000;
    double iOriginY = 1000;
    int iShownType = 0;
    std::vector<int> iaPageStart;  // element n-1: the first board of page n
    int iPageNo = 1;
    int iNextBoard = 0;
};

// Opens the preview of a printout (1 ranking list, 2 travellers, 3 chart, 4 frequencies),
// modal over owner.
void ShowPrintPreview(QWidget* owner, int iCurDisp);
