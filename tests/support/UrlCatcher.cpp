/*
 * Routes the file and https addresses opened through QDesktopServices into the object's own list
 * from construction to destruction, and shortens the caught ones to names a test can compare.
 */
#include "UrlCatcher.h"

#include <QDesktopServices>

UrlCatcher::UrlCatcher()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

QStringList UrlCatcher::helpPages() const
{
    QStringList pages;
    for (const QUrl& url : urls) {
        pages << url.fileName() + QLatin1Char('#') + url.fragment();
    }
    return pages;
}
