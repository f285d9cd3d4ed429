/*
 * Shows a printout on a pixmap inside a dialog and can send it to the printer. DrawPrintout picks
 * the type, origin and buttons, then Redraw clears the pixmap and DrawOn calls the matching print
 * routine. Scrolling and page turning change the shared origin or page number and draw again.
 * Where a page of travellers or frequencies begins is learnt by drawing the page before it, so
 * iaPageStart grows page by page. PrintPages draws onto a print job instead.
 */
#include "printing/frmPrintPreview.h"

#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/PrinterChoice.h"
#include "core/WindowChain.h"
#include "platform/Ui.h"
#include "printing/FrequencyPrint.h"
#include "printing/MPChartPrint.h"
#include "printing/PrintFrame.h"
#include "printing/RankingPrint.h"
#include "printing/TravelPrint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRanking = 1;
constexpr int kTravellers = 2;
constexpr int kChart = 3;
constexpr int kFrequencies = 4;
constexpr int kTwipsPerPixel = 15;

bool IsPaged(int type) {
    return type == kTravellers || type == kFrequencies;
}

QPushButton* BoldButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    button->setFont(font);
    return button;
}

}  // namespace

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent) {}

// The pixmap is copied unscaled from the top left. The corner square is painted over only while
// both bars show, as neither bar covers it.
void PreviewPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(0, 0, picture);
    const auto bars = findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
    if (std::all_of(bars.begin(), bars.end(),
                    [](const QScrollBar* bar) { return bar->isVisible(); }))
        painter.fillRect(barCorner, palette().color(QPalette::Window));
}

frmPrintPreview::frmPrintPreview(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(GetEventTitle(QStringLiteral("Print Preview")));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(191, 255, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    picPrint = new PreviewPicture(this);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    hsbResult = new QScrollBar(Qt::Horizontal, picPrint);
    hsbResult->setObjectName(QStringLiteral("hsbResult"));
    hsbResult->setRange(0, 12000);
    vsbResult = new QScrollBar(Qt::Vertical, picPrint);
    vsbResult->setObjectName(QStringLiteral("vsbResult"));
    vsbResult->setRange(0, 15000);
    for (QScrollBar* bar : {hsbResult, vsbResult}) {
        bar->setSingleStep(400);
        bar->setPageStep(2500);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    }
    lblPage = new QLabel(QStringLiteral("Page"), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setAlignment(Qt::AlignCenter);
    QFont bold = lblPage->font();
    bold.setBold(true);
    lblPage->setFont(bold);
    udPage = new QSpinBox(this);
    udPage->setObjectName(QStringLiteral("udPage"));
    udPage->setRange(1, 9999);
    udPage->setAlignment(Qt::AlignCenter);
    // The box gives a direction, not a target: typing 7 on page 2 turns to page 3 at most, and
    // ShowPageNumber then puts the real page back in the box.
    connect(udPage, &QSpinBox::valueChanged, this, [this](int value) {
        if (value > iPageNo)
            NextPage();
        else if (value < iPageNo)
            PreviousPage();
        ShowPageNumber();
    });
    cmdPrintThis = BoldButton(QStringLiteral("Print"), "cmdPrintThis", this);
    cmdPrintAll = BoldButton(QStringLiteral("Print All"), "cmdPrintAll", this);
    cmdExit = BoldButton(QStringLiteral("Exit"), "cmdExit", this);
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    lblPage->hide();
    udPage->hide();
    cmdPrintAll->hide();
    connect(cmdPrintThis, &QPushButton::clicked, this, [this] { PrintPages(false); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { PrintPages(true); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    auto* side = new QVBoxLayout;
    side->addStretch(2);
    side->addWidget(lblPage);
    side->addWidget(udPage);
    side->addStretch(1);
    side->addWidget(cmdPrintThis);
    side->addWidget(cmdPrintAll);
    side->addWidget(cmdExit);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(picPrint, 1);
    layout->addLayout(side);
    resize(9900 / kTwipsPerPixel, 7150 / kTwipsPerPixel);
    // The layout must run now, because ArrangePreviewControls reads picPrint's size to place the
    // bars and make the pixmap.
    layout->activate();
    ArrangePreviewControls();
    CentreForm(this);
}

void frmPrintPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangePreviewControls();
}

void frmPrintPreview::ArrangePreviewControls() {
    // A minimised or very small window keeps its bars and pixmap as they were. At 15 twips a
    // pixel, 166 pixels make 2490 and stop here, while 167 make 2505 and go on.
    if (isMinimized() || width() * kTwipsPerPixel <= 2500 || height() * kTwipsPerPixel <= 2500)
        return;
    const QSize size = picPrint->size();
    const int bar = hsbResult->sizeHint().height();
    hsbResult->setGeometry(0, size.height() - bar, size.width() - bar, bar);
    vsbResult->setGeometry(size.width() - bar, 0, bar, size.height() - bar);
    picPrint->barCorner = QRect(size.width() - bar, size.height() - bar, bar, bar);
    // A new QPixmap starts with undefined content, so it is filled white and the printout drawn
    // again. Type 0 means that none is chosen yet, as during construction, and the page stays
    // blank.
    picPrint->picture = QPixmap(size);
    picPrint->picture.fill(Qt::white);
    if (iShownType != 0)
        DrawPrintout(iShownType);
}

void frmPrintPreview::InitMultiPage(int iDispType) {
    hsbResult->show();
    vsbResult->show();
    iOriginX = 600;
    iOriginY = 500;
    iPageNo = 1;
    iaPageStart = {1};
    iShownType = iDispType;
}

void frmPrintPreview::ShowMultiPage() {
    lblPage->show();
    udPage->show();
    ShowPageNumber();
    cmdPrintAll->setText(QStringLiteral("Print All"));
    cmdPrintAll->show();
    cmdPrintThis->show();
}

void frmPrintPreview::DrawPrintout(int iCurDisp) {
    if (iCurDisp < kRanking || iCurDisp > kFrequencies)
        return;
    if (IsPaged(iCurDisp)) {
        InitMultiPage(iCurDisp);
    } else {
        iShownType = iCurDisp;
        hsbResult->show();
        vsbResult->show();
        iOriginX = iCurDisp == kRanking ? 1000 : 600;
        iOriginY = iCurDisp == kRanking ? 1000 : 500;
        if (iCurDisp == kChart) {
            LoadChartScores();
            cmdPrintAll->show();
        }
    }
    Redraw();
    if (IsPaged(iCurDisp)) {
        // Redraw has just set iNextBoard; above zero it is the first board of page 2. If that is
        // 13, iaPageStart becomes 1, 13. Otherwise it keeps one entry and NextPage refuses to
        // move.
        if (iNextBoard > 0) {
            iaPageStart.resize(iPageNo + 1);
            iaPageStart.back() = iNextBoard;
        }
        ShowMultiPage();
    }
}

void frmPrintPreview::Redraw() {
    if (picPrint->picture.isNull())
        return;
    QPainter painter(&picPrint->picture);
    PictureSurface surface(picPrint->picture, painter);
    // The surface gets the printer's page size before anything is drawn, so that the preview
    // follows the real paper.
    const QSizeF page = PrinterPageTwips();
    surface.SetPageSize(page.width(), page.height());
    surface.Cls();
    DrawOn(surface);
    painter.end();
    picPrint->update();
}

void frmPrintPreview::DrawOn(PrintSurface& target) {
    switch (iShownType) {
        case kRanking:
            RankingPrint(iOriginX, iOriginY, target, false);
            break;
        case kChart:
            MPChartPrint(iOriginX, iOriginY, target);
            break;
        case kTravellers:
        case kFrequencies:
            DrawPage(target, iNextBoard);
            break;
        default:
            break;
    }
}

// Pages count from 1 and the vector from 0, so page 3 starts at element 2. DrawOn passes the
// member iNextBoard to be updated, PrintPages a copy.
void frmPrintPreview::DrawPage(PrintSurface& target, int& nextBoard) {
    const int first = iaPageStart[iPageNo - 1];
    if (iShownType == kTravellers)
        TravelPrint(iOriginX, iOriginY, first, nextBoard, iPageNo, target);
    else
        FrequencyPrint(iOriginX, iOriginY, first, nextBoard, iPageNo, target);
}

void frmPrintPreview::NextPage() {
    if (!IsPaged(iShownType) || iPageNo >= int(iaPageStart.size()))
        return;
    ++iPageNo;
    // The vertical scroll position carries over: with the bar at 400 the origin is 500 - 400 =
    // 100.
    iOriginY = 500 - vsbResult->value();
    Redraw();
    if (iNextBoard > 0) {
        // After going back, this also drops the entries beyond the next page; they are recorded
        // again as those pages are drawn.
        iaPageStart.resize(iPageNo + 1);
        iaPageStart.back() = iNextBoard;
    }
    ShowPageNumber();
}

void frmPrintPreview::PreviousPage() {
    if (!IsPaged(iShownType) || iPageNo < 2)
        return;
    --iPageNo;
    Redraw();
    ShowPageNumber();
}

// The blocker keeps setValue from running the box's own valueChanged handler, which would call
// this method again.
void frmPrintPreview::ShowPageNumber() {
    const QSignalBlocker block(udPage);
    udPage->setValue(iPageNo);
}

// The origin moves against the bars: on the ranking list, 2500 on the vertical bar gives 1000 -
// 2500 = -1500. The base values must match those DrawPrintout starts from, or the first scroll
// would make the drawing jump.
void frmPrintPreview::Scrolled() {
    const bool ranking = iShownType == kRanking;
    iOriginY = (ranking ? 1000 : 500) - vsbResult->value();
    iOriginX = (ranking ? 1000 : 600) - hsbResult->value();
    Redraw();
}

// Nothing is printed when no printer is installed, GetPrinter returns a negative value or the job
// does not start. bPrintAll matters to travellers and frequencies alone.
void frmPrintPreview::PrintPages(bool bPrintAll) {
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    if (GetPrinter(this) < 0)
        return;
    // The chart's zoom is for the chart alone: a list printed after a wide chart stays full size.
    int zoom = 100;
    if (iShownType == kChart) {
        const ChartPage chart = GetChartPage(gEventWinners, gChartMaxNS, gChartMaxEW);
        if (chart.zoom > 0)
            zoom = chart.zoom;
        SetPrinterPage(chart.landscape);
    } else {
        SetPrinterPage(false);
    }
    PrintJob job(zoom);
    if (!job.Started()) {
        ReportError(QStringLiteral("PrintPages printer error"),
                    AppError{QStringLiteral("The printer could not be opened."), 482});
        return;
    }
    PrintSurface& printer = job.Surface();
    switch (iShownType) {
        case kRanking:
            RankingPrint(1000, 1000, printer, true);
            break;
        case kChart:
            MPChartPrint(600, 500, printer);
            break;
        case kTravellers:
        case kFrequencies:
            if (bPrintAll) {
                iShownType == kTravellers ? TravelPrintAll(printer) : FreqPrintAll(printer);
            } else {
                // The preview may be scrolled, so the paper gets the plain margins 600 and 500,
                // and the scrolled origin is put back afterwards. The local copy leaves iNextBoard
                // as the preview set it.
                int next = iNextBoard;
                const double x = iOriginX, y = iOriginY;
                iOriginX = 600, iOriginY = 500;
                DrawPage(printer, next);
                iOriginX = x, iOriginY = y;
            }
            break;
        default:
            break;
    }
    job.End();
}

// The printer check comes first because drawing the preview asks for the printer's page size.
void ShowPrintPreview(QWidget* owner, int iCurDisp) {
    if (!IsPrinterInstalled()) {
        MsgBox(QStringLiteral(
            "There are no printers installed on this system. Please install a printer."));
        return;
    }
    frmPrintPreview window(owner);
    window.DrawPrintout(iCurDisp);
    RunModal(window);
}
