#include "core/WindowChain.h"

#include "core/ErrorLog.h"
#include "core/ProgramEnd.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QLayout>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {
std::function<void()>& programEndWork() {
    static std::function<void()> work;
    return work;
}

std::function<void()>& programEndHandler()
{
    static std::function<void()> handler;
    return handler;
}

void saveRectangle(const QWidget* form)
{
    const QRect r = form->geometry();
    gSavedFormSize = SavedFormSize{r.height(), r.width()};
    gSavedFormLeft = r.left();
    gSavedFormTop = r.top();
}

// The frame the window system adds around the window, known once the window exists.
QMargins frameMargins(const QWidget* form)
{
    if (!form->testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect frame = form->frameGeometry();
    const QRect inner = form->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Puts the window at the wanted rectangle, moved (and shrunk) onto the screen that holds the
// rectangle's centre, or else the window's own screen.
void placeOnScreen(QWidget* form, const QRect& wanted)
{
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) {
        // a rectangle whose middle is off every screen goes to the screen it covers most
        int covered = 0;
        for (const QScreen* candidate : QGuiApplication::screens()) {
            const QRect common = candidate->availableGeometry().intersected(wanted);
            if (common.width() * common.height() > covered) {
                covered = common.width() * common.height();
                screen = candidate;
            }
        }
    }
    if (!screen)
        screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        form->setGeometry(wanted);
        return;
    }
    const QMargins frame = frameMargins(form);
    QRect placed = FitInside(wanted.marginsAdded(frame), screen->availableGeometry()).marginsRemoved(frame);
    // a window that cannot shrink that far starts at the screen's top-left corner
    placed.setSize(placed.size().expandedTo(form->minimumSize()));
    form->setGeometry(placed);
}

// The window's rectangle, grown where its layout needs more: a label that got a longer text
// since the window was placed must not be cut.
QRect leastLaidOutRect(QWidget* form)
{
    if (form->layout()) {
        form->layout()->activate();
    }
    return QRect(form->geometry().topLeft(), form->size().expandedTo(form->minimumSizeHint()));
}
}  // namespace

void ShowForm(QWidget* parent, QWidget* child, const QString& ownerMode, int modal)
{
    if (!child) {
        return;
    }
    if (parent) {
        saveRectangle(parent);
    }
    if (ownerMode == QLatin1String("Me")) {
        child->setParent(parent, child->windowFlags() | Qt::Window);
    } else if (!ownerMode.isEmpty()) {
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(child);
    if (modal == 1 && dialog) {
        RunModal(*dialog);
        return;
    }
    child->setWindowModality(modal == 1 ? Qt::ApplicationModal : Qt::NonModal);
    child->show();
}

void UnloadForm(bool exitFlag, QWidget* closing, QWidget* parent)
{
    if (!exitFlag) {
        WriteLog(QStringLiteral(" Velloscribe exit via UnloadForm"));
        EndProgram();
        return;
    }
    if (closing) {
        saveRectangle(closing);
    }
    if (parent) {
        parent->setVisible(true);
        CentreForm(parent);
    }
}

void CentreForm(QWidget* form)
{
    if (!form) {
        return;
    }
    QRect wanted = form->geometry();
    if (gSavedFormSize.height > 0 && gSavedFormSize.width > 0) {
        wanted.moveTo((gSavedFormSize.width - form->width()) / 2 + gSavedFormLeft,
                      (gSavedFormSize.height - form->height()) / 2 + gSavedFormTop);
        placeOnScreen(form, wanted);
        return;
    }
    // No window has been left yet (a dialog at start-up): over the window it belongs to when
    // that is on screen, else in the middle of its screen, never at the screen's corner.
    const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (owner && owner->isVisible()) {
        wanted.moveCenter(owner->geometry().center());
        placeOnScreen(form, wanted);
    } else if (screen) {
        // it stays on the screen it was put on, in that screen's middle
        wanted.moveCenter(screen->availableGeometry().center());
        placeOnScreen(form, wanted);
    } else {
        CentreOnScreen(form);
    }
}

void CentreOnScreen(QWidget* form)
{
    if (!form) {
        return;
    }
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    QRect wanted = form->geometry();
    if (screen)
        wanted.moveCenter(screen->availableGeometry().center());
    placeOnScreen(form, wanted);
}

void PlaceFormTopRight(QWidget* form)
{
    if (!form) {
        return;
    }
    QRect wanted = leastLaidOutRect(form);
    if (const QScreen* screen =
            form->screen() ? form->screen() : QGuiApplication::primaryScreen()) {
        // The frame too must stay on the screen, beside the task bar rather than under it.
        const QMargins frame = frameMargins(form);
        QRect outer = wanted.marginsAdded(frame);
        outer.moveTopRight(screen->availableGeometry().topRight());
        wanted = outer.marginsRemoved(frame);
    }
    placeOnScreen(form, wanted);
}

void KeepFormOnScreen(QWidget* form)
{
    if (!form) {
        return;
    }
    const QRect wanted = leastLaidOutRect(form);
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (wanted != form->geometry() || !screen ||
        !screen->availableGeometry().contains(wanted.marginsAdded(frameMargins(form)))) {
        placeOnScreen(form, wanted);
    }
}

void PlaceFormTopLeft(QWidget* form)
{
    if (form) {
        form->move(0, 0);
    }
}

void EndProgram()
{
    if (programEndWork()) {
        // Taken first, so that the work runs once even when it ends the program again.
        const std::function<void()> work = std::exchange(programEndWork(), {});
        work();
    }
    if (programEndHandler()) {
        programEndHandler()();
        return;
    }
    QCoreApplication::exit(0);
    std::exit(0);
}

void SetProgramEndWork(std::function<void()> work) {
    programEndWork() = std::move(work);
}

void SetProgramEndForTesting(std::function<void()> handler)
{
    programEndHandler() = std::move(handler);
}

WorkForm::WorkForm(QWidget* parentForm) : QWidget(nullptr), m_parentForm(parentForm)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kWorkFormSize);
}

void WorkForm::ExitForm()
{
    dbExit = true;
    close();
}

void WorkForm::OpenOver()
{
    if (m_parentForm) {
        m_parentForm->setVisible(false);
    }
    ShowForm(m_parentForm, this, QString(), 0);
}

void WorkForm::closeEvent(QCloseEvent* event)
{
    FormUnload();
    event->accept();
    UnloadForm(dbExit, this, m_parentForm);
}

void WorkForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    CentreForm(this);
}

void SetFormBackColour(QWidget* form, const QColor& colour) {
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, colour);
    form->setPalette(pal);
    form->setAutoFillBackground(true);
}
