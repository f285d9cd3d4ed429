// The user-interface layer: message boxes, input boxes, file and folder dialogs and the
// modal-dialog runner. In the program they show Qt dialogs; a test installs a UiScript that
// answers them in order and records every text shown, so every handler can run headless.
#pragma once

#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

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
// The box MsgBox shows, built and not yet shown.
std::unique_ptr<QMessageBox> MakeMsgBox(const QString& text, MsgStyles style, const QString& title,
                                        bool help);

// Asks for one value; nullopt when the user cancels. A masked box shows "*" for each character.
std::optional<QString> InputBox(const QString& prompt, const QString& title = kProgramTitle,
                                const QString& defaultText = QString(), bool masked = false);

// File and folder dialogs; an empty result means the user cancelled.
QString GetOpenFileName(const QString& title, const QString& folder, const QString& filter);
QStringList GetOpenFileNames(const QString& title, const QString& folder, const QString& filter);
QString GetSaveFileName(const QString& title, const QString& folder, const QString& filter);
QString GetExistingFolder(const QString& title, const QString& folder);

// Runs a modal work dialog and returns QDialog::Accepted or QDialog::Rejected.
int RunModal(QDialog& dialog);

// Sets the window that message boxes and dialogs are shown over (the main window).
void SetDialogParent(QWidget* parent);
// The window a message box or dialog shown now belongs to: the window the user is working in,
// the main window while it is on screen, never a hidden window; nullptr when none is shown.
QWidget* DialogOwner();

// From its showing on, the dialog is centred on the window it belongs to (its parent's window
// while that is on screen, else DialogOwner()), or on the screen when there is none, and kept
// inside that screen's free area. Message boxes, input boxes and modal work dialogs are placed so.
void PlaceOnOwner(QWidget& dialog);
// The rectangle moved, and shrunk where it is larger, to lie inside the area.
QRect FitInside(QRect rect, const QRect& area);
// Where a box of the given size goes: where it would be (at), unless it would cover the
// rectangle to avoid, then just below it or, when the screen has no room there, just above it.
QPoint PlaceClearOf(const QSize& box, const QPoint& at, const QRect& avoid, const QRect& screen);
// Message boxes placed from now on also keep clear of the rectangle, in screen coordinates (an
// empty one: of nothing). Returns the rectangle set before.
QRect SetMessagesClearOf(const QRect& avoid);
