// The "Handicaps" window: switches handicaps on or off for the current event and chooses the
// handicap file whose handicaps the results apply. Nothing is stored until Save.
#pragma once

#include "core/WindowChain.h"

class QCheckBox;
class QLabel;
class QPushButton;

class frmHandicaps : public WorkForm {
    Q_OBJECT
public:
    explicit frmHandicaps(QWidget* eventForm);

    void LoadFile();
    void Save();

    QCheckBox* chkUseHandicaps = nullptr;
    QPushButton* cmdLoadFile = nullptr;
    QLabel* lblLoadFileName = nullptr;
    QLabel* lblLoadFilePath = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;

private:
    void ShowSave();
    void useClicked();

    bool m_loaded = false;
    bool m_useChanged = false;
    bool m_fileChanged = false;
};
