// The outside-services window, opened from the club window: every address, account, certificate
// file and time-out the program uses to reach services outside the club, with a Test button
// beside each address. The values, their checks and the trials live in OutsideServices and
// ServiceTrial; this window only shows them.
#pragma once

#include "shell/OutsideServices.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmOutsideServices : public QDialog {
    Q_OBJECT
public:
    explicit frmOutsideServices(QWidget* parent = nullptr);

    QTabWidget* tabPages;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    // While a Test waits: what is being tried, and the button that ends the trial at once.
    QLabel* lblTesting;
    QPushButton* cmdCancelTest;

    // The control of a field ("txtCaFile", say): a line edit or, for a flag, a check box.
    QLineEdit* box(const QString& fieldName) const { return m_boxes.value(fieldName); }
    QCheckBox* flag(const QString& fieldName) const { return m_flags.value(fieldName); }
    // The Test button beside an address; null for a field without one.
    QPushButton* testButton(const QString& fieldName) const { return m_tests.value(fieldName); }

    ServiceValues typedValues() const;
    void cmdTestClick(const ServiceField& field);
    void cmdSaveClick();

protected:
    void reject() override;  // while a trial waits: ends the trial, whose result is then told

private:
    QWidget* pageFor(const QString& title);
    void addField(const ServiceField& field, bool clubCurrent);
    void showValues(const ServiceValues& values);
    void showField(const QString& fieldName);

    QMap<QString, QLineEdit*> m_boxes;
    QMap<QString, QCheckBox*> m_flags;
    QMap<QString, QPushButton*> m_tests;
    void showTrying(const QString& text);

    bool m_trying = false;
    bool m_trialCancelled = false;
};

// Opens the window over the owner and waits until it is closed.
void ShowOutsideServices(QWidget* owner);
