// The messages and questions below the windows go to the one installed reporter, whole; with none
// installed nobody sees them, so each is answered without risk and said on the warning output.
#include "platform/Reporter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The list sits in a function because a Qt message handler is a plain function pointer:
// keepWarning can capture nothing and needs a place that outlives each call.
QStringList& warnings() {
    static QStringList texts;
    return texts;
}

// Messages of other types are dropped, and nothing is passed on to the earlier handler, so the
// warning count in a test is exact.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) {
        warnings() << text;
    }
}

// InstallReporter returns the reporter it replaces. SetUp keeps that one while it installs an
// empty reporter, and TearDown puts it back, so a test may install its own without changing what
// later tests find.
class ReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_before = InstallReporter({});
        warnings().clear();
    }
    void TearDown() override { InstallReporter(m_before); }

private:
    Reporter m_before;
};

TEST_F(ReporterTest, WithNoneInstalledEachBoxRisksNothingAndIsSaidOnTheWarnings) {
    struct Case {
        MsgStyles style;
        MsgResult safe;
    };
    // The icon and the default button never make a risky answer of a safe one.
    const Case cases[] = {
        {MsgStyle::OkOnly, MsgResult::Ok},
        {MsgStyle::OkCancel, MsgResult::Cancel},
        {MsgStyle::AbortRetryIgnore, MsgResult::Abort},
        {MsgStyle::YesNoCancel, MsgResult::Cancel},
        {MsgStyle::YesNo, MsgResult::No},
        {MsgStyle::RetryCancel, MsgResult::Cancel},
        {MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2, MsgResult::No},
        {MsgStyle::OkCancel | MsgStyle::Exclamation, MsgResult::Cancel},
    };
    // The earlier handler goes back in before the results are checked. Only non-fatal EXPECT
    // checks stand between the two calls, so a wrong answer cannot leave keepWarning installed.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    for (const Case& c : cases) {
        EXPECT_EQ(MsgBox(QStringLiteral("Delete the event?"), c.style), c.safe) << int(c.style);
    }
    // With nobody to ask, the result is nullopt, which a caller can tell from an empty text that
    // was entered.
    const std::optional<QString> input = InputBox(QStringLiteral("Director's code?"));
    qInstallMessageHandler(previous);

    EXPECT_EQ(input, std::nullopt);
    // One warning for each of the 8 cases and one for the input box make 9. This is an ASSERT
    // because first() and last() below need a list that is not empty.
    ASSERT_EQ(warnings().size(), qsizetype(std::size(cases)) + 1);
    EXPECT_TRUE(warnings().first().contains(QStringLiteral("Delete the event?")));
    EXPECT_TRUE(warnings().last().contains(QStringLiteral("Director's code?")));
}

TEST_F(ReporterTest, TheInstalledReporterTakesEachBoxWholeAndGivesItsAnswer) {
    QStringList seen;
    int helpRuns = 0;
    // The first function answers messages, the second input boxes. Both hold references to this
    // test's locals, so this reporter must not stay installed after the test returns.
    InstallReporter(Reporter{
        [&](const QString& text, MsgStyles style, const QString& title,
            const std::function<void()>& help) {
            // The two-text arg() fills %1 and %2 in one step, and the later calls fill %3 and %4.
            // The last field is 1 when a help function came with the box.
            seen << QStringLiteral("%1|%2|%3|%4").arg(title, text).arg(int(style)).arg(bool(help));
            if (help) {
                help();
            }
            return MsgResult::Retry;
        },
        [&](const QString& prompt, const QString& title, const QString& defaultText, bool masked) {
            seen << QStringLiteral("%1|%2|%3|%4").arg(title, prompt, defaultText).arg(masked);
            return std::optional<QString>(QStringLiteral("entered"));
        }});

    const MsgStyles style = MsgStyle::RetryCancel | MsgStyle::Critical;
    // No help function is passed here, so the record ends in 0 and helpRuns stays as it was.
    EXPECT_EQ(MsgBox(QStringLiteral("Disk full"), style, QStringLiteral("Backup")),
              MsgResult::Retry);
    // Retry is no button of an OkOnly box, yet it comes back: the reporter's answer is handed on
    // unchanged.
    EXPECT_EQ(MsgBox(QStringLiteral("Read the guide?"), MsgStyle::OkOnly, QStringLiteral("Help"),
                     [&] { ++helpRuns; }),
              MsgResult::Retry);
    EXPECT_EQ(InputBox(QStringLiteral("Password"), QStringLiteral("Upload"), QStringLiteral("x"),
                       true),
              std::optional<QString>(QStringLiteral("entered")));

    EXPECT_EQ(helpRuns, 1);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Backup|Disk full|%1|0").arg(int(style)),
                                 QStringLiteral("Help|Read the guide?|0|1"),
                                 QStringLiteral("Upload|Password|x|1")}));
    // Installing another hands back the one it replaces.
    const Reporter replaced = InstallReporter({});
    // The replaced reporter still works when called directly. Its help argument is empty, and the
    // test of help before the call matters, since calling an empty std::function throws.
    EXPECT_EQ(replaced.message(QStringLiteral("again"), MsgStyle::OkOnly, kProgramTitle, {}),
              MsgResult::Retry);
}

}  // namespace
