#include "core/TextFileLines.h"

#include "core/NumberLimits.h"
#include "platform/BorderText.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kChunkBytes = 64 * 1024;

// The lengths of the file's lines in code units of its form (two bytes of a UTF-16 file, by its
// byte-order mark; one byte of any other), measured as its bytes arrive: the first line longer
// than the bound is counted to its end, so that the refusal can give its size.
class LineMeasure {
public:
    explicit LineMeasure(QByteArrayView head)
        : m_width(head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF") ? 2 : 1),
          m_bigEndian(head.startsWith("\xFE\xFF")),
          // A UTF-8 character takes up to three bytes for each UTF-16 unit it is read into.
          m_mostUnits(m_width == 2 ? kMostLineChars : 3 * qint64(kMostLineChars)) {}

    // Scans the whole units of bytes from scanned on, advancing scanned past them. True once the
    // overlong line has ended.
    bool scan(const QByteArray& bytes, qsizetype& scanned) {
        for (; scanned + m_width <= bytes.size(); scanned += m_width) {
            const char16_t unit = unitAt(bytes, scanned);
            if (unit != u'\r' && unit != u'\n') {
                m_afterCr = false;
                if (++m_units > m_mostUnits && m_overlongLine == 0) {
                    m_overlongLine = m_line;
                }
                continue;
            }
            if (m_overlongLine != 0) {
                return true;
            }
            if (unit == u'\r' || !m_afterCr) {  // an LF right after a CR ends no other line
                ++m_line;
            }
            m_afterCr = unit == u'\r';
            m_units = 0;
        }
        return false;
    }
    bool overlong() const { return m_overlongLine != 0; }
    QString refusal(const QString& fileName) const {
        return QStringLiteral(
                   "Line %1 of %2 is %3 bytes long, more than a line of at most %4 "
                   "characters that Velloscribe reads.")
            .arg(m_overlongLine)
            .arg(fileName)
            .arg(m_units * m_width)
            .arg(kMostLineChars);
    }

private:
    char16_t unitAt(const QByteArray& bytes, qsizetype at) const {
        const auto first = uchar(bytes.at(at));
        if (m_width == 1) {
            return first;
        }
        const auto second = uchar(bytes.at(at + 1));
        return m_bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }

    int m_width;
    bool m_bigEndian;
    qint64 m_mostUnits;
    qsizetype m_line = 1;
    qint64 m_units = 0;
    bool m_afterCr = false;
    qsizetype m_overlongLine = 0;
};

QString tooLargeRefusal(const QString& fileName, qint64 size) {
    return QStringLiteral(
               "%1 is %2 bytes long, more than the %3 bytes of a text file that "
               "Velloscribe reads.")
        .arg(fileName)
        .arg(size)
        .arg(kMostTextFileBytes);
}
}  // namespace

TextFileLines ReadTextFileLines(const QString& path) {
    TextFileLines result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    result.opened = true;
    const QString fileName = QFileInfo(path).fileName();
    if (file.size() > kMostTextFileBytes) {
        result.refusal = tooLargeRefusal(fileName, file.size());
        return result;
    }
    QByteArray bytes = file.read(kChunkBytes);
    LineMeasure measure(bytes);
    qsizetype scanned = 0;
    while (!measure.scan(bytes, scanned)) {
        if (measure.overlong()) {
            // Only the overlong line's length is wanted now: nothing of it is kept.
            bytes.remove(0, scanned);
            scanned = 0;
        }
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty()) {
            break;
        }
        bytes += chunk;
        if (bytes.size() > kMostTextFileBytes) {  // a file that grows as it is read
            result.refusal = tooLargeRefusal(fileName, bytes.size());
            return result;
        }
    }
    if (measure.overlong()) {
        result.refusal = measure.refusal(fileName);
        return result;
    }
    QStringList lines = SplitTextLines(DecodeOutsideText(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).size() > kMostLineChars) {
            result.refusal = QStringLiteral(
                                 "Line %1 of %2 holds %3 characters, more than the %4 "
                                 "of a line that Velloscribe reads.")
                                 .arg(i + 1)
                                 .arg(fileName)
                                 .arg(lines.at(i).size())
                                 .arg(kMostLineChars);
            return result;
        }
    }
    result.lines = std::move(lines);
    return result;
}

std::optional<QString> LongFieldRefusal(const QStringList& fields, qsizetype lineNumber,
                                        const QString& fileName, const QStringList& columnNames) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).size() <= kMostFieldChars) {
            continue;
        }
        const QString heading = columnNames.value(i).trimmed();
        return QStringLiteral(
                   "Line %1 of %2, column %3%4, holds %5 characters, more than the %6 "
                   "that Velloscribe keeps.")
            .arg(lineNumber)
            .arg(fileName)
            .arg(i + 1)
            .arg(heading.isEmpty() ? QString() : QStringLiteral(" (") + heading + QLatin1Char(')'))
            .arg(fields.at(i).size())
            .arg(kMostFieldChars);
    }
    return std::nullopt;
}
