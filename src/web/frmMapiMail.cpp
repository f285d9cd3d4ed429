/*
 * Shows where an export file was made and offers to copy it, mail it or leave it. The window takes
 * no arguments: path, extension, kind name and mail note come from the gExport and gMail globals,
 * which the export must set before the dialog is built. Save As and Email both close the window
 * when they finish, while the explanation and help buttons leave it open. RegisterExportFileDialog
 * puts the dialog behind gShowExportFileDialog, so that exporting code can open it through that
 * function.
 */
#include "web/frmMapiMail.h"

#include "core/CDialog.h"
#include "core/ExportFile.h"
#include "core/Files.h"
#include "core/Help.h"
#include "core/WindowChain.h"
#include "platform/Ui.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The longest path, in characters, that FileLabelText keeps on one line.
constexpr int kLongPath = 60;

enum class ExportKind { None, Movement, Names, Results };

// The kind is recognised by phrases in the mail note, so rewording a note where it is written can
// change which buttons appear. The tests run in order and the first match wins; a note with none
// of the phrases gives None.
ExportKind exportKind(const QString& note) {
    if (note.contains(QLatin1String("movement definitions"))) {
        return ExportKind::Movement;
    }
    if (note.contains(QLatin1String("Names database"))) {
        return ExportKind::Names;
    }
    if (note.contains(QLatin1String("are results from"))) {
        return ExportKind::Results;
    }
    return ExportKind::None;
}

// Canonical paths have links and ".." resolved, so two spellings of one file compare equal. The
// path is empty for a file that does not exist, and the first test keeps two missing files from
// counting as the same.
bool isSameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

frmMapiMail::frmMapiMail(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      lblMessage(new QLabel(QStringLiteral("An export file has been created in:"), this)),
      lblFileName(new QLabel(this)),
      cmdSendLater(new QPushButton(QStringLiteral("Save As"), this)),
      cmdSend(new QPushButton(QStringLiteral("Email"), this)),
      cmdExportEBUScore(new QPushButton(this)),
      cmdExit(new QPushButton(QStringLiteral("Exit"), this)),
      picHelp(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmMapiMail"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    cmdSendLater->setObjectName(QStringLiteral("cmdSendLater"));
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdExportEBUScore->setObjectName(QStringLiteral("cmdExportEBUScore"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    picHelp->setObjectName(QStringLiteral("picHelp"));
    // The kind name is set in without spaces, so it has to bring its own: " Names " gives "Export
    // Names File".
    setWindowTitle(QStringLiteral("Export") + gExportKindName + QStringLiteral("File"));
    setStyleSheet(QStringLiteral("QDialog, QLabel { background-color: rgb(191, 255, 255); }"));

    QFont bold = lblMessage->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    lblMessage->setFont(bold);
    lblMessage->setAlignment(Qt::AlignCenter);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setBold(true);
    verdana.setPointSizeF(9.75);
    lblFileName->setFont(verdana);
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setStyleSheet(QStringLiteral("color: red;"));
    lblFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblFileName->setText(FileLabelText(gExportFilePath));

    const int iconSize = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    cmdExportEBUScore->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    cmdExportEBUScore->setIconSize(QSize(iconSize, iconSize));
    cmdExportEBUScore->setToolTip(QStringLiteral("How to move results into JS Scorer / EBU Score"));
    picHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // The help picture is drawn at twice the style's button icon size, for example 32 pixels where
    // the style gives 16.
    picHelp->setIconSize(QSize(2 * iconSize, 2 * iconSize));
    picHelp->setFlat(true);
    picHelp->setToolTip(QStringLiteral("Help"));

    auto* top = new QHBoxLayout;
    auto* labels = new QVBoxLayout;
    labels->addWidget(lblMessage);
    labels->addWidget(lblFileName);
    top->addLayout(labels, 1);
    top->addWidget(picHelp, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSendLater, cmdSend, cmdExportEBUScore, cmdExit}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
        buttons->addSpacing(10);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    setMinimumWidth(653);

    // Movement and names exports hold no results to move into a scoring program, so the
    // explanation button is hidden for them. Results and unrecognised notes keep it.
    const ExportKind kind = exportKind(gMailNoteText);
    cmdExportEBUScore->setVisible(kind != ExportKind::Movement && kind != ExportKind::Names);

    connect(cmdSendLater, &QPushButton::clicked, this, &frmMapiMail::cmdSendLater_Click);
    connect(cmdSend, &QPushButton::clicked, this, &frmMapiMail::cmdSend_Click);
    connect(cmdExportEBUScore, &QPushButton::clicked, this, &frmMapiMail::cmdExportEBUScore_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    // The size is settled only after the texts and the visible buttons are fixed, and centring
    // needs that final size.
    adjustSize();
    CentreForm(this);
}

QString frmMapiMail::FileLabelText(const QString& path) {
    if (path.size() <= kLongPath) {
        return path;
    }
    // Either kind of slash may come last, so the later one is the cut. In a path of 70 characters
    // with its last slash at 49, the first line takes 50 characters, slash included, and the
    // second the other 20. Without a slash both searches give -1 and the first line is empty.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1) + QStringLiteral("\r\n") + path.mid(cut + 1);
}

QString frmMapiMail::SaveExportFile(const QString& title, const QString& fileName,
                                    const QString& filter) {
    CDialog dialog;
    dialog.DialogTitle = title;
    dialog.Filename = fileName;
    // The filter argument is a bare extension, and the part before the bar is the text shown, the
    // part after it the pattern. For example ".csv" gives "*.csv|*.csv".
    dialog.setFilter(QStringLiteral("*") + filter + QStringLiteral("|*") + filter);
    dialog.ShowSave();
    // Cancelling gives an empty string, which cmdSendLater_Click takes as nothing to save.
    return dialog.Cancelled ? QString() : dialog.Filename;
}

void frmMapiMail::cmdSendLater_Click() {
    const QString target =
        SaveExportFile(QStringLiteral("Save Export File"), gExportFilePath, gExportFileExtension);
    // Stays true for a new file, so that only an existing one needs an answer. No is the default
    // button, so pressing Enter does not overwrite.
    bool overwrite = true;
    if (!target.isEmpty() && QFileInfo::exists(target)) {
        overwrite = MsgBox(QStringLiteral("File already exists, do you wish to overwrite it?"),
                           MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2) ==
                    MsgResult::Yes;
    }
    // Saving onto the export file itself has nothing to copy; copying would replace it by itself.
    if (!target.isEmpty() && overwrite && !isSameFile(gExportFilePath, target) &&
        !CopyFileTo(gExportFilePath, target, true)) {
        // The copy is the last condition tried, so this warning appears only when copying was
        // attempted and failed.
        MsgBox(QStringLiteral("Unable to save export file"), MsgStyle::Exclamation);
    }
    // The window closes after a cancelled or refused save as well as after a copy.
    reject();
}

void frmMapiMail::cmdSend_Click() {
    // SendExportMail takes no arguments, so the two spaces that replace a blank note have to be in
    // the global before the call.
    if (gMailNoteText.trimmed().isEmpty()) {
        gMailNoteText = QStringLiteral("  ");
    }
    SendExportMail();
    accept();
}

void frmMapiMail::cmdExportEBUScore_Click() {
    MsgBox(QStringLiteral(
        "Go to the Results page and click on 'Make - Bridgewebs Export File' menu.\r\n\r\n"
        "This will create a Bridgewebs export csv file which can then be imported \r\n\r\n"
        "to JS Scorer / EBU Score.\r\n\r\n"
        "The file is higher precision than ordinary Bridgewebs csv upload file."));
}

void RegisterExportFileDialog() {
    // A new dialog is built for each call, so its label, title and buttons follow the globals as
    // they stand at that moment.
    gShowExportFileDialog = [](QWidget* owner) {
        frmMapiMail dialog(owner);
        RunModal(dialog);
    };
}
