// The "Movement Description" window: a library movement's full description, printed, and saved
// back when it is one of the club's own movements open in the movement editor.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmMovDescr : public QDialog {
    Q_OBJECT
public:
    explicit frmMovDescr(QWidget* owner);

    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPlainTextEdit* txtFullDescr;

    // Puts the text in without counting it as an edit.
    void SetDescription(const QString& text);
    void cmdSave_Click();
    void cmdPrint_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_activated = false;
};

// The movement window's View Description: read-only, modal over owner.
void ShowMovementDescription(const QString& fullDescription, QWidget* owner);
