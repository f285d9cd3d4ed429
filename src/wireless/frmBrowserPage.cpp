/*
 * Shows up to three scrolling result pages side by side, one pane per page file, and moves them
 * slowly downwards in a loop. A pane is visible only while its file exists. RefreshPanes takes the
 * text, colour and longest line out of each page's script and sizes the font so that the line fits
 * the pane. One window is registered at a time, and closing it turns scrolling off in the control
 * panel.
 */
#include "wireless/frmBrowserPage.h"

#include "core/ErrorLog.h"
#include "core/WindowChain.h"
#include "platform/BorderText.h"
#include "wireless/ScrollPages.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// About 8000 twips of ranking per pane.
constexpr int kPaneWidth = 533;
constexpr int kScreenMargin = 13;
constexpr int kScrollStepMs = 50;

QPointer<frmBrowserPage>& openWindow() {
    static QPointer<frmBrowserPage> window;
    return window;
}

// The defaults also stand for a file that could not be opened: no text, an invalid colour that
// RefreshPanes replaces by white, and a length of 0 that fitText raises to 20.
struct PageContent {
    QString html;
    QColor colour;
    int longestLine = 0;
};

// Undoes the script string's escapes: the pane shows what the page's script would.
QString unescapeScriptString(const QString& literal) {
    QString body = literal.trimmed();
    // Quotes are removed only as a pair. The size check matters for a lone quote, which would
    // count as both the start and the end.
    if (body.size() >= 2 && body.startsWith(QLatin1Char('\'')) &&
        body.endsWith(QLatin1Char('\''))) {
        body = body.mid(1, body.size() - 2);
    }
    QString text;
    text.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        // The character after a backslash is consumed together with it, so an escaped backslash
        // cannot begin another escape: two backslashes and an n become one backslash and an n, not
        // a line break. A backslash at the very end is kept as it is.
        if (body[i] == QLatin1Char('\\') && i + 1 < body.size()) {
            ++i;
            text += body[i] == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : body[i];
        } else {
            text += body[i];
        }
    }
    return text;
}

// Picks the values out of the page line by line without running its script, so the patterns depend
// on the exact spelling and spacing of the lines in the page file. A value that is not found keeps
// its default.
PageContent readPage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList lines = SplitTextLines(DecodeOutsideText(file.readAll()));
    PageContent page;
    static const QRegularExpression colour(QStringLiteral("colours = \\[ '(#[0-9A-Fa-f]{6})' \\]"));
    static const QRegularExpression length(QStringLiteral("maxlinelen = \\[ (\\d+) \\]"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto match = colour.match(lines[i]); match.hasMatch()) {
            page.colour = QColor(match.captured(1));
        }
        if (const auto match = length.match(lines[i]); match.hasMatch()) {
            page.longestLine = match.captured(1).toInt();
        }
        // The page's text is the string on the line directly after this one.
        if (lines[i] == QLatin1String("var pages = [") && i + 1 < lines.size()) {
            page.html = unescapeScriptString(lines[i + 1]);
        }
    }
    return page;
}
}  // namespace

frmBrowserPage::frmBrowserPage() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmBrowserPage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Scrolling Results"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (size_t i = 0; i < fraBrowser.size(); ++i) {
        fraBrowser[i] = new QFrame(this);
        fraBrowser[i]->setObjectName(QStringLiteral("fraBrowser%1").arg(i));
        WebBrowser[i] = new QTextBrowser(fraBrowser[i]);
        WebBrowser[i]->setObjectName(QStringLiteral("WebBrowser%1").arg(i));
        // The bars are only hidden; their range and value still exist, and scrollPanes moves the
        // text through them.
        WebBrowser[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        WebBrowser[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        WebBrowser[i]->setFrameShape(QFrame::NoFrame);
        WebBrowser[i]->installEventFilter(this);
        auto* inner = new QVBoxLayout(fraBrowser[i]);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(WebBrowser[i]);
        layout->addWidget(fraBrowser[i], 1);
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(kPaneWidth, screen.height() - 30);
    FInitialise();
    PlaceFormTopLeft(this);
    RefreshPanes();
    connect(&m_scroll, &QTimer::timeout, this, &frmBrowserPage::scrollPanes);
    m_scroll.start(kScrollStepMs);
    openWindow() = this;
}

frmBrowserPage* frmBrowserPage::Loaded() {
    return openWindow().data();
}

void frmBrowserPage::Reshow() {
    frmBrowserPage* window = Loaded();
    if (!window) {
        window = new frmBrowserPage;
    }
    // Showing a window that is already visible does nothing, so it is hidden first.
    window->hide();
    window->show();
}

// Counts the page files, widens the window to suit and shows the matching panes. With one page or
// none the width is left alone.
void frmBrowserPage::FInitialise() {
    di = 0;
    for (int n = 1; n <= 3; ++n) {
        di += QFile::exists(ScrollPagePath(n)) ? 1 : 0;
    }
    if (di > 1) {
        const QRect screen = this->screen() ? this->screen()->availableGeometry()
                                            : QGuiApplication::primaryScreen()->availableGeometry();
        // Three pages ask for 3 * 533 = 1599 pixels; on a screen 1366 wide the window gets 1366 -
        // 13 = 1353.
        resize(std::min(di * kPaneWidth, screen.width() - kScreenMargin), height());
    }
    for (int n = 1; n <= 3; ++n) {
        // Page n belongs to pane n - 1 even when there are gaps: with pages 1 and 3 the middle
        // pane is hidden and the outer two share the width.
        fraBrowser[size_t(n - 1)]->setVisible(QFile::exists(ScrollPagePath(n)));
    }
}

void frmBrowserPage::RefreshPanes() {
    FInitialise();
    for (int n = 1; n <= 3; ++n) {
        if (!QFile::exists(ScrollPagePath(n))) {
            continue;
        }
        const PageContent page = readPage(ScrollPagePath(n));
        QTextBrowser* pane = WebBrowser[size_t(n - 1)];
        // setHtml goes back to the top, so the position is kept here. It is restored after
        // fitText, because the font size changes the height of the text and with it the range of
        // the bar; a position beyond the new end is cut to the maximum.
        const int position = pane->verticalScrollBar()->value();
        QPalette palette = pane->palette();
        palette.setColor(QPalette::Base, page.colour.isValid() ? page.colour : Qt::white);
        pane->setPalette(palette);
        pane->setHtml(page.html);
        m_longestLine[size_t(n - 1)] = page.longestLine;
        fitText(n - 1);
        pane->verticalScrollBar()->setValue(position);
    }
}

void frmBrowserPage::fitText(int i) {
    // As the page's own script does: the longest line fills the pane's width.
    constexpr int kSmallest = 7;
    constexpr int kLargest = 24;
    QTextBrowser* pane = WebBrowser[size_t(i)];
    // At least 20 characters are assumed, so a page of very short lines does not get oversized
    // text. In a fixed-pitch font a row of M is as wide as any other line of that length.
    const QString longest(std::max(m_longestLine[size_t(i)], 20), QLatin1Char('M'));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int size = kLargest;
    // Tries 24 pixels first and goes down until the line fits. If nothing fits, the loop ends at
    // 7, which is used untested. A pane 533 wide leaves 521 pixels, so 80 characters may take
    // about 6.5 pixels each.
    for (; size > kSmallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(longest) <= pane->width() - 12) {
            break;
        }
    }
    font.setPixelSize(size);
    pane->document()->setDefaultFont(font);
}

QString frmBrowserPage::paneText(int i) const {
    return WebBrowser[size_t(i)]->toPlainText();
}

void frmBrowserPage::scrollPanes() {
    for (size_t i = 0; i < WebBrowser.size(); ++i) {
        if (!fraBrowser[i]->isVisible()) {
            continue;
        }
        QScrollBar* bar = WebBrowser[i]->verticalScrollBar();
        // One step every 50 ms makes 20 steps a second, and after the end the page starts again
        // from the top. A page that fits its pane has a maximum of 0 and stays still.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + 1);
    }
}

void frmBrowserPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the visibility of the panes is brought up to date here. Calling FInitialise instead
    // would resize the window from within its own resize.
    if (!isMaximized() && !isMinimized()) {
        for (int n = 1; n <= 3; ++n) {
            fraBrowser[size_t(n - 1)]->setVisible(QFile::exists(ScrollPagePath(n)));
        }
    }
}

// Fits the font again whenever a pane changes size, which covers the layout after the first show
// as well as resizing by the user. The event is passed on, so the pane still handles it.
bool frmBrowserPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        for (size_t i = 0; i < WebBrowser.size(); ++i) {
            if (watched == WebBrowser[i]) {
                fitText(int(i));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The panel may be absent, and then there is no scrolling choice to reset. The pointer is cleared
// because deletion follows only later; a Reshow in between must build a new window.
void frmBrowserPage::closeEvent(QCloseEvent* event) {
    m_scroll.stop();
    if (frmBPControlPanel* panel = frmBPControlPanel::Loaded()) {
        panel->ChooseAllScrollOff();
    }
    event->accept();
    openWindow() = nullptr;
}
