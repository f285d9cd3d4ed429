#include "core/Help.h"

#include "platform/Settings.h"
#include "platform/Ui.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {
const QString kHelpResource = QStringLiteral(":/help/velloscribe.html");

void openAt(const QString& file, const QString& anchor)
{
    if (file.isEmpty()) {
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(anchor);
    if (!QDesktopServices::openUrl(url)) {
        MsgBox(QStringLiteral("The help page ") + QDir::toNativeSeparators(file) +
                   QStringLiteral(" could not be opened: no web browser is set up to show it."),
               MsgStyle::Exclamation);
    }
}
}  // namespace

QString GetHelpFilePath(int helpKind)
{
    if (helpKind != 1 || WorkFolder().isEmpty()) {
        return QString();
    }
    const QString folder = QDir(WorkFolder()).filePath(QStringLiteral("help"));
    const QString path = QDir(folder).filePath(QStringLiteral("velloscribe.html"));
    QFile source(kHelpResource);
    if (!QDir().mkpath(folder) || !source.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QByteArray page = source.readAll();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == page) {
        return path;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.commit()) {
        return QString();
    }
    return path;
}

void ShowHelpContext(int context)
{
    openAt(GetHelpFilePath(1), QStringLiteral("context-%1").arg(context));
}

MsgResult MsgBoxWithHelp(const QString& text, MsgStyles style, const QString& title,
                         int helpContext) {
    return MsgBox(text, style, title, [helpContext] { ShowHelpContext(helpContext); });
}

void ShowHelpContents(int helpKind) { openAt(GetHelpFilePath(helpKind), QStringLiteral("contents")); }

void ShowHelpIndex(int helpKind) { openAt(GetHelpFilePath(helpKind), QStringLiteral("index")); }
