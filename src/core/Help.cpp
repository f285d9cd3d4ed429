#include "core/Help.h"

#include "core/HelpTopics.h"
#include "core/ProcessHelpers.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

namespace {
const QString kHelpResources = QStringLiteral(":/help");
const QString kStartPage = QStringLiteral("velloscribe.html");
const QString kIndexPage = QStringLiteral("index.html");
const char* const kContextProperty = "helpContext";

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
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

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
        url.setFragment(section);
    }
    ShellOpen(url);
}

const HelpTopic* windowTopic(const QWidget& window)
{
    const QByteArray name = window.objectName().toLatin1();
    const QVariant chosen = window.property(kContextProperty);
    const HelpTopic* first = nullptr;
    for (const HelpTopic& topic : HelpTopics()) {
        if (name.isEmpty() || name != topic.window) {
            continue;
        }
        if (!chosen.isValid() || chosen.toInt() == topic.context) {
            return &topic;
        }
        first = first ? first : &topic;
    }
    return first;
}

// F1 anywhere: the help of the nearest window, from the key's widget outwards, that has a page.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        for (auto* widget = static_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (windowTopic(*widget)) {
                ShowWindowHelp(widget);
                return true;
            }
        }
        ShowHelpContents(1);
        return true;
    }
};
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
        if (!writeOut(resource, folder.filePath(resource.mid(kHelpResources.size() + 1)))) {
            return QString();
        }
    }
    const QString start = folder.filePath(kStartPage);
    return QFile::exists(start) ? start : QString();
}

void ShowHelpContext(int context)
{
    for (const HelpTopic& topic : HelpTopics()) {
        if (topic.context == context) {
            openAt(QString::fromLatin1(topic.page), sectionOf(context));
            return;
        }
    }
    ShowHelpContents(1);
}

void ShowWindowHelp(const QWidget* window)
{
    const HelpTopic* topic = window ? windowTopic(*window) : nullptr;
    if (!topic) {
        ShowHelpContents(1);
        return;
    }
    openAt(QString::fromLatin1(topic->page), sectionOf(topic->context));
}

void SetWindowHelpContext(QWidget* window, int context) { window->setProperty(kContextProperty, context); }

void InstallHelpKey()
{
    static HelpKey* key = nullptr;
    if (!key) {
        key = new HelpKey(qApp);
        qApp->installEventFilter(key);
    }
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
