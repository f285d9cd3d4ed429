// The user-interface layer above the messages (platform/Messages.h): the message box itself, file
// and folder dialogs, the modal-dialog runner and where dialogs are placed. In the program they
// show Qt dialogs; a test installs a UiScript that answers them in order and records every text
// shown, so every handler can run headless.
#pragma once

#include "platform/Messages.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

// The box MsgBox shows, built and not yet shown.
std::unique_ptr<QMessageBox> MakeMsgBox(const QString& text, MsgStyles style, const QString& title,
                                        bool help);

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
