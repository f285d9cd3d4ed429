/*
 * Checks how a text file is split into lines and when it is refused instead. Most cases write
 * their input into the test's temporary folder through a writer callback, hand the path to
 * ReadTextFileLines and compare the lines, or the exact refusal text, with what is expected.
 * Limits are met at three levels: the size of the whole file, the length of one line in bytes or
 * characters, and the length of one field, which LongFieldRefusal judges from fields that are
 * already split.
 */
#include "core/NumberLimits.h"
#include "core/TextFileLines.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <functional>

namespace {
class TextFileLinesTest : public TestEnvironment {
protected:
    // A file written a piece at a time, so that a large one never sits whole in the test's memory.
    QString stream(const QString& name, const std::function<void(QFile&)>& writer) {
        // The QFile is local, so it is flushed and closed on return and the reader sees all the
        // bytes. Opening for writing alone truncates, which lets the loops below reuse one name.
        const QString path = tempPath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        writer(file);
        return path;
    }
    // Writes count copies of c in blocks of 64 KB, the last cut to what is left: 3 MB goes out as
    // 48 full blocks, and a count of zero writes nothing.
    static void repeat(QFile& file, char c, qint64 count) {
        const QByteArray chunk(64 * 1024, c);
        for (qint64 left = count; left > 0; left -= chunk.size()) {
            file.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
        }
    }
};

// Copies the string's 16-bit units as they lie in memory, so the bytes match the mark FF FE only
// on a little-endian machine.
QByteArray utf16le(const QString& text) {
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Splits each unit by shifting, so the order does not depend on the machine: Ł, U+0141, becomes 01
// 41.
QByteArray utf16be(const QString& text) {
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return bytes;
}
}  // namespace

TEST_F(TextFileLinesTest, EveryFormAndLineEndReadsTheSameLines) {
    const QString text = QString::fromUtf8("Łukasz,Żółć\nRenée,Dupré\n\nAnn,Lee");
    const QStringList expected = {QString::fromUtf8("Łukasz,Żółć"),
                                  QString::fromUtf8("Renée,Dupré"), QString(),
                                  QStringLiteral("Ann,Lee")};
    const std::pair<const char*, QByteArray (*)(const QString&)> forms[] = {
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8 marked", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
        {"UTF-16 LE", &utf16le},
        {"UTF-16 BE", &utf16be},
    };
    for (const auto& [form, encode] : forms) {
        for (const char* end : {"\r\n", "\r", "\n"}) {
            for (const bool endOfFileMark : {false, true}) {
                // The text gets a closing line end and, in half of the runs, the byte 1A after it.
                // Neither may show up as a fifth line, while the blank third line must stay as an
                // empty string.
                const QString withEnds =
                    QString(text).replace(QLatin1Char('\n'), QLatin1String(end)) +
                    QLatin1String(end) + (endOfFileMark ? QStringLiteral("\x1A") : QString());
                const QString path = stream(QStringLiteral("lines.txt"),
                                            [&](QFile& f) { f.write(encode(withEnds)); });
                const TextFileLines read = ReadTextFileLines(path);
                EXPECT_TRUE(read.isRead()) << form << read.refusal.toStdString();
                EXPECT_EQ(read.lines, expected)
                    << form << " " << QByteArray(end).toHex().toStdString() << endOfFileMark;
            }
        }
    }
    EXPECT_FALSE(ReadTextFileLines(tempPath(QStringLiteral("missing.txt"))).opened);
}

TEST_F(TextFileLinesTest, AFileTooLargeOrWithALineTooLongIsRefusedNamingItsSize) {
    const struct {
        const char* what;
        std::function<void(QFile&)> writer;
        QString refusal;  // empty: read
    } cases[] = {
        // One line of 200 MB: refused by its size before a byte of it is read.
        {"a giant file", [](QFile& f) { f.resize(200 * 1024 * 1024); },
         QStringLiteral("big.txt is 209715200 bytes long, more than the 67108864 bytes of a text "
                        "file that Velloscribe reads.")},
        // A line of 3 MB inside a file the size allows: measured as it streams past.
        {"a giant line",
         [](QFile& f) {
             f.write("First Name,Last Name\r\n");
             repeat(f, 'x', 3 * 1024 * 1024);
             f.write("\r\nAnn,Lee\r\n");
         },
         QStringLiteral("Line 2 of big.txt is 3145728 bytes long, more than a line of at most "
                        "4096 characters that Velloscribe reads.")},
        {"a UTF-16 line",
         [](QFile& f) { f.write(utf16le(QStringLiteral("a\n") + QString(5000, u'x'))); },
         QStringLiteral("Line 2 of big.txt is 10000 bytes long, more than a line of at most "
                        "4096 characters that Velloscribe reads.")},
        // A line short in bytes but long in characters, counted once decoded.
        {"a long line", [](QFile& f) { f.write("a\rb\n" + QByteArray(5000, 'y') + "\n"); },
         QStringLiteral("Line 3 of big.txt holds 5000 characters, more than the 4096 of a line "
                        "that Velloscribe reads.")},
        {"the longest line", [](QFile& f) { f.write(QByteArray(kMostLineChars, 'y') + "\r\n"); },
         QString()},
    };
    for (const auto& c : cases) {
        const TextFileLines read = ReadTextFileLines(stream(QStringLiteral("big.txt"), c.writer));
        // A refused file still counts as opened, which sets it apart from a missing one.
        EXPECT_TRUE(read.opened) << c.what;
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
        // Refusal gives no lines at all, not even the good ones before the line at fault.
        EXPECT_EQ(read.lines.isEmpty(), !c.refusal.isEmpty()) << c.what;
    }
}

TEST_F(TextFileLinesTest, AFieldLongerThanTheRegisterKeepsIsNamedByLineColumnAndSize) {
    const QStringList headings = {QStringLiteral("First Name"), QString(), QStringLiteral("Rank")};
    const QString longest(kMostFieldChars, u'x');
    const struct {
        QStringList fields;
        // No value means that all fields fit. The limit holds for each field by itself, so four
        // fields of the greatest length pass together.
        std::optional<QString> refusal;
    } cases[] = {
        {{longest, longest, longest, longest}, std::nullopt},
        {{QString(256, u'x')},
         QStringLiteral("Line 7 of n.txt, column 1 (First Name), holds 256 characters, more than "
                        "the 255 that Velloscribe keeps.")},
        {{QString(), QString(300, u'x')},
         QStringLiteral("Line 7 of n.txt, column 2, holds 300 characters, more than the 255 that "
                        "Velloscribe keeps.")},
        {{QString(), QString(), QString(), QString(1000, u'x')},
         QStringLiteral("Line 7 of n.txt, column 4, holds 1000 characters, more than the 255 "
                        "that Velloscribe keeps.")},
    };
    // Columns count from 1. The heading is added in brackets only where there is one: column 2 has
    // an empty heading and column 4 lies beyond the three given.
    for (const auto& c : cases) {
        EXPECT_EQ(LongFieldRefusal(c.fields, 7, QStringLiteral("n.txt"), headings), c.refusal);
    }
}
