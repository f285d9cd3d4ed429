// What the code tells or asks the user, on any floor: the message box's buttons and answer, and
// the calls that show one or ask for a value. They go through the installed reporter
// (platform/Reporter.h), so that code below the windows can ask without showing a window.
#pragma once

#include <QFlags>
#include <QString>
#include <functional>
#include <optional>

// The buttons, icon and default button of a message box, combined with "|".
enum class MsgStyle : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
Q_DECLARE_FLAGS(MsgStyles, MsgStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgStyles)

enum class MsgResult { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

inline const QString kProgramTitle = QStringLiteral("Velloscribe");

// Shows a message box and waits for the answer.
MsgResult MsgBox(const QString& text, MsgStyles style = MsgStyle::OkOnly,
                 const QString& title = kProgramTitle);
// The same with a Help button: pressing it runs help and keeps the box open for the answer.
MsgResult MsgBox(const QString& text, MsgStyles style, const QString& title,
                 const std::function<void()>& help);
// Asks for one value; nullopt when the user cancels. A masked box shows "*" for each character.
std::optional<QString> InputBox(const QString& prompt, const QString& title = kProgramTitle,
                                const QString& defaultText = QString(), bool masked = false);
