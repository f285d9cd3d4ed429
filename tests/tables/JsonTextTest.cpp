// The live results file written straight as text: byte for byte what Qt's JSON writer makes of
// the same values, for every kind of character a name or a contract may hold, so that the file
// and the server's reading of it are those of building Qt's objects.
#include "tables/JsonText.h"
#include "tables/LiveResultsFile.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <vector>

namespace {

QString chars(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units) {
        text += QChar(unit);
    }
    return text;
}

// Texts with every escape and every length of UTF-8, a character beyond 16 bits, and halves of
// one standing alone.
std::vector<QString> awkwardTexts() {
    return {QString(),
            QStringLiteral("4S"),
            QStringLiteral("say \"hi\" \\ to / them"),
            QStringLiteral("\b\f\n\r\t"),
            chars({0x01, 0x1f, 0x20, 0x7f}),
            QString::fromUtf8("\xc3\x89lodie Bj\xc3\xb8rn \xe2\x82\xac"
                              "5 \xe2\x99\xa0"),
            chars({0x80, 0x7ff, 0x800, 0xfffe, 0xffff}),
            chars({0xd83c, 0xdca1, 'x'}),
            chars({0xd800}),
            chars({0xd800, 'a'}),
            chars({0xdc00, 0xd800}),
            chars({'a', 0xdbff})};
}

TEST(JsonTextTest, TextsAreWrittenAsQtWritesThem) {
    for (const QString& text : awkwardTexts()) {
        SCOPED_TRACE(text.toStdString());
        JsonText json;
        json.open('[');
        json.value(text);
        json.value(-7);
        json.value(true);
        json.value(false);
        json.close(']');
        EXPECT_EQ(json.bytes(),
                  QJsonDocument(QJsonArray{text, -7, true, false}).toJson(QJsonDocument::Compact));
    }
}

TEST(JsonTextTest, TheLiveResultsFileIsWhatQtWritesOfIt) {
    LiveResults results;
    results.finished = true;
    int number = 0;
    for (const QString& text : awkwardTexts()) {
        // Qt reads no half of a character standing alone; the writing of those is shown above.
        if (!text.isValidUtf16()) {
            continue;
        }
        ++number;
        LiveSection section;
        section.section = number;
        section.letter = text;
        section.description = text;
        section.status = QStringLiteral("Finished");
        section.scoreHeading = QStringLiteral("%");
        section.pointsName = text;
        section.rankingShown = number % 2 == 0;
        section.resultsPage = text;
        section.ranking = {{1, true, number, text, text, text}, {1, true, 7, {}, {}, {}}};
        section.boards = {{number,
                           {{1, 2, 3, text, text, 9, text, text, text, text, text},
                            {4, 5, 6, {}, {}, 0, {}, {}, {}, {}, {}}}},
                          {number + 1, {}}};
        results.sections.push_back(section);
    }
    results.sections.push_back(LiveSection());
    const QByteArray text = LiveResultsText(results);
    // Qt's reading of the file written again by Qt: the same bytes, so the members are where
    // Qt puts them and every value is as Qt writes it.
    const QJsonDocument read = QJsonDocument::fromJson(text);
    ASSERT_TRUE(read.isObject()) << text.toStdString();
    EXPECT_EQ(read.toJson(QJsonDocument::Compact), text);
    EXPECT_EQ(LiveResultsText(LiveResults()), QByteArray(R"({"finished":false,"sections":[]})"));
    // And a line as the pages build it holds the same members.
    const QJsonObject firstLine = read.object()
                                      .value(QStringLiteral("sections"))
                                      .toArray()
                                      .at(0)
                                      .toObject()
                                      .value(QStringLiteral("boards"))
                                      .toArray()
                                      .at(0)
                                      .toObject()
                                      .value(QStringLiteral("lines"))
                                      .toArray()
                                      .at(0)
                                      .toObject();
    EXPECT_EQ(firstLine, LiveLineJson(results.sections.front().boards.front().lines.front()));
}

}  // namespace
