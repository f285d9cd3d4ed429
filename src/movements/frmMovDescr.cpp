/*
 * Shows a movement's full description in a text box, from which it can be stored in the library or
 * printed. The Save button turns red once the text differs through typing and loses the colour on
 * saving. For that, m_activated separates the scorer's changes from texts set by the program: it
 * is off until the window is shown and while SetDescription runs. ShowMovementDescription opens
 * the same window with Save disabled.
 */
#include "movements/frmMovDescr.h"

#include "core/Database.h"
#include "core/CurrentPrinter.h"
#include "core/WindowChain.h"
#include "movements/LibraryState.h"
#include "movements/MovementPrintHooks.h"
#include "platform/Ui.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kRedButton = QStringLiteral("background-color: rgb(255, 0, 0);");
}

frmMovDescr::frmMovDescr(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmMovDescr"));
    setWindowTitle(QStringLiteral("Movement Description"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cmdPrint = new QPushButton(QStringLiteral("Print"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdSave = new QPushButton(QStringLiteral("Save"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    txtFullDescr = new QPlainTextEdit;
    txtFullDescr->setObjectName(QStringLiteral("txtFullDescr"));
    txtFullDescr->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    txtFullDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdSave);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtFullDescr);
    resize(640, 420);
    CentreForm(this);
    // textChanged also fires for texts set by code, hence the test of m_activated. A disabled Save
    // button is not coloured, as there is nothing to store.
    connect(txtFullDescr, &QPlainTextEdit::textChanged, this, [this] {
        if (cmdSave->isEnabled() && m_activated) {
            cmdSave->setStyleSheet(kRedButton);
        }
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

void frmMovDescr::SetDescription(const QString& text)
{
    // The former state is put back, not simply true, because this is also called before the window
    // is shown.
    const bool activated = m_activated;
    m_activated = false;
    txtFullDescr->setPlainText(text);
    m_activated = activated;
}

void frmMovDescr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_activated = true;
}

void frmMovDescr::cmdSave_Click()
{
    if (txtFullDescr->toPlainText().isEmpty()) {
        txtFullDescr->setPlainText(QStringLiteral(" "));  // the column is never written empty
    }
    // Without a stored movement there is no row to update, so nothing is written.
    if (gEditMovementKey > 0) {
        UpdateMovement({{QStringLiteral("Full_descr"), txtFullDescr->toPlainText()}}, gEditMovementKey);
    }
    cmdSave->setStyleSheet(QString());
}

void frmMovDescr::cmdPrint_Click()
{
    // The hook may be unset; the check is then skipped and a missing printer shows up when
    // painting cannot begin.
    const auto& hasPrinter = GetMovementPrintHooks().hasPrinter;
    if (hasPrinter && !hasPrinter()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    QPrinter& printer = CurrentPrinter();
    QPainter painter;
    if (!painter.begin(&printer)) {
        MsgBox(QStringLiteral("The description could not be printed."));
        return;
    }
    painter.setFont(QFont(QStringLiteral("Times New Roman"), 10));
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int bottom = painter.viewport().height();
    // drawText takes y as the baseline, so starting at 0 would cut off the first line.
    int y = lineHeight;
    for (const QString& line : txtFullDescr->toPlainText().split(QLatin1Char('\n'))) {
        // With a height of 1000 and lines of 30, the last baseline used is 960; 990 is beyond 970
        // and starts a new page at 30.
        if (y > bottom - lineHeight) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    painter.end();
}

void ShowMovementDescription(const QString& fullDescription, QWidget* owner)
{
    frmMovDescr window(owner);
    // Save is disabled before the text is set and the window run, so this use of the window only
    // shows and prints.
    window.cmdSave->setEnabled(false);
    window.SetDescription(fullDescription);
    RunModal(window);
}
