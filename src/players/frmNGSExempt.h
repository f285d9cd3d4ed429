// The grading-scheme exemption dialog: the event's named players, at most two of them ticked.
#pragma once

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class frmNGSExempt : public QDialog {
    Q_OBJECT
public:
    explicit frmNGSExempt(QWidget* parent);

    void addPlayer(const QString& fullName, bool exempt);
    std::vector<bool> ticks() const;

    QListWidget* lstNGSexempt;
    QPushButton* cmdExit;

private:
    void cmdExitClick();
};
