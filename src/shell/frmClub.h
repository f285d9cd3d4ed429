// The club administration window. Without a current club it asks only for the name and saves a
// new club; with one, every control writes its own column of the club at once.
#pragma once

#include "core/WindowChain.h"

// The members below are pointers, so forward declarations are enough here; code that uses a
// control must include its Qt header itself.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmClub : public WorkForm {
    Q_OBJECT
public:
    explicit frmClub(QWidget* parentForm);

    // The control pointers have no initial value here, so reading one before it is assigned is
    // undefined.
    QLineEdit* txtClubName;
    QGroupBox* fraClubDetails;
    QComboBox* cboCountry;
    QLabel* lblCounty;
    QComboBox* cboClubCounty;
    QLineEdit* txtClubEBUNo;
    QPushButton* cmdGetClubNo;
    QLabel* lblCBAIClubFactor;
    QLineEdit* txtCBAIClubFactor;
    QLineEdit* txtContactName;
    QLineEdit* txtPhoneNo;
    QLineEdit* txtEmail;
    QGroupBox* fraBridgewebs;
    QLineEdit* txtWebsite;
    QLineEdit* txtPassword;
    QGroupBox* fraWirelessScoring;
    QRadioButton* optManual;
    QRadioButton* optWireless;
    QWidget* fraEnableWireless;
    QCheckBox* chkSmartPhones;
    QCheckBox* chkBridgeMates;
    QCheckBox* chkBridgePads;
    QPushButton* cmdWirelessOptions;
    QPushButton* cmdInsert;
    QPushButton* cmdP2PAdmin;
    QPushButton* cmdCalcHandicaps;
    QPushButton* cmdOutsideServices;
    QToolButton* picHelp;
    QPushButton* cmdExit;

    void ThingsVisible();
    void ThingsInvisible();

protected:
    // Qt calls this for objects on which the window is installed as event filter; returning true
    // keeps the event from the watched object, false lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void formLoad();
    void loadClub();
    void fillCountyList();
    // Takes the box it acts on, so one handler can serve several line edits.
    void textLostFocus(QLineEdit* box);
    void countryClick();
    void countyClick(int position);
    void factorChange();
    void optWirelessClick();
    void optManualClick();
    // The column must be the one that belongs to the check box passed with it.
    void familyClick(QCheckBox* box, const QString& column);
    void cmdInsertClick();
    void cmdExitClick();
    void cmdGetClubNoClick();
    bool deleteCurrentClub();
    void makeCurrentAfterDelete(const QString& deletedFolder);
    void TrimAll();
    bool IsClubNameValid();
    QString ValidateClubId();

    // Both flags start false before the constructor body runs.
    bool m_changed = false;
    bool m_loaded = false;
};
