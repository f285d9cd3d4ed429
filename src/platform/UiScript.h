// A scripted stand-in for the user, installed by tests: each prompt the program shows takes
// the next answer in order, and every text shown is recorded for the test to check.
#pragma once

#include "platform/Messages.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QMessageBox;

class UiScript {
public:
    enum class Kind { Message, Input, File, Files, Folder, Dialog };

    struct Shown {
        Kind kind;
        QString text;   // message or prompt text, or the dialog title
        QString title;  // window title
        bool helpButton = false;  // a message box that offered Help
        QPointer<QWidget> owner;  // the window it was shown over (DialogOwner)
    };

    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // The next message box is answered with the result; when textContains is given, the box
    // must contain it or the answer counts as unexpected.
    UiScript& answerMessage(MsgResult result, const QString& textContains = QString());
    // The next message box is built and placed as the program shows it, and handed to the
    // function, which may show it, look at it and gives the answer.
    UiScript& inspectMessage(std::function<MsgResult(QMessageBox&)> handler,
                             const QString& textContains = QString());
    // The next message box's Help button is pressed; the box stays for the answer after it.
    UiScript& pressHelp(const QString& textContains = QString());
    UiScript& answerInput(const QString& text);
    UiScript& cancelInput();
    UiScript& answerFile(const QString& path);  // empty path: cancelled
    UiScript& answerFiles(const QStringList& paths);
    UiScript& answerFolder(const QString& path);
    // The next modal dialog is handed to the function, which fills its values and returns
    // QDialog::Accepted or QDialog::Rejected.
    UiScript& answerDialog(std::function<int(QDialog&)> handler);

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList shownTexts() const;
    QStringList messages() const;  // texts of message boxes only
    bool allAnswersUsed() const { return m_answers.empty(); }
    // Prompts that came with no answer left, or of another kind than the next answer.
    const QStringList& unexpected() const { return m_unexpected; }

    static UiScript* current();

    // Used by the Ui layer.
    struct Answer {
        Kind kind = Kind::Message;
        MsgResult message = MsgResult::Ok;
        QString text;
        QStringList files;
        bool cancelled = false;
        bool help = false;
        QString textContains;
        std::function<int(QDialog&)> dialog;
        std::function<MsgResult(QMessageBox&)> box;
    };
    // stillShown: the same box asks again after its Help button, so it is not recorded twice.
    std::optional<Answer> take(Kind kind, const QString& text, const QString& title,
                               bool helpButton = false, bool stillShown = false);

private:
    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    QStringList m_unexpected;
    UiScript* m_previous;
};
