// The "Scrolling Results" window for the room's screen: one pane per scrolling page written,
// side by side, each showing its section's ranking on the page's colour and rolling it upwards.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

class QFrame;
class QTextBrowser;

class frmBrowserPage : public QWidget {
    Q_OBJECT
public:
    frmBrowserPage();

    // The window while it is open; null otherwise.
    static frmBrowserPage* Loaded();
    // Hides the window and shows it again, opening it first when it is not open.
    static void Reshow();

    int di = 0;  // the number of page files present
    std::array<QFrame*, 3> fraBrowser{};
    std::array<QTextBrowser*, 3> WebBrowser{};

    // Counts the page files and lays the panes out for them.
    void FInitialise();
    // Shows each page file present in its pane.
    void RefreshPanes();
    // The text and colour shown in pane i, as read from its page.
    QString paneText(int i) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollPanes();
    void fitText(int i);
    QTimer m_scroll;
    std::array<int, 3> m_longestLine{};
};
