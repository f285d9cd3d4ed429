// The Add/Edit Name dialog: one player of the register with their member number, rank, club,
// post code, player number, handicap and guest mark. Update checks and stores the name (and,
// when an edited name changed, offers to carry it into every event's lists); Cancel stores
// nothing, except a guest mark the guest box stored at once.
#pragma once

#include "core/NameReaders.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Shared with the openers: 0 add, 1 edit; the key edited (0 none).
inline int gNameEditMode = 0;
inline qint64 gNameEditKey = 0;

class frmNameEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmNameEdit(QWidget* parent = nullptr);

    bool dbCancel = false;
    bool dbNamEditFormLoaded = false;
    QString dstrOldFirst;
    QString dstrOldSur;
    // The pairs window takes a name that already stands in the register as it is: a duplicate
    // then closes the dialog (nothing stored) instead of keeping it open.
    bool dbCloseOnDuplicate = false;

    QLineEdit* txtFirstname;
    QLineEdit* txtSurname;
    QLineEdit* txtNickname;
    QLineEdit* txtPlayerNo;
    QLineEdit* txtHandicap;
    QFrame* fraSearch;
    QLabel* lblEBUNumber;
    QLineEdit* txtEBUNumber;
    QPushButton* cmdGetEBUNo;
    QRadioButton* optFromEBU;
    QRadioButton* optFromFile;
    QLabel* lblPostCode;
    QLineEdit* txtPostCode;
    QLabel* lblClub;
    QLabel* lblClubName;
    QLabel* lblEBURank;
    QLabel* lblEBURankText;
    QComboBox* cboCBAIRanks;
    QLabel* lblEBURankCode;
    QCheckBox* chkGuest;
    QLabel* lblMemList;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
    QPushButton* picHelp;

    // Fills the dialog from the stored name; nothing for a key of 0 or below.
    void LoadNamesData(qint64 namesKey);
    // The Update button's work: checks, stores and hides the dialog; stays open on a refusal.
    void cmdOK_Click();

protected:
    void reject() override {}  // no close box: only Update or Cancel leaves

private:
    void chkGuest_Click();
    void UpdateMemList();
    QString m_union;
    QString m_loadedClubCode;
    QString m_loadedClubName;
};

// The Add Name dialog as the pairs window opens it: the three boxes pre-filled, captions given.
// False when cancelled; otherwise true with the names the dialog ended with.
bool ShowAddNameDialog(QWidget* parent, const QString& caption, const QString& okCaption,
                       QString& firstname, QString& surname, QString& nickname);
