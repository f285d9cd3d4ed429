// The results window: the ranking of the current event or multi-section as fixed-width text,
// calculated when the window is first shown, with the menus that lead to the event's outputs
// and the club's output preferences.
#pragma once

#include "core/WindowChain.h"

#include <QTimer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class frmResults : public WorkForm {
    Q_OBJECT
public:
    explicit frmResults(QWidget* parentForm);

    // The first activation: calculation, list, then the write-back once the list is shown.
    void FormActivate();
    // True once the first activation has shown its list or message and its write-back has run.
    bool IsSettled() const { return m_shown && !timWriteBack.isActive(); }
    void InitMenus();
    void ShowCommands();
    void UpdateNamMerge(bool merge, int value);

    QPlainTextEdit* txtRanking;
    QLabel* lblProgress;
    QPushButton* cmdExit;
    QPushButton* picHelp;
    QTimer timWirelessMonitor;
    QTimer timWriteBack;
    int idleCountdown = 0;

    QMenu* mnuPrint;
    QMenu* mnuPrefer;
    QMenu* mnuMake;
    QMenu* mnuUpload;
    QAction* mnuRankingList;
    QAction* mnuMPChart;
    QAction* mnuTravellers;
    QAction* mnuFrequencies;
    QAction* mnuFullName;
    QAction* mnuNickName;
    QAction* mnuHandDiagrams;
    QAction* mnuFullNameSc;
    QAction* mnuFirstnameSc;
    QAction* mnuAlways;
    QAction* mnuNever;
    QAction* mnuColourBlue;
    QAction* mnuColourGreen;
    QAction* mnuColourNavy;
    QAction* mnuPrintHands;
    QAction* mnuShowTravellers;
    QAction* mnuUsebio12;
    QAction* mnuP2PFile;
    QAction* mnuMakeWebpage;
    QAction* mnuBridgewebsExport;
    QAction* mnuDataFile;
    QAction* mnuNewWebUpload;
    QAction* mnuEcatsFiles;
    QAction* mnuBridgeWebs;

    // True while an upload waits on its service: the window's commands are off until it ends.
    bool IsUploading() const { return m_uploading; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void FormUnload() override;

private:
    void BuildControls();
    void BuildMenus();
    void FormLoad();
    void ShowResultsList(bool warning);
    void ExitClick();
    void WirelessTick();
    void MakeWebPage();
    // A choice among entries that share one tblClub column.
    void ChooseValue(const QString& column, int value, const std::vector<QAction*>& entries,
                     QAction* chosen, bool reshow);
    void ToggleFlag(QAction* entry, const QString& column, bool resetsCountdown);
    // Runs an upload, which keeps the event loop turning while it waits on the service; a second
    // start meanwhile is refused, and a close waits until the upload has ended.
    void RunUpload(const std::function<void()>& upload);

    bool m_activated = false;
    bool m_shown = false;
    bool m_uploading = false;
    bool m_closeAfterUpload = false;
};
