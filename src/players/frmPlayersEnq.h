// The number of tables dialog: asked before the pairs and teams window when a pairs event has no
// pairs or a teams event no teams yet. It writes the event's size and, for a results-only event,
// creates its blank pairs or teams.
#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmPlayersEnq : public QDialog {
    Q_OBJECT
public:
    explicit frmPlayersEnq(QWidget* parent);

    bool dbCancel = false;

    // Checks the pair counts against the tables; warns and returns false when they do not fit.
    bool IsNoPairsValid(const QString& winners, int tables, int& nsPairs, int& pairs, int& missingPair,
                        QString& missingDirection);

    QLabel* lblNoOfTables;
    QLineEdit* txtNoOfTables;
    QLabel* lblWinners;
    QComboBox* cboWinners;
    QGroupBox* fraResultsOnly;
    QLabel* lblNoPairs;
    QLineEdit* txtNoPairs;
    QLabel* lblNoNSPairs;
    QLineEdit* txtNoNSPairs;
    QGroupBox* fraScores;
    QRadioButton* optNone;
    QRadioButton* optPercent;
    QRadioButton* optIMPs;
    QRadioButton* optVPs;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void formLoad();
    bool validateTables(bool onOk, int& tables);
    void winnersChosen();
    void cmdOKClick();
    void cmdCancelClick();
    void okPairs(int tables);
    void okTeams(int tables);

    qint64 m_eventKey = 0;
    bool m_pairs = true;
    bool m_resultsOnly = false;
    QString m_kind;
};

// The event window's question before its Players window; true unless cancelled.
bool RunPlayersEnquiry(QWidget* eventForm);
