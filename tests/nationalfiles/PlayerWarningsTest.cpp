// The player warnings after a national result file and their de-duplicated lists.
#include "../events/EventFixture.h"

#include "core/AppContext.h"
#include "nationalfiles/PlayerWarnings.h"

namespace {

TEST(RemoveDuplicateLines, KeepsTheFirstOfEachLineInPlace) {
    // Lines are compared with case, so Ann Smith and ann smith both stay. Blank lines are dropped,
    // and the order is that of first appearance: Bob, blank, Ann, Bob, Ann leaves Bob, Ann.
    const std::pair<QString, QString> cases[] = {
        {"Ann Smith\r\nBob Jones\r\nAnn Smith\r\n", "Ann Smith\r\nBob Jones\r\n"},
        {"Ann Smith\r\nann smith\r\n", "Ann Smith\r\nann smith\r\n"},
        {"", ""},
        {"\r\n\r\n", ""},
        {"Bob\r\n\r\nAnn\r\nBob\r\nAnn\r\n", "Bob\r\nAnn\r\n"},
    };
    for (const auto& [text, expected] : cases) {
        QString list = text;
        RemoveDuplicateLines(list);
        EXPECT_EQ(list, expected) << text.toStdString();
    }
}

class PlayerWarningsTest : public EventFixture {};

TEST_F(PlayerWarningsTest, MessagesNameTheBodyAndShowEachPlayerOnce) {
    setUnion(QStringLiteral("NZB"), true);
    QString list = QStringLiteral("Ann Smith\r\nAnn Smith\r\n");
    // One answer for each of the three messages, queued before the first is shown.
    ui.answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok).answerMessage(MsgResult::Ok);
    ShowPlayersWithoutNumber(list, QString());
    // The list is shortened in place, so the calls below already start from the single line.
    EXPECT_EQ(list, "Ann Smith\r\n");
    // The ABF argument adds the sentence on blue points; the body named in the message stays NZB,
    // the one given to setUnion.
    ShowPlayersWithoutNumber(list, QStringLiteral("ABF"));
    ShowNamesMissingFromDb(list);
    ASSERT_EQ(ui.messages().size(), 3);
    EXPECT_EQ(ui.messages()[0],
              "The following players don't have an NZB number: \r\n\r\nAnn Smith\r\n");
    EXPECT_EQ(ui.messages()[1],
              "The following players don't have an NZB number: \r\n\r\nAnn Smith\r\n\r\n\r\n"
              "Please record their masterpoints as blue points.");
    EXPECT_EQ(ui.messages()[2],
              "The following names are missing from the Names database:\r\n\r\nAnn Smith\r\n\r\n"
              "They have to be added to the Names database before you continue.");
}

}  // namespace
