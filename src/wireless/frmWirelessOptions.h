// The event's "Wireless Options" window: the hand-record options of the Bridgemate and
// smartphone devices and the hand-record file they show or fill. Saved into the event and, while
// the event is in a session, into its section of the scorer files; the switches can also become
// the club's defaults. Without a saved event it shows and saves only the club's defaults.
#pragma once

#include "core/WindowChain.h"

#include <vector>

class QCheckBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QPushButton;

class frmWirelessOptions : public WorkForm {
    Q_OBJECT
public:
    // The event's date (ISO text) and its description as typed in the event window.
    frmWirelessOptions(QWidget* eventForm, const QString& eventDate, const QString& eventName);

    QString dstrEventDate;
    QString dstrEventName;

    void ShowSave(bool loadFile);
    bool CheckCmdLoadFileEnabled() const;

    QGroupBox* fraHandRecords = nullptr;
    QCheckBox* chkViewHandRecords = nullptr;
    QCheckBox* chkEnterHandRecords = nullptr;
    QCheckBox* chkPlayHands = nullptr;
    QCheckBox* chkValidateHands = nullptr;
    QPushButton* cmdLoadFile = nullptr;
    QLabel* lblLoadFileName = nullptr;
    QLabel* lblLoadFilePath = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdSaveAsDefault = nullptr;
    QPushButton* picHelp = nullptr;

    void cmdLoadFileClick();
    void cmdSaveClick();
    void cmdSaveAsDefaultClick();

protected:
    // Esc leaves as Cancel and Exit do, without saving.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void viewClick();
    void enterClick();
    void playClick();
    void validateClick();
    void clearFileLabels();
    void followLoadButton();
    // "column=value" of each changed switch, in the window's order.
    struct Switch {
        const char* deviceColumn;
        const char* eventColumn;
        QCheckBox* box;
        bool changed;
    };
    std::vector<Switch> changedSwitches() const;

    bool m_loaded = false;
    bool m_viewChanged = false;
    bool m_enterChanged = false;
    bool m_playChanged = false;
    bool m_validateChanged = false;
    bool m_fileChanged = false;
    bool m_loadFile = false;
};
