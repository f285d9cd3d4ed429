// The "Import/Copy Event" window: the events of a transfer file beside the club's own, from
// which the marked ones are copied into the score database. The file is open on the work slot,
// read-only, for the window's whole life.
#pragma once

#include <QDialog>

class Grid;
class QLabel;
class QPushButton;

class frmImport : public QDialog {
    Q_OBJECT
public:
    explicit frmImport(QWidget* owner);

    void ImportEvent();
    void LoadEvents();     // the club's events in the score database, right
    void LoadImpEvents();  // the file's events, left

    Grid* fgImpEvents = nullptr;
    Grid* fgEvents = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblFrom1 = nullptr;
    QLabel* lblTo = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void InitEvents(Grid& grid);
    void ImportSelEvents(int firstRow, int lastRow);
    void RemoveFocus(Grid& grid);
    void markCurrentRow();

    bool m_exit = false;
    bool m_firstClick = false;
};
