// The boards per match dialog: each match of a teams event with scorecards given its own number
// of boards, by which its IMPs become victory points. Every change is written at once.
#pragma once

#include "platform/Grid.h"

#include <QDialog>

class QLabel;
class QPushButton;

class frmBdsPerMatch : public QDialog {
    Q_OBJECT
public:
    explicit frmBdsPerMatch(QWidget* owner);

    int teams() const { return m_teams; }
    bool IsBpmCellEditable(int row, int col) const;
    void ShowBpmCellEditor();

    Grid* fgBdsPerMatch;
    QLabel* lblInstr;
    QPushButton* cmdExit;

private:
    void LoadBpmGrid(const QString& defaultBoards);
    bool editorKey(QKeyEvent* event);
    void BpmTextToGrid(int row, int col, QString& text);
    void exitClicked();

    int m_teams = 0;
};
