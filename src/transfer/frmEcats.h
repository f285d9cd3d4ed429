// The simultaneous-pairs club details window: keeps the club details the organiser's files
// carry, each box stored as it is left, and makes and mails the four files.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmEcats : public QDialog {
    Q_OBJECT
public:
    explicit frmEcats(QWidget* parent = nullptr);
    ~frmEcats() override;

    QLineEdit* txtSession;
    QLineEdit* txtClubName;
    QLineEdit* txtEcatsCountry;
    QLineEdit* txtContactName;
    QLineEdit* txtPhone;
    QLineEdit* txtEmail;
    QLabel* lblNotice;
    QPushButton* picHelp;
    QPushButton* cmdEcats;
    QPushButton* cmdExit;

    // Stores the box that was left when it changed; the club name only when it is valid.
    void LostFocus(QLineEdit* box);
    bool IsClubNameValid();
    bool IsClubValid();
    void cmdEcats_Click();

private:
    void TrimAll();
    void MakeEcatsFiles();
    void storeBox(QLineEdit* box);
    void applyCountryDefault();

    bool m_changed = false;
};

// The results window's "Ecats Files": the window, modal over owner.
void ShowEcats(QWidget* owner);
