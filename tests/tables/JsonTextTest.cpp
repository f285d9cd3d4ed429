// The live results file and a table's state written straight as text: byte for byte what Qt's
// JSON writer makes of the same values, for every kind of character a name or a contract may
// hold, so that what the server hands over is what building Qt's objects would make.
#include "tables/JsonText.h"
#include "tables/LiveResultsFile.h"
#include "tables/TableStateJson.h"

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

// What a table's page reads of its table, and of a result it sent: Qt's own reading and writing
// of the text give it back byte for byte, and a pair that plays no more is told so.
TEST(JsonTextTest, TheTableStateIsWhatQtWritesOfIt) {
    TableState state;
    state.table = 3;
    state.section = {2, QStringLiteral("B"), 4, QString(), true, false, false, true, {}, true};
    state.rounds = {{1, 1, 5, 1, 2}, {2, 1, 6, 3, 4}};
    // After round 1 pair 1 stays at table 3 and pair 5 plays no more.
    state.at = {1, 1, 1, false};
    state.visible = {2};
    state.moves = {{1, 1, true, 2, {3, {2, 1, 6, 3, 4}, true}}, {1, 5, false, 0, {}}};
    for (const QString& text : awkwardTexts()) {
        if (!text.isValidUtf16()) {
            continue;
        }
        state.section.description += text;
        state.seats.push_back({QStringLiteral("N"), QStringLiteral("123"), text});
        state.results.push_back({1, 2, 1, 5, text, QStringLiteral("N"), text, text, -100, 100,
                                 state.results.size() % 2 == 0});
    }
    const QByteArray text = TableStateJson(state, true);
    const QJsonDocument read = QJsonDocument::fromJson(text);
    ASSERT_TRUE(read.isObject()) << text.toStdString();
    EXPECT_EQ(read.toJson(QJsonDocument::Compact), text);

    const QJsonArray moves = read[QStringLiteral("moves")].toArray();
    ASSERT_EQ(moves.size(), 2) << "one entry after each round";
    EXPECT_TRUE(moves[1][QStringLiteral("moves")].toArray().isEmpty());
    EXPECT_EQ(moves[0][QStringLiteral("after")].toInt(), 1);
    const QJsonObject stays = moves[0][QStringLiteral("moves")][0].toObject();
    EXPECT_EQ(stays[QStringLiteral("table")].toInt(), 3);
    EXPECT_EQ(stays[QStringLiteral("seat")].toString(), QStringLiteral("N/S"));
    EXPECT_EQ(stays[QStringLiteral("low")].toInt(), 3);
    const QJsonObject sitsOut = moves[0][QStringLiteral("moves")][1].toObject();
    EXPECT_EQ(sitsOut[QStringLiteral("pair")].toInt(), 5);
    EXPECT_EQ(sitsOut[QStringLiteral("round")].toInt(), 0);
    EXPECT_EQ(sitsOut[QStringLiteral("table")].toInt(), 0);
    EXPECT_FALSE(sitsOut.contains(QStringLiteral("seat")));
    EXPECT_EQ(read[QStringLiteral("section")][QStringLiteral("description")].toString(),
              state.section.description);
    EXPECT_EQ(read[QStringLiteral("current")].toInt(), 1);

    for (const QString& error : {QString(), QStringLiteral("This board was already entered")}) {
        const QByteArray stored = StoredResultJson(state.results.back(), error);
        const QJsonDocument storedRead = QJsonDocument::fromJson(stored);
        EXPECT_EQ(storedRead.toJson(QJsonDocument::Compact), stored);
        EXPECT_EQ(storedRead[QStringLiteral("error")].toString(), error);
        EXPECT_EQ(storedRead[QStringLiteral("stored")][QStringLiteral("ewScore")].toInt(), 100);
    }
}

}  // namespace
