#include "nationalfiles/ResultFileText.h"

#include "core/FileMoves.h"
#include "nationalfiles/ResultFileNames.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

// A file runs to thousands of lines: each piece is appended to the one text in place, so that no
// line is first built as a string of its own.
void ResultFileText::line(int indent, const QString& text) {
    startLine(indent);
    m_text += text % QLatin1StringView("\r\n");
}

void ResultFileText::element(int indent, const QString& name, const QString& content) {
    startLine(indent);
    m_text += QLatin1Char('<') % name % QLatin1Char('>');
    AppendXmlText(m_text, content);
    m_text += QLatin1StringView("</") % name % QLatin1StringView(">\r\n");
}

void ResultFileText::startLine(int indent) {
    if (indent > 0) {
        m_text.resize(m_text.size() + indent, QLatin1Char(' '));
    }
}

namespace {

// The first position from `from` on of a character outside Latin-1, or the end. Blocks of
// characters are tested at once: a file holds hundreds of thousands of them, nearly all Latin-1.
qsizetype nextOutsideLatin1(QStringView text, qsizetype from) {
    constexpr qsizetype kBlock = 32;
    const char16_t* chars = text.utf16();
    qsizetype i = from;
    for (; i + kBlock <= text.size(); i += kBlock) {
        char16_t high = 0;
        for (qsizetype k = 0; k < kBlock; ++k) {
            high |= chars[i + k];
        }
        if (high >= 0x100) {
            break;
        }
    }
    for (; i < text.size(); ++i) {
        if (chars[i] >= 0x100) {
            return i;
        }
    }
    return text.size();
}

}  // namespace

QByteArray EncodeLatin1Xml(const QString& text) {
    // Runs of Latin-1 text go over whole; only a character outside it is taken on its own.
    const QStringView all(text);
    qsizetype i = nextOutsideLatin1(all, 0);
    if (i == all.size()) {
        return text.toLatin1();
    }
    QByteArray bytes;
    bytes.reserve(text.size() + 16);
    qsizetype run = 0;
    while (i < all.size()) {
        bytes.append(all.sliced(run, i - run).toLatin1());
        char32_t code = all.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < all.size() && all.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(all.at(i), all.at(i + 1));
            ++i;
        }
        bytes.append("&#" + QByteArray::number(uint(code)) + ';');
        run = i + 1;
        i = nextOutsideLatin1(all, run);
    }
    bytes.append(all.sliced(run).toLatin1());
    return bytes;
}

bool SaveResultFile(const QString& path, const QByteArray& bytes, QString& problem) {
    return SaveWholeFile(path, bytes, &problem);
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
