// The main window: the club's front picture, five buttons and four menus. Its start-up timer
// opens the databases, sets up the current club and does the monthly housekeeping.
#pragma once

#include <QMainWindow>

class BackgroundCompaction;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

class frmVelloscribe : public QMainWindow {
    Q_OBJECT
public:
    explicit frmVelloscribe(QWidget* parent = nullptr);
    ~frmVelloscribe() override;

    // The one main window, for the code that changes its caption, menus and picture.
    static frmVelloscribe* instance();

    void InitMainForm();
    void EnableMainMenus();
    void DisableMainMenus();
    void LayoutMainWindow();
    void ShowFrontPicture();
    // Caption, folder, picture and national lists for the club that has just become current.
    void SetClubCaption(const QString& clubName);
    // The Club menu's password item: "Clear EBU password", "Reset NZB password" or hidden.
    void SetPasswordMenu();

    // The start-up timer's work, after the window is on screen.
    void timCheckTimer();

    QTimer* timCheck;
    QLabel* picPretty;
    QToolButton* cmdScorer;
    QToolButton* cmdPreDefMovement;
    QToolButton* cmdNames;
    QToolButton* cmdClubAdmin;
    QToolButton* cmdExit;
    QMenu* mnuGeneral;
    QMenu* mnuClub;
    QMenu* mnuUpgradeSoftware;
    QMenu* mnuHands;
    QMenu* mnuHelp;
    QAction* mnuBackDbase;
    QAction* mnuRestDBase;
    QAction* mnuCompDbase;
    QAction* mnuChangeClub;
    QAction* mnuNewClub;
    QAction* mnuChangeClubFolder;
    QAction* mnuClearEBUPwd;
    QAction* mnuReleaseNotes;
    QAction* mnuUpgrade;
    QAction* mnuNimbalinkEnhancements;
    QAction* mnuUpgradeNimbalink;
    QAction* mnuDealBoards;
    QAction* mnuExportHands;
    QAction* mnuHelpContents;
    QAction* mnuHelpIndex;
    QAction* mnuHelpAbout;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    void buildMenus();
    void openWorkWindow(QWidget* child);
    void monthlyHousekeeping();
    void startMonthlyCompaction();
    // True when the databases may be closed under the user: no other window and no dialog open.
    bool holdsNoOtherWindow() const;
    bool smartphoneComponentMissing();
    void formLoad();

    bool m_shownOnce = false;
    BackgroundCompaction* m_compaction = nullptr;
};
