/*
 * Saves pictures of windows as PNG files and logs the size and place of each in index.txt. Shot
 * does the work for an ordinary window, and ShotMessage calls it from a timer, because a modal box
 * holds up the code that opened it. Failures are reported through GoogleTest, so both belong
 * inside a running test; a failed ASSERT leaves only Shot, and the calling test goes on. The index
 * is appended to and not emptied here, so repeated runs add lines.
 */
#include "Shots.h"

#include "core/HelpTopics.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
QString ShotsFolder()
{
    const QString folder = qEnvironmentVariable("VS_SHOTS_DIR");
    return folder.isEmpty() ? QDir::temp().filePath(QStringLiteral("velloscribe-shots")) : folder;
}

bool hasGuidePage(const QWidget& window)
{
    const QByteArray name = window.objectName().toLatin1();
    for (const HelpTopic& topic : HelpTopics()) {
        if (name == topic.window) {
            return true;
        }
    }
    return false;
}
}  // namespace

QString ShotPath(const QString& fileName)
{
    QDir().mkpath(ShotsFolder());
    return QDir(ShotsFolder()).filePath(fileName);
}

void Shot(QWidget& window, const QString& name)
{
    // Every window a scorer meets has its page in the user guide, which its F1 key opens.
    if (!qobject_cast<QMessageBox*>(&window)) {
        // A missing page fails the test but does not stop the picture from being taken.
        EXPECT_TRUE(hasGuidePage(window)) << name.toStdString() << ": the window "
                                          << window.objectName().toStdString() << " has no page in the guide";
    }
    if (!window.isVisible())
        window.show();
    // Handling events can post new ones, such as layout and then paint, so several passes are
    // made.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QDir folder(ShotsFolder());
    ASSERT_TRUE(QDir().mkpath(folder.path())) << folder.path().toStdString();
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    ASSERT_TRUE(picture.save(path)) << path.toStdString();

    QFile index(folder.filePath(QStringLiteral("index.txt")));
    ASSERT_TRUE(index.open(QIODevice::Append | QIODevice::Text));
    const QRect frame = window.frameGeometry();
    // A window without a screen gets an empty rectangle, which contains nothing, so it is marked
    // as not fully on screen. So is a window 1000 wide at x 100 on a screen 1024 wide.
    const QRect screen = window.screen() ? window.screen()->availableGeometry() : QRect();
    index.write(QStringLiteral("%1.png %2x%3 at %4,%5 on a %6x%7 screen%8\n")
                    .arg(name)
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(screen.width())
                    .arg(screen.height())
                    .arg(screen.contains(frame) ? QString() : QStringLiteral(" (NOT fully on screen)"))
                    .toUtf8());
}

void ShotMessage(const std::function<void()>& showMessage, const QString& name) {
    bool shot = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Only the first box is the picture; any that follows is closed too, or it would wait
        // for a click that never comes.
        if (!shot) {
            shot = true;
            Shot(*box, name);
        }
        box->done(QMessageBox::Ok);
    });
    // Started before the action, which does not return until the box is closed; the ticks arrive
    // through the box's own event loop.
    watch.start();
    showMessage();
    EXPECT_TRUE(shot) << name.toStdString() << ": no message box was shown";
}
