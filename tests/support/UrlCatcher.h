// Takes the addresses the program hands to the desktop (help pages, web pages), in place of the
// browser, for as long as it lives.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;

    // A help page caught as its file name, "#" and its section.
    QStringList helpPages() const;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};
