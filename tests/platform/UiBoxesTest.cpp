// The input and message boxes as the program shows them: long prompts wrap, so that a box keeps
// its buttons on a small screen, and a box is wide enough for its whole title.
#include "platform/Ui.h"
#include "platform/UiBoxes.h"
#include "platform/UiScript.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The member-area password prompt: four sentences joined into one long line.
const QString kLongPrompt = QStringLiteral(
    "Enter EBU Member Area Password. The password will be saved by Velloscribe for future use. "
    "If you need to reset it, you can clear it from Velloscribe front screen - 'Club - Clear EBU "
    "password'");

// Room for the frame and margins around a wrapped prompt.
constexpr int kMargins = 80;

TEST(UiBoxesTest, InputBoxesWrapLongPromptsAndShowTheirWholeTitle) {
    const struct {
        QString prompt;
        QString title;
        bool wraps;
    } cases[] = {
        {kLongPrompt, QStringLiteral("EBU Member Area Password"), true},
        {QStringLiteral("Enter BridgeWebs club code:"), QStringLiteral("BridgeWebs Club Code"),
         false},
        {QStringLiteral("Tables?"), QStringLiteral("Restart Wireless Control"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const std::unique_ptr<QInputDialog> box = MakeInputBox(c.prompt, c.title, QString(), true);
        box->show();
        QApplication::processEvents();
        const QLabel* label = box->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.prompt);
        EXPECT_EQ(label->wordWrap(), c.wraps);
        EXPECT_LE(box->width(), std::max(kPromptWrapWidth + kMargins, TitleBarWidth(c.title)));
        EXPECT_GE(box->width(), TitleBarWidth(c.title));
        // the prompt is shown whole: its wrapped lines fit the label's height
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        box->close();
    }
}

TEST(UiBoxesTest, MessageBoxesWrapLongTexts) {
    const std::unique_ptr<QMessageBox> box =
        MakeMsgBox(kLongPrompt + kLongPrompt, MsgStyle::OkCancel, kProgramTitle, false);
    box->show();
    QApplication::processEvents();
    EXPECT_LE(box->width(), kPromptWrapWidth + 2 * kMargins);
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        EXPECT_LE(button->mapTo(box.get(), QPoint(button->width(), 0)).x(), box->width());
    }
    box->close();
}

// Help opens the guide and the box stays on the screen, where it was, for the answer; the
// answer's button closes it.
TEST(UiBoxesTest, HelpLeavesTheMessageBoxOpen) {
    UiScript ui;
    int helped = 0;
    bool shownAfterHelp = false;
    bool shownAfterAnswer = true;
    ui.inspectMessage([&](QMessageBox& box) {
        box.show();
        box.button(QMessageBox::Help)->click();
        shownAfterHelp = box.isVisible();
        box.button(QMessageBox::No)->click();
        shownAfterAnswer = box.isVisible();
        return box.standardButton(box.clickedButton()) == QMessageBox::No ? MsgResult::No
                                                                          : MsgResult::Yes;
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Wrong numbers. Click Yes to correct."), MsgStyle::YesNo,
                     kProgramTitle, [&helped] { ++helped; }),
              MsgResult::No);
    EXPECT_EQ(helped, 1);
    EXPECT_TRUE(shownAfterHelp);
    EXPECT_FALSE(shownAfterAnswer);
}

}  // namespace
