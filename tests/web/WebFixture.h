// The base of the web tests that drive the results window: the web entries registered, the
// results window opened over a stand-in event window, and the pages the program hands to the
// desktop's browser caught instead of opened.
#pragma once

#include "../results/MainWindowFixture.h"

#include "results/frmResults.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QUrl>

class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    BrowserCatcher();
    ~BrowserCatcher() override;
    QStringList opened;  // local files and addresses, in order
public slots:
    void open(const QUrl& url);
};

class WebFixture : public MainWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The results window of the event over a fresh parent, its ranking shown.
    frmResults* openResults(qint64 event);
    // The page as an HTML5 parser reads it (tests/web/check_page.py).
    static QJsonObject parsed(const QString& page);
    // Keeps a copy of a file for looking at, in the folder VS_SHOTS names.
    static void keep(const QString& path, const QString& name);

    std::unique_ptr<QWidget> parentForm;
    BrowserCatcher browser;
};
