// The "Export File" dialog: says where an export file was made and lets the scorer copy it
// elsewhere (Save As), mail it (Email) or close (Exit). For exported events and handicaps it also
// explains how results move into the national scoring programs.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmMapiMail : public QDialog {
    Q_OBJECT
public:
    explicit frmMapiMail(QWidget* parent = nullptr);

    // The Save As dialog over this window; the chosen path, empty when cancelled.
    QString SaveExportFile(const QString& title, const QString& fileName, const QString& filter);

    QLabel* lblMessage;
    QLabel* lblFileName;
    QPushButton* cmdSendLater;
    QPushButton* cmdSend;
    QPushButton* cmdExportEBUScore;
    QPushButton* cmdExit;
    QPushButton* picHelp;

    // The file label's text: the path, or its folder and file name on two lines when long.
    static QString FileLabelText(const QString& path);

private:
    void cmdSendLater_Click();
    void cmdSend_Click();
    void cmdExportEBUScore_Click();
};

// Registers the dialog as the one every export opens.
void RegisterExportFileDialog();
