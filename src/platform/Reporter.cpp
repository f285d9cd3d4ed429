/*
 * Passes messages and input requests to the installed reporter's functions, and answers them
 * itself with a logged warning where a function is empty. The reporter is one object for the whole
 * process, which both boxes look up afresh on each call.
 */
#include "platform/Reporter.h"

#include <QLoggingCategory>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(unanswered, "velloscribe.reporter")
}  // namespace

Reporter& InstalledReporter() {
    // Built on first use, so it exists even for a caller that runs during static initialization.
    static Reporter reporter;
    return reporter;
}

Reporter InstallReporter(Reporter reporter) {
    // Handing back the former reporter lets a caller put it in place again later.
    return std::exchange(InstalledReporter(), std::move(reporter));
}

MsgResult CautiousAnswer(MsgStyles style) {
    // Only the low three bits choose the case; other flags combined into the style do not affect
    // the answer.
    switch (int(style) & 0x7) {
    case int(MsgStyle::YesNoCancel):
    case int(MsgStyle::OkCancel):
    case int(MsgStyle::RetryCancel): return MsgResult::Cancel;
    case int(MsgStyle::YesNo): return MsgResult::No;
    case int(MsgStyle::AbortRetryIgnore): return MsgResult::Abort;
    default: return MsgResult::Ok;
    }
}

MsgResult MsgBox(const QString& text, MsgStyles style, const QString& title) {
    return MsgBox(text, style, title, {});
}

MsgResult MsgBox(const QString& text, MsgStyles style, const QString& title,
                 const std::function<void()>& help) {
    if (const auto& message = InstalledReporter().message) {
        return message(text, style, title, help);
    }
    // Nobody is there to see it: said where the process's warnings go, and nothing is risked.
    const MsgResult answer = CautiousAnswer(style);
    qCWarning(unanswered).noquote()
        << "No reporter installed; message answered" << int(answer) << ":" << title << ":" << text;
    return answer;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText, bool masked) {
    if (const auto& input = InstalledReporter().input) {
        return input(prompt, title, defaultText, masked);
    }
    qCWarning(unanswered).noquote()
        << "No reporter installed; input cancelled:" << title << ":" << prompt;
    // The default text is not returned, so a caller cannot mistake it for something the user
    // entered.
    return std::nullopt;
}
