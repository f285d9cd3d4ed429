#include "core/Downloads.h"

#include "core/ErrorLog.h"
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

bool DownloadFile(const QString& url, const QString& targetPath)
{
    QCoreApplication::processEvents();
    // The caller judges an old file at the target as this download's result, so it goes first.
    QFile::remove(targetPath);
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        WriteLog(QStringLiteral(" DownloadFile - cannot write ") + targetPath);
        return false;
    }
    HttpClient client;
    HttpClient::Request request;
    request.url = url;
    request.headers << "Range: bytes=0-";
    const HttpClient::Result result = client.perform(request, [&file](const char* data, size_t size) {
        return file.write(data, qint64(size)) == qint64(size);
    });
    if (!result.ok()) {
        file.cancelWriting();
        WriteLog(QStringLiteral(" DownloadFile failed, ") +
                 QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString() +
                 QStringLiteral(": ") + result.error);
        return false;
    }
    return file.commit();
}
