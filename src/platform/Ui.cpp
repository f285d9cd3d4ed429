#include "platform/Ui.h"

#include "platform/UiBoxes.h"
#include "platform/UiScript.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <algorithm>

namespace {

QPointer<QWidget>& dialogParent()
{
    static QPointer<QWidget> parent;
    return parent;
}

// A window the user can see and work in: shown, and not hidden behind a minimised state.
bool isWorkable(const QWidget* window) {
    return window && window->isVisible() && !window->isMinimized();
}

QWidget* parentWidget() {
    return DialogOwner();
}

MsgResult fromButton(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

QList<QMessageBox::StandardButton> buttonsOf(int kind)
{
    switch (kind) {
    case 1: return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4: return {QMessageBox::Yes, QMessageBox::No};
    case 5: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
    }
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The answer a script gives when a prompt came unscripted: the safe "no" of each box.
MsgResult cautiousAnswer(int kind)
{
    switch (kind) {
    case 3:
    case 1:
    case 5: return MsgResult::Cancel;
    case 4: return MsgResult::No;
    case 2: return MsgResult::Abort;
    default: return MsgResult::Ok;
    }
}

}  // namespace

void SetDialogParent(QWidget* parent) { dialogParent() = parent; }

QWidget* DialogOwner() {
    // A box owned by a hidden window would make the window manager raise that bare window
    // over the one the user is working in (the main window waits hidden behind its children).
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (isWorkable(candidate)) {
            return candidate->window();
        }
    }
    if (isWorkable(dialogParent())) {
        return dialogParent();
    }
    // Nothing has the focus (the program is starting, or another program is in front): the
    // window on screen that was made last, the window system keeping them in that order.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const Qt::WindowType type = (*it)->type();
        if (type != Qt::Window && type != Qt::Dialog) {
            continue;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == *it && isWorkable(widget)) {
                return widget;
            }
        }
    }
    return nullptr;
}

MsgResult MsgBox(const QString& text, MsgStyles style, const QString& title) {
    return MsgBox(text, style, title, {});
}

MsgResult MsgBox(const QString& text, MsgStyles style, const QString& title,
                 const std::function<void()>& help) {
    const int value = int(style);
    const int kind = value & 0x7;
    if (UiScript* script = UiScript::current()) {
        auto answer = script->take(UiScript::Kind::Message, text, title, bool(help));
        while (answer && answer->help && help) {
            help();
            answer = script->take(UiScript::Kind::Message, text, title, true, true);
        }
        return answer && !answer->help ? answer->message : cautiousAnswer(kind);
    }
    const std::unique_ptr<QMessageBox> box = MakeMsgBox(text, style, title, bool(help));
    // A message box closes on any of its buttons; after Help it is shown again for the answer.
    while (true) {
        box->exec();
        const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
        if (pressed != QMessageBox::Help) {
            return fromButton(pressed);
        }
        help();
    }
}

std::unique_ptr<QMessageBox> MakeMsgBox(const QString& text, MsgStyles style, const QString& title,
                                        bool help) {
    const int value = int(style);
    auto box = std::make_unique<QMessageBox>(iconOf(value & 0x70), title, text,
                                             QMessageBox::NoButton, parentWidget());
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(value & 0x7);
    for (QMessageBox::StandardButton button : buttons) {
        box->addButton(button);
    }
    if (help) {
        box->addButton(QMessageBox::Help);
    }
    const int defaultIndex = (value & 512) ? 2 : (value & 256) ? 1 : 0;
    if (defaultIndex < buttons.size()) {
        box->setDefaultButton(buttons.at(defaultIndex));
    }
    return box;
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText, bool masked)
{
    if (UiScript* script = UiScript::current()) {
        const auto answer = script->take(UiScript::Kind::Input, prompt, title);
        if (!answer || answer->cancelled) {
            return std::nullopt;
        }
        return answer->text;
    }
    const std::unique_ptr<QInputDialog> box = MakeInputBox(prompt, title, defaultText, masked);
    if (box->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box->textValue();
}

std::unique_ptr<QInputDialog> MakeInputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText, bool masked)
{
    auto box = std::make_unique<QInputDialog>(parentWidget());
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box->setTextValue(defaultText);
    if (auto* label = box->findChild<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        if (metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), 0, prompt).width() >
            kPromptWrapWidth) {
            label->setWordWrap(true);
            label->setFixedWidth(kPromptWrapWidth);
        }
        // The box takes its size from its layout: the prompt carries the title's width.
        const int margins = box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                            box->style()->pixelMetric(QStyle::PM_LayoutRightMargin);
        label->setMinimumWidth(
            std::max(label->minimumWidth(), TitleBarWidth(title) - margins));
    }
    return box;
}

int TitleBarWidth(const QString& title)
{
    // The bar's font belongs to the window manager; the application's bold font is close to it.
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int kIconAndButtons = 130;
    return QFontMetrics(font).horizontalAdvance(title) + kIconAndButtons;
}

QString GetOpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    if (UiScript* script = UiScript::current()) {
        const auto answer = script->take(UiScript::Kind::File, title, title);
        return answer ? answer->text : QString();
    }
    return QFileDialog::getOpenFileName(parentWidget(), title, folder, filter);
}

QStringList GetOpenFileNames(const QString& title, const QString& folder, const QString& filter)
{
    if (UiScript* script = UiScript::current()) {
        const auto answer = script->take(UiScript::Kind::Files, title, title);
        return answer ? answer->files : QStringList();
    }
    return QFileDialog::getOpenFileNames(parentWidget(), title, folder, filter);
}

QString GetSaveFileName(const QString& title, const QString& folder, const QString& filter)
{
    if (UiScript* script = UiScript::current()) {
        const auto answer = script->take(UiScript::Kind::File, title, title);
        return answer ? answer->text : QString();
    }
    return QFileDialog::getSaveFileName(parentWidget(), title, folder, filter);
}

QString GetExistingFolder(const QString& title, const QString& folder)
{
    if (UiScript* script = UiScript::current()) {
        const auto answer = script->take(UiScript::Kind::Folder, title, title);
        return answer ? answer->text : QString();
    }
    return QFileDialog::getExistingDirectory(parentWidget(), title, folder);
}

int RunModal(QDialog& dialog)
{
    if (UiScript* script = UiScript::current()) {
        const auto answer =
            script->take(UiScript::Kind::Dialog, dialog.windowTitle(), dialog.windowTitle());
        if (!answer || !answer->dialog) {
            return QDialog::Rejected;
        }
        const int result = answer->dialog(dialog);
        dialog.setResult(result);
        return result;
    }
    return dialog.exec();
}
