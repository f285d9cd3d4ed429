/*
 * Keeps a queue of prepared answers and gives them out one by one as the Ui layer calls take(),
 * noting each prompt and each mismatch. The answer methods fill the queue from the back and return
 * the script, so calls can be chained. A static pointer names the current script, and each script
 * remembers the one before it, so scripts can nest. Mismatches are collected as texts and stop
 * nothing; the test has to look at them.
 */
#include "platform/UiScript.h"

#include "platform/MessageBoxReporter.h"
#include "platform/Ui.h"

#include <utility>

namespace {
// The pointer owns nothing: each script enters itself on construction and puts the former one back
// on destruction.
UiScript*& currentScript()
{
    static UiScript* script = nullptr;
    return script;
}

// The reporter the process had before its outermost script, given back when that script ends.
Reporter& reporterBeforeScripts()
{
    static Reporter reporter;
    return reporter;
}

QString kindName(UiScript::Kind kind)
{
    switch (kind) {
    case UiScript::Kind::Message: return QStringLiteral("message box");
    case UiScript::Kind::Input: return QStringLiteral("input box");
    case UiScript::Kind::File: return QStringLiteral("file dialog");
    case UiScript::Kind::Files: return QStringLiteral("multi-file dialog");
    case UiScript::Kind::Folder: return QStringLiteral("folder dialog");
    case UiScript::Kind::Dialog: return QStringLiteral("modal dialog");
    }
    return QString();
}
}  // namespace

// A script answers what is told or asked below the windows too, whichever reporter the process
// installed (a benchmark's main installs none).
UiScript::UiScript() : m_previous(currentScript())
{
    // Only the outermost script swaps the reporter. A nested one finds the message box reporter in
    // place, and saving that would overwrite the one to be given back.
    if (!m_previous) {
        reporterBeforeScripts() = InstallReporter(MessageBoxReporter());
    }
    currentScript() = this;
}

UiScript::~UiScript()
{
    // Scripts must end in the reverse order of their making, as local objects do; otherwise this
    // could bring back a pointer to a script already destroyed.
    currentScript() = m_previous;
    if (!m_previous) {
        // The exchange leaves an empty Reporter behind, so the static keeps no hold on the
        // functions given back.
        InstallReporter(std::exchange(reporterBeforeScripts(), Reporter{}));
    }
}

UiScript* UiScript::current() { return currentScript(); }

UiScript& UiScript::answerMessage(MsgResult result, const QString& textContains)
{
    Answer answer;
    answer.kind = Kind::Message;
    answer.message = result;
    answer.textContains = textContains;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::inspectMessage(std::function<MsgResult(QMessageBox&)> handler,
                                   const QString& textContains) {
    Answer answer;
    answer.kind = Kind::Message;
    // The result field keeps its preset Ok, but showMessage() looks at the handler first and
    // returns what that gives.
    answer.box = std::move(handler);
    answer.textContains = textContains;
    m_answers.push_back(answer);
    return *this;
}

// Another message answer must follow for the same box; without one, take() notes an unexpected
// prompt and the box gets the cautious answer.
UiScript& UiScript::pressHelp(const QString& textContains) {
    Answer answer;
    answer.kind = Kind::Message;
    answer.help = true;
    answer.textContains = textContains;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::answerInput(const QString& text)
{
    Answer answer;
    answer.kind = Kind::Input;
    // An empty text here is a confirmed empty field; cancelInput() is the way to cancel.
    answer.text = text;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::cancelInput()
{
    Answer answer;
    answer.kind = Kind::Input;
    answer.cancelled = true;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::answerFile(const QString& path)
{
    Answer answer;
    answer.kind = Kind::File;
    answer.text = path;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::answerFiles(const QStringList& paths)
{
    Answer answer;
    answer.kind = Kind::Files;
    answer.files = paths;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::answerFolder(const QString& path)
{
    Answer answer;
    answer.kind = Kind::Folder;
    answer.text = path;
    m_answers.push_back(answer);
    return *this;
}

UiScript& UiScript::answerDialog(std::function<int(QDialog&)> handler)
{
    Answer answer;
    answer.kind = Kind::Dialog;
    // The handler's return value becomes the result of RunModal().
    answer.dialog = std::move(handler);
    m_answers.push_back(answer);
    return *this;
}

// Texts come in the order shown, prompts that found no answer included.
QStringList UiScript::shownTexts() const
{
    QStringList texts;
    for (const Shown& s : m_shown) {
        texts << s.text;
    }
    return texts;
}

QStringList UiScript::messages() const
{
    QStringList texts;
    for (const Shown& s : m_shown) {
        if (s.kind == Kind::Message) {
            texts << s.text;
        }
    }
    return texts;
}

std::optional<UiScript::Answer> UiScript::take(Kind kind, const QString& text, const QString& title,
                                               bool helpButton, bool stillShown) {
    if (!stillShown) {
        // Recording comes before any check, so an unanswered prompt is listed too. The owner is
        // taken now because the active window may change later.
        m_shown.push_back(Shown{kind, text, title, helpButton, DialogOwner()});
    }
    // An answer of another kind stays at the front. With an input answer queued before a message
    // answer, a message box gets nothing and both remain, so allAnswersUsed() is false.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        // Both values go in with one arg() call, so a "%2" inside the prompt's own text is not
        // replaced.
        m_unexpected << QStringLiteral("unexpected %1: %2").arg(kindName(kind), text);
        return std::nullopt;
    }
    // The answer is copied because pop_front() destroys the element in the queue.
    Answer answer = m_answers.front();
    m_answers.pop_front();
    // A text that does not match is only noted; the answer is used up and still returned, which
    // keeps later answers in step.
    if (!answer.textContains.isEmpty() && !text.contains(answer.textContains)) {
        m_unexpected << QStringLiteral("%1 without \"%2\": %3")
                            .arg(kindName(kind), answer.textContains, text);
    }
    if (answer.help && !helpButton) {
        m_unexpected
            << QStringLiteral("Help pressed on a %1 without it: %2").arg(kindName(kind), text);
    }
    return answer;
}
