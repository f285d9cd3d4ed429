/*
 * Turns a context number, a topic row or a help kind into a page and section, and opens that in
 * the browser. The ways in meet in openAt, which first has GetHelpFilePath bring the written
 * copies up to date and opens nothing if that fails. A context is looked up in the topic table,
 * and one without a row leads to the contents.
 */
#include "core/HelpPages.h"

#include "core/HelpPages.h"
#include "core/HelpTopics.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

namespace {
const QString kHelpResources = QStringLiteral(":/help");
const QString kStartPage = QStringLiteral("velloscribe.html");
const QString kIndexPage = QStringLiteral("index.html");

// Writes one file of the guide unless the copy there is already the same.
bool writeOut(const QString& resource, const QString& path)
{
    QFile source(resource);
    if (!QDir().mkpath(QFileInfo(path).path()) || !source.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray content = source.readAll();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) {
        return true;
    }
    // The new bytes replace the old page only at commit, so a write that fails halfway leaves the
    // earlier copy whole.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

// 1150 gives "context-1150"; 0 gives no section, and the page opens at its top.
QString sectionOf(int context)
{
    return context > 0 ? QStringLiteral("context-%1").arg(context) : QString();
}

void openAt(const QString& page, const QString& section)
{
    const QString start = GetHelpFilePath(1);
    if (start.isEmpty()) {
        return;
    }
    const QString file = QFileInfo(start).dir().filePath(page);
    QUrl url = QUrl::fromLocalFile(file);
    if (!section.isEmpty()) {
        // Set on the finished URL, because a # within the path would be encoded as part of the
        // file name.
        url.setFragment(section);
    }
    ShellOpen(url);
}

}  // namespace

QString GetHelpFilePath(int helpKind)
{
    if (helpKind != 1 || WorkFolder().isEmpty()) {
        return QString();
    }
    const QDir folder(QDir(WorkFolder()).filePath(QStringLiteral("help")));
    QDirIterator files(kHelpResources, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString resource = files.next();
        // The mid drops ":/help" and the slash after it: ":/help/index.html" becomes "index.html"
        // in the help folder. The first file that fails ends the loop, so the caller gets no path
        // to a guide that is only partly written.
        if (!writeOut(resource, folder.filePath(resource.mid(kHelpResources.size() + 1)))) {
            return QString();
        }
    }
    const QString start = folder.filePath(kStartPage);
    return QFile::exists(start) ? start : QString();
}

void ShowHelpContext(int context)
{
    const auto& topics = HelpTopics();
    // Several rows can share a number and the first wins: 1250 opens team-scores.html, though two
    // later rows have it too.
    const auto topic = std::find_if(topics.begin(), topics.end(),
                                    [context](const HelpTopic& each) { return each.context == context; });
    ShowHelpTopic(topic == topics.end() ? nullptr : &*topic);
}

void ShowHelpTopic(const HelpTopic* topic)
{
    if (!topic) {
        ShowHelpContents(1);
        return;
    }
    openAt(QString::fromLatin1(topic->page), sectionOf(topic->context));
}

MsgResult MsgBoxWithHelp(const QString& text, MsgStyles style, const QString& title,
                         int helpContext) {
    return MsgBox(text, style, title, [helpContext] { ShowHelpContext(helpContext); });
}

void ShowHelpContents(int helpKind)
{
    if (helpKind == 1) {
        openAt(kStartPage, QStringLiteral("contents"));
    }
}

void ShowHelpIndex(int helpKind)
{
    if (helpKind == 1) {
        openAt(kIndexPage, QStringLiteral("index"));
    }
}
