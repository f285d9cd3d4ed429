#include "nationalfiles/ResultFileText.h"

#include "nationalfiles/ResultFileNames.h"

#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

// A file runs to thousands of lines: each piece is appended to the one text in place, so that no
// line is first built as a string of its own.
void ResultFileText::line(int indent, const QString& text) {
    startLine(indent);
    m_text += text;
    endLine();
}

void ResultFileText::element(int indent, const QString& name, const QString& content) {
    startLine(indent);
    m_text += QLatin1Char('<');
    m_text += name;
    m_text += QLatin1Char('>');
    AppendXmlText(m_text, content);
    m_text += QLatin1StringView("</");
    m_text += name;
    m_text += QLatin1Char('>');
    endLine();
}

void ResultFileText::startLine(int indent) {
    if (indent > 0) {
        m_text.resize(m_text.size() + indent, QLatin1Char(' '));
    }
}

void ResultFileText::endLine() { m_text += QLatin1StringView("\r\n"); }

QByteArray EncodeLatin1Xml(const QString& text) {
    // Runs of Latin-1 text go over whole; only a character outside it is taken on its own.
    QByteArray bytes;
    const QStringView all(text);
    qsizetype run = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        char32_t code = all.at(i).unicode();
        if (code < 0x100) {
            continue;
        }
        if (run == 0) {
            bytes.reserve(text.size() + 16);
        }
        bytes.append(all.sliced(run, i - run).toLatin1());
        if (QChar::isHighSurrogate(code) && i + 1 < all.size() && all.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(all.at(i), all.at(i + 1));
            ++i;
        }
        bytes.append("&#" + QByteArray::number(uint(code)) + ';');
        run = i + 1;
    }
    if (run == 0) {
        return text.toLatin1();
    }
    bytes.append(all.sliced(run).toLatin1());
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
