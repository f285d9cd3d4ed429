/*
 * Shows the program's message boxes, input boxes, file dialogs and modal dialogs, and places the
 * first two and the modal ones over the window in use. Each prompt first asks for a current
 * UiScript; if there is one, its next answer replaces the user, otherwise a Qt dialog runs.
 * Messages and inputs are reached through the Reporter built here, the rest by direct calls.
 * Placement waits in an event filter until the dialog is shown, then uses two pieces of static
 * state: the main window and the rectangle that message boxes avoid.
 */
#include "platform/Ui.h"

#include "platform/MessageBoxReporter.h"
#include "platform/UiBoxes.h"
#include "platform/UiScript.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

// A QPointer turns null when the window is destroyed, so a main window that has gone is simply not
// used.
QPointer<QWidget>& dialogParent()
{
    static QPointer<QWidget> parent;
    return parent;
}

// A window the user can see and work in: shown, and not hidden behind a minimised state.
bool isWorkable(const QWidget* window) {
    // Null is accepted and counts as not workable, so callers need no check of their own.
    return window && window->isVisible() && !window->isMinimized();
}

// The window a dialog belongs to when its own parent cannot hold it. The dialog itself is
// passed over: while it is being shown it is already the active modal widget and the newest
// window on screen.
QWidget* ownerOtherThan(const QWidget* dialog) {
    const auto usable = [dialog](QWidget* window) {
        return isWorkable(window) && window != dialog;
    };
    // A box owned by a hidden window would make the window manager raise that bare window
    // over the one the user is working in (the main window waits hidden behind its children).
    for (QWidget* candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        // The active widget is judged by its window, which is also what is returned.
        if (candidate && usable(candidate->window())) {
            return candidate->window();
        }
    }
    if (usable(dialogParent())) {
        return dialogParent();
    }
    // Nothing has the focus (the program is starting, or another program is in front): the
    // window on screen that was made last, the window system keeping them in that order.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const Qt::WindowType type = (*it)->type();
        // Popups, tool tips and other passing windows are skipped, as they may vanish under the
        // dialog they would own.
        if (type != Qt::Window && type != Qt::Dialog) {
            continue;
        }
        // The order is known only for QWindows, so the widget belonging to each is looked up. A
        // widget without a native window has a null handle and never matches.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == *it && usable(widget)) {
                return widget;
            }
        }
    }
    return nullptr;
}

QWidget* parentWidget() {
    return DialogOwner();
}

// Set by SetMessagesClearOf() and read at each placement; an empty rectangle means there is
// nothing to avoid.
QRect& messagesClearOf() {
    static QRect avoid;
    return avoid;
}

// The frame the window system puts around a window; before a dialog has its own, the frame of
// the window it belongs to is the best guess.
QMargins frameOf(const QWidget& window) {
    // With the outer corner at (100, 100) and the inner one at (104, 130), the left margin is 4
    // and the top margin 30. A window that has no frame yet gives zeros.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The dialog's own parent comes first, but only while it is workable; otherwise the general search
// runs with this dialog left out.
QWidget* ownerOf(const QWidget& dialog) {
    QWidget* parent = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    return isWorkable(parent) ? parent : ownerOtherThan(&dialog);
}

void placeOnOwner(QWidget& dialog) {
    const QWidget* owner = ownerOf(dialog);
    const QRect ownerFrame = owner ? owner->frameGeometry() : QRect();
    // The owner's centre decides the screen when it straddles two. The centre may lie off every
    // screen, and then the screen Qt assigns to the owner is used.
    const QScreen* screen = owner ? QGuiApplication::screenAt(ownerFrame.center()) : nullptr;
    if (!screen) {
        screen = owner ? owner->screen() : QGuiApplication::screenAt(QCursor::pos());
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // Once the dialog has a native window its own frame is measured; before that the owner's frame
    // stands in.
    const QMargins frame =
        dialog.testAttribute(Qt::WA_WState_Created) || !owner ? frameOf(dialog) : frameOf(*owner);
    // Placement works on the size with the frame: 400x200 with margins of 4, 30, 4 and 4 becomes
    // 408x234.
    QRect outer(QPoint(), dialog.size().grownBy(frame));
    outer.moveCenter(owner ? ownerFrame.center() : area.center());
    outer = FitInside(outer, area);
    // This comes after FitInside(), so the starting point is already on the screen. Only the
    // vertical position can change here.
    if (qobject_cast<QMessageBox*>(&dialog) && !messagesClearOf().isEmpty()) {
        outer.moveTopLeft(PlaceClearOf(outer.size(), outer.topLeft(), messagesClearOf(), area));
    }
    // The sizes differ only when FitInside() had to shrink the box; the frame is taken off again
    // because resize() sets the inner size.
    if (outer.size() != dialog.size().grownBy(frame)) {
        dialog.resize(outer.size().shrunkBy(frame));
    }
    // For a window, move() places the corner of the frame, which is why the outer rectangle is
    // used.
    dialog.move(outer.topLeft());
}

// Places its dialog once, when it is shown: after the dialog's own handling of its showing, in
// which a message box takes its final size.
class OwnerPlacement : public QObject {
public:
    // The name marks a placement still waiting for its showing; PlaceOnOwner() searches for it.
    static constexpr const char* kName = "vsOwnerPlacement";

    // As a child of the dialog, the filter is deleted with it even if the dialog is never shown.
    explicit OwnerPlacement(QWidget& dialog) : QObject(&dialog) {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show events come from the window system, for example on restoring a
        // minimised window, and must not move the dialog again.
        if (event->type() != QEvent::Show || event->spontaneous()) {
            return false;
        }
        watched->removeEventFilter(this);
        // The object lives on until deleteLater() takes effect. Without its name it no longer
        // blocks a new placement for the next showing.
        setObjectName(QString());
        // The dialog handles the event here, by a direct call that passes no event filter, so its
        // size is settled before it is placed.
        watched->event(event);
        placeOnOwner(*static_cast<QWidget*>(watched));
        deleteLater();
        // The event has been delivered above; returning false would make the dialog handle it a
        // second time.
        return true;
    }
};

MsgResult fromButton(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    // Any other value, including the NoButton of a box closed without a known button, counts as
    // Cancel.
    default: return MsgResult::Cancel;
    }
}

// The order matters: makeMsgBox() picks the default button by its index in this list. Kinds 0, 6
// and 7 give a single Ok.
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

}  // namespace

void SetDialogParent(QWidget* parent) { dialogParent() = parent; }

// Call this before the dialog is shown. On one already on screen nothing moves until its next
// showing.
void PlaceOnOwner(QWidget& dialog) {
    // One placement at a time: a dialog run again is placed again at its next showing.
    if (!dialog.findChild<QObject*>(QLatin1String(OwnerPlacement::kName),
                                    Qt::FindDirectChildrenOnly)) {
        new OwnerPlacement(dialog);
    }
}

// The size is cut first, so the upper limit given to std::clamp is never below the lower one. In
// an area 1920 wide starting at 0, a box 408 wide at left 1700 moves to 1920 - 408 = 1512.
QRect FitInside(QRect rect, const QRect& area) {
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.left() + area.width() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.top() + area.height() - rect.height()));
    return rect;
}

QPoint PlaceClearOf(const QSize& box, const QPoint& at, const QRect& avoid, const QRect& screen) {
    constexpr int kGap = 8;
    if (!QRect(at, box).intersects(avoid)) {
        return at;
    }
    // bottom() is the last row inside a QRect, hence the + 1. Avoiding rows 300 to 399 gives 399 +
    // 1 + 8 = 408; a box 200 high then ends at 608 and fits a screen 1040 high.
    const int below = avoid.bottom() + 1 + kGap;
    if (below + box.height() <= screen.bottom() + 1) {
        return {at.x(), below};
    }
    // On a screen 600 high the same box goes above, at 300 - 8 - 200 = 92. When there is no room
    // above either, it stops at the screen's top and may overlap the rectangle.
    return {at.x(), std::max(screen.top(), avoid.top() - kGap - box.height())};
}

// The old rectangle is returned so that a caller can put it back when its own need ends.
QRect SetMessagesClearOf(const QRect& avoid) {
    return std::exchange(messagesClearOf(), avoid);
}

QWidget* DialogOwner() {
    return ownerOtherThan(nullptr);
}

namespace {
std::unique_ptr<QMessageBox> makeMsgBox(const QString& text, MsgStyles style, const QString& title,
                                        const std::function<void()>& help) {
    const int value = int(style);
    // The style is a sum of bit groups. 292 = 256 + 32 + 4 gives the question icon, the buttons
    // Yes and No, and index 1, No, as the default.
    auto box = std::make_unique<QMessageBox>(iconOf(value & 0x70), title, text,
                                             QMessageBox::NoButton, parentWidget());
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(value & 0x7);
    for (QMessageBox::StandardButton button : buttons) {
        box->addButton(button);
    }
    if (help) {
        // Help opens the guide beside the box, which stays where it is for the answer: a box
        // closes on its buttons, so this one is taken from the box's own handling.
        QPushButton* button = box->addButton(QMessageBox::Help);
        // Removing every receiver of clicked, the box's own included, is what keeps the box open
        // when Help is pressed.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QAbstractButton::clicked, box.get(), help);
    }
    // 512 is tested first, so it wins when both bits are set. Help is not in the list and can
    // never become the default this way.
    const int defaultIndex = (value & 512) ? 2 : (value & 256) ? 1 : 0;
    // An index past the list, such as 2 with only Yes and No, sets no default and leaves the
    // choice to Qt.
    if (defaultIndex < buttons.size()) {
        box->setDefaultButton(buttons.at(defaultIndex));
    }
    return box;
}

MsgResult showMessage(const QString& text, MsgStyles style, const QString& title,
                      const std::function<void()>& help) {
    if (UiScript* script = UiScript::current()) {
        auto answer = script->take(UiScript::Kind::Message, text, title, bool(help));
        // Each scripted Help press runs the callback and takes another answer for the same box, so
        // several presses may follow one another.
        while (answer && answer->help && help) {
            help();
            answer = script->take(UiScript::Kind::Message, text, title, true, true);
        }
        // The handler gets a real box with its placement pending, so showing it there also
        // positions it.
        if (answer && answer->box) {
            const std::unique_ptr<QMessageBox> box = makeMsgBox(text, style, title, help);
            PlaceOnOwner(*box);
            return answer->box(*box);
        }
        // A script with no fitting answer, or a Help press on a box without Help, ends in
        // CautiousAnswer() rather than in a wait for a user.
        return answer && !answer->help ? answer->message : CautiousAnswer(style);
    }
    const std::unique_ptr<QMessageBox> box = makeMsgBox(text, style, title, help);
    PlaceOnOwner(*box);
    box->exec();
    return fromButton(box->standardButton(box->clickedButton()));
}

std::optional<QString> askInput(const QString& prompt, const QString& title,
                                const QString& defaultText, bool masked) {
    if (UiScript* script = UiScript::current()) {
        const auto answer = script->take(UiScript::Kind::Input, prompt, title);
        // nullopt means cancelled, which differs from an empty text that was confirmed. Under a
        // script the default text and the masking play no part.
        if (!answer || answer->cancelled) {
            return std::nullopt;
        }
        return answer->text;
    }
    const std::unique_ptr<QInputDialog> box = MakeInputBox(prompt, title, defaultText, masked);
    PlaceOnOwner(*box);
    if (box->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return box->textValue();
}
}  // namespace

Reporter MessageBoxReporter() {
    return Reporter{showMessage, askInput};
}

void InstallMessageBoxReporter() {
    InstallReporter(MessageBoxReporter());
}

std::unique_ptr<QMessageBox> MakeMsgBox(const QString& text, MsgStyles style, const QString& title,
                                        bool help) {
    // The empty function makes the Help button appear while a press on it does nothing.
    return makeMsgBox(text, style, title, help ? std::function<void()>([] {}) : nullptr);
}

std::unique_ptr<QInputDialog> MakeInputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText, bool masked)
{
    auto box = std::make_unique<QInputDialog>(parentWidget());
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    box->setTextValue(defaultText);
    // The label is found by type, so the prompt must be set first: that makes sure the label
    // exists.
    if (auto* label = box->findChild<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // Measured in a practically unlimited rectangle without wrapping, the width is that of the
        // prompt's longest line, its own line breaks being kept.
        if (metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), 0, prompt).width() >
            kPromptWrapWidth) {
            label->setWordWrap(true);
            label->setFixedWidth(kPromptWrapWidth);
        }
        // The box takes its size from its layout: the prompt carries the title's width.
        const int margins = box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                            box->style()->pixelMetric(QStyle::PM_LayoutRightMargin);
        // Taking the larger value means that a short title does not lower the 500 just given to a
        // wrapped prompt.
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
    // A title measuring 200 pixels asks for 200 + 130 = 330.
    return QFontMetrics(font).horizontalAdvance(title) + kIconAndButtons;
}

QString GetOpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    if (UiScript* script = UiScript::current()) {
        // The title is recorded as the text too, while folder and filter are not seen by the
        // script. A missing answer gives an empty path, the same as cancelling.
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
        // Saving takes the same kind of answer as opening one file, so a script tells the two
        // apart only by title.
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
    // Placement is set up before the script branch, so a handler that shows the dialog gets it
    // placed as well.
    PlaceOnOwner(dialog);
    if (UiScript* script = UiScript::current()) {
        const auto answer =
            script->take(UiScript::Kind::Dialog, dialog.windowTitle(), dialog.windowTitle());
        // With no answer, or one without a handler, the dialog is rejected without being shown.
        if (!answer || !answer->dialog) {
            return QDialog::Rejected;
        }
        const int result = answer->dialog(dialog);
        // exec() did not run, so the result is stored by hand to make dialog.result() agree with
        // the returned value.
        dialog.setResult(result);
        return result;
    }
    return dialog.exec();
}
