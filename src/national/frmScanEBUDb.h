// The findings of the register check, one list row each, applied one at a time by a
// double-click: a proposed member number, a name as the member list has it (carried into the
// pairs and teams lists too), or a non-member mark.
#pragma once

#include "national/MemberScan.h"

#include <QDialog>

class ListGrid;
class QHelpEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class frmScanEBUDb : public QDialog {
    Q_OBJECT
public:
    explicit frmScanEBUDb(QWidget* parent = nullptr);

    ListGrid* fgScanEBU;
    QWidget* fraMatchSelect;
    QRadioButton* optMatchFSur;
    QRadioButton* optMatchSur;
    QLabel* lblListOfMism;
    QLabel* lblRedApply;
    QLabel* lblClickRight;
    QPushButton* cmdExit;
    QPushButton* picHelp;

    // Scans gScanNames against the member list for gSelectedCounties in the chosen mode and
    // lists the findings; true when there is any.
    bool ScanNamesAgainstMembers();
    // Applies the finding under the current cell, when it is one.
    void fgScanEBU_DblClick();
    // Renames the register row (refused for a name the register already holds) and the players
    // of the club's pairs and teams lists, all or nothing; true when renamed.
    bool UpdateName(const QString& oldFirst, const QString& oldSur, const QString& first,
                    const QString& sur, qint64 namesKey);
    // Removes every list row of the register row.
    void RemoveSameNames(qint64 namesKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitScanGrid();
    void AddScanRow(int row, const ScanFinding& finding);
    void showHeadingTip(QHelpEvent* help);
    void hideWindow();
    bool m_hiding = false;
};
