// The chain of work windows: a child opens over its hidden parent at the parent's place, and
// its Exit brings the parent back where the child was. Closing a work window any other way (its
// title-bar close box) ends the program, after the window's own closing work.
#pragma once

#include "platform/Messages.h"  // FitInside

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

// The rectangle of the window last left: height and width, then left and top.
struct SavedFormSize {
    int height = 0;
    int width = 0;
};
inline SavedFormSize gSavedFormSize;
inline int gSavedFormLeft = 0;
inline int gSavedFormTop = 0;

// The exit flag shared by the names register, wireless options and handicap options windows.
inline bool gReturnToParent = false;

// The default size of a work window, the main window's size.
inline constexpr QSize kWorkFormSize(660, 477);

// Saves the parent's rectangle and shows the child: with owner mode "Me" owned by the parent,
// with an empty owner mode on its own; modal 1 runs it as a modal dialog. Any other owner mode
// shows nothing.
void ShowForm(QWidget* parent, QWidget* child, const QString& ownerMode, int modal);

// Called when a work window unloads, after its own closing work: with the exit flag set the
// window's rectangle is saved and the parent shown again; without it the program ends.
void UnloadForm(bool exitFlag, QWidget* closing, QWidget* parent);

// Centres the window over the saved rectangle; before any window was left, over the window it
// belongs to when that is shown, else on the screen. Either way it ends fully on the screen it
// opens on, shrunk to that screen when larger.
void CentreForm(QWidget* form);
// The form's own background colour, filled behind its controls.
void SetFormBackColour(QWidget* form, const QColor& colour);
// Centres the window on the screen under the mouse (the main window's first showing).
void CentreOnScreen(QWidget* form);
// Places the window at the top right of its screen's free area, at least at its layout's size,
// frame and all on the screen.
void PlaceFormTopRight(QWidget* form);
// Grows the window to its layout's size where it is smaller, and moves it onto its screen where
// it (or its frame) is not wholly on it; a window that fits stays where it is.
void KeepFormOnScreen(QWidget* form);
void PlaceFormTopLeft(QWidget* form);

// Ends the program at once. Tests replace the ending with a recorder.
void EndProgram();
void SetProgramEndForTesting(std::function<void()> handler);  // empty: the real ending

// The base of every work window: its Exit sets dbExit and closes it; its unload does the
// window's own closing work (FormUnload) and then walks the chain back.
class WorkForm : public QWidget {
    Q_OBJECT
public:
    explicit WorkForm(QWidget* parentForm);

    bool dbExit = false;

    // Sets the exit flag and closes the window (the Exit button's work).
    void ExitForm();
    // Hides the parent and shows this window over it, modeless.
    void OpenOver();
    QWidget* parentForm() const { return m_parentForm; }

protected:
    virtual void FormUnload() {}
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_parentForm;
};
