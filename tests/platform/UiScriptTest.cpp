#include "platform/Ui.h"
#include "platform/UiScript.h"

#include <QDialog>
#include <gtest/gtest.h>

TEST(UiScriptTest, AnswersPromptsInOrderAndRecordsTheirTexts)
{
    UiScript ui;
    // The text given with an answer must occur in the prompt: "re-define" is part of the question
    // asked below.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("re-define"))
        .answerInput(QStringLiteral("12"))
        .cancelInput()
        .answerFile(QStringLiteral("/tmp/x.otx"))
        .answerDialog([](QDialog& d) {
            d.setProperty("tables", 7);
            return int(QDialog::Accepted);
        });

    EXPECT_EQ(MsgBox(QStringLiteral("Do you want to re-define the movement ?"), MsgStyle::YesNo),
              MsgResult::Yes);
    EXPECT_EQ(InputBox(QStringLiteral("Tables?")), std::optional<QString>(QStringLiteral("12")));
    EXPECT_EQ(InputBox(QStringLiteral("Password"), kProgramTitle, QString(), true), std::nullopt);
    EXPECT_EQ(GetOpenFileName(QStringLiteral("Open"), QString(), QString()), QStringLiteral("/tmp/x.otx"));
    QDialog dialog;
    EXPECT_EQ(RunModal(dialog), int(QDialog::Accepted));
    EXPECT_EQ(dialog.property("tables").toInt(), 7);

    // The two checks complement each other: this one finds answers left over, the next finds
    // prompts that had none.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty());
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Do you want to re-define the movement ?")});
    // messages() holds the message box alone, while shownTexts() counts all five prompts: one
    // message, two inputs, one file and one dialog.
    EXPECT_EQ(ui.shownTexts().size(), 5);
}

TEST(UiScriptTest, UnscriptedOrMismatchedPromptsAreReportedAndAnsweredCautiously)
{
    UiScript ui;
    ui.answerMessage(MsgResult::Ok, QStringLiteral("saved"));
    EXPECT_EQ(InputBox(QStringLiteral("Name?")), std::nullopt);  // a message was expected
    // The queued answer was Ok too, so this value alone does not show the mismatch with "saved";
    // the count of 4 below does.
    EXPECT_EQ(MsgBox(QStringLiteral("Something else")), MsgResult::Ok);
    EXPECT_EQ(MsgBox(QStringLiteral("Delete?"), MsgStyle::YesNo), MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Stop?"), MsgStyle::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(ui.unexpected().size(), 4);
}

TEST(UiScriptTest, HelpRunsAndTheSameBoxWaitsForItsAnswer)
{
    UiScript ui;
    int helped = 0;
    // Pressing Help does not answer the box, so one MsgBox call uses up all three steps: Help
    // twice, then No.
    ui.pressHelp(QStringLiteral("Click Yes")).pressHelp().answerMessage(MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("Wrong numbers. Click Yes to correct."), MsgStyle::YesNo, kProgramTitle,
                     [&helped] { ++helped; }),
              MsgResult::No);
    EXPECT_EQ(helped, 2);
    ASSERT_EQ(ui.shown().size(), 1u);  // one box, however often Help was pressed
    EXPECT_TRUE(ui.shown().front().helpButton);
    EXPECT_TRUE(ui.unexpected().isEmpty());

    // Help pressed on a box that offers none is a wrong script, answered cautiously.
    ui.pressHelp();
    EXPECT_EQ(MsgBox(QStringLiteral("Delete?"), MsgStyle::YesNo), MsgResult::No);
    EXPECT_FALSE(ui.shown().back().helpButton);
    EXPECT_EQ(ui.unexpected().size(), 1);
}
