// The administration window: the club's recent events in one grid, picked by colouring their
// rows, and one of three jobs on them, chosen when the window is opened: pay-to-play files for
// the English body, masterpoint spreadsheets or award files for the other bodies, or the club
// handicap calculation.
#pragma once

#include <QDialog>

class ListGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmP2PAdmin : public QDialog {
    Q_OBJECT
public:
    enum class Mode { P2P, MasterPoints, Handicaps };
    frmP2PAdmin(QWidget* parent, Mode mode, int displayInterval);

    const Mode mode;
    const bool dbCalculateHandicaps;
    int diDisplayInterval;
    bool dbWorkingOffline = false;
    int gUnsentEventCount = 0;
    QString body;  // the club's national body code

    ListGrid* fgP2PEvents;
    QPushButton* cmdSpread;
    QPushButton* cmdMakeP2PFiles;
    QPushButton* cmdEBULogin;
    QPushButton* cmdExit;
    QPushButton* cmdCalculate;
    QGroupBox* fraHandparams;
    QLineEdit* txtMaxBestScores;
    QLineEdit* txtPercExcluded;
    QLineEdit* txtMinEvents;
    QLineEdit* txtScalingFactor;
    QLabel* lblScalingFactor;
    QLabel* lblClick;
    QLabel* lblP2PFee;
    QLineEdit* txtP2PFee;
    QToolButton* picHelp;

    // Fills the grid for the window's mode; false in the pay-to-play mode when the session list
    // could not be had (the rows are then listed offline).
    bool loadEvents();
    // The column widths of the mode over the grid's present width.
    void FInitialize();

    void cmdExit_Click();
    void cmdSpread_Click();
    void cmdMakeP2PFiles_Click();
    void cmdEBULogin_Click();
    void cmdCalculate_Click();
    // A click on a heading cell and on an event row (the window's mode decides what it does).
    void clickHeading(int col);
    void clickRow(int row);
    // The handicap mode's range selection from the grid's Row to its RowSel, when the mouse
    // was released over an event row.
    void MouseUpP2P();
    // The fee box left: a whole number of pence of at least 1 is stored as the club's unit cost.
    int ValidateP2PFee();
    // The selection notice at the grid's first focus.
    void fgP2PEvents_GotFocus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void connectHandlers();
    void setSelected(int row, bool selected);
    void clickP2PRow(int row);
    void clickMasterPointRow(int row);
    bool validateBoxes();
    void saveFeeIfEdited();

    bool m_noticeShown = false;
    bool m_feeEdited = false;
    bool m_hiding = false;
    bool m_busy = false;
};

// What the club window's two buttons open.
void ShowP2PAdmin(QWidget* owner);
void ShowCalculateHandicaps(QWidget* owner);
