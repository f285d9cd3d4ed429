/*
 * Gives the web tests a browser that only records, and a results window ready to be driven. While
 * a catcher exists, file, http and https links reach its open slot instead of the desktop, so a
 * test can compare the recorded list. Pages are registered after the main window is set up, and
 * openResults relies on both.
 */
#include "WebFixture.h"

#include "core/AppContext.h"
#include "support/WaitFor.h"
#include "web/WebRegistration.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

BrowserCatcher::BrowserCatcher() {
    for (const char* scheme : {"file", "https", "http"}) {
        // Qt calls the slot by this name and does not own the handler, so the destructor has to
        // unset the same three schemes.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
}

BrowserCatcher::~BrowserCatcher() {
    for (const char* scheme : {"file", "https", "http"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

void BrowserCatcher::open(const QUrl& url) {
    opened << (url.isLocalFile() ? url.toLocalFile() : url.toString());
}

void WebFixture::SetUp() {
    MainWindowFixture::SetUp();
    RegisterWebPages();
}

void WebFixture::TearDown() {
    // Windows opened under the parent go while the main-window fixture still stands.
    parentForm.reset();
    MainWindowFixture::TearDown();
}

frmResults* WebFixture::openResults(qint64 event) {
    gCurrentEventKey = event;
    parentForm = std::make_unique<QWidget>();
    parentForm->show();
    auto* w = new frmResults(parentForm.get());
    w->OpenOver();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(WaitFor([w] { return !w->txtRanking->toPlainText().isEmpty(); }));
    return w;
}

QJsonObject WebFixture::parsed(const QString& page) {
    QProcess python;
    python.start(QStringLiteral(VS_PYTHON3), {QStringLiteral(VS_WEB_PAGE_CHECK), page});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

void WebFixture::keep(const QString& path, const QString& name) {
    const QString folder = qEnvironmentVariable("VS_SHOTS");
    if (!folder.isEmpty()) {
        // QFile::copy refuses an existing target, so an earlier run's copy is removed first.
        QFile::remove(folder + QLatin1Char('/') + name);
        QFile::copy(path, folder + QLatin1Char('/') + name);
    }
}
