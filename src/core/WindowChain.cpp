#include "core/WindowChain.h"

#include "core/ErrorLog.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QScreen>

namespace {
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

int screenWidth(const QWidget* form)
{
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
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
    if (!form || gSavedFormSize.height <= 0 || gSavedFormSize.width <= 0) {
        return;
    }
    const int top = (gSavedFormSize.height - form->height()) / 2 + gSavedFormTop;
    const int left = (gSavedFormSize.width - form->width()) / 2 + gSavedFormLeft;
    form->setGeometry(left, top, form->width(), form->height());
}

void PlaceFormTopRight(QWidget* form)
{
    if (form) {
        form->move(screenWidth(form) - form->width(), 0);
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
    if (programEndHandler()) {
        programEndHandler()();
        return;
    }
    QCoreApplication::exit(0);
    std::exit(0);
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
