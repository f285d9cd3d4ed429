#include "nationalfiles/ResultFileText.h"

#include "nationalfiles/ResultFileNames.h"

#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void ResultFileText::line(int indent, const QString& text) {
    m_text += QString(indent, QLatin1Char(' ')) + text + QStringLiteral("\r\n");
}

void ResultFileText::element(int indent, const QString& name, const QString& content) {
    line(indent, QLatin1Char('<') + name + QLatin1Char('>') + XmlText(content) +
                     QStringLiteral("</") + name + QLatin1Char('>'));
}

QByteArray EncodeLatin1Xml(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (code < 0x100) {
            bytes.append(char(code));
        } else {
            bytes.append("&#" + QByteArray::number(uint(code)) + ';');
        }
    }
    return bytes;
}

bool SaveResultFile(const QString& path, const QByteArray& bytes, QString& problem) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        problem = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool SaveNationalFile(const QString& folder, const QString& name, const QByteArray& bytes,
                      const QString& purgePattern) {
    const QString path = folder + name;
    QString problem;
    if (!QDir().mkpath(folder)) {
        problem = QStringLiteral("The folder cannot be made.");
    }
    if (!problem.isEmpty() || !SaveResultFile(path, bytes, problem)) {
        MsgBox(QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" could not be written:\r\n\r\n") + problem,
               MsgStyle::Exclamation);
        return false;
    }
    if (!purgePattern.isEmpty()) {
        const QDir dir(folder);
        for (const QFileInfo& other : dir.entryInfoList({purgePattern}, QDir::Files)) {
            if (other.fileName() != name) {
                QFile::remove(other.filePath());
            }
        }
    }
    return true;
}
