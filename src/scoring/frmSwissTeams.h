// The Swiss teams match window: one match at a time, the scorer types each team's opponent and
// VPs; the match is saved when another is shown and when the window is left.
#pragma once

#include "core/WindowChain.h"
#include "platform/Grid.h"
#include "scoring/SwissEntry.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

class frmSwissTeams : public WorkForm {
    Q_OBJECT
public:
    explicit frmSwissTeams(QWidget* parentForm);
    ~frmSwissTeams() override;

    // Checks and writes the match shown; false when the scorer chose to correct or it failed.
    bool SaveSwissTeams(int match);
    // Saves the match shown and shows the given one; false when the save was refused.
    bool GetNext(int match);
    void ShowNextSwissMatch();
    void ShowPreviousSwissMatch();
    void ExitForm();

    Grid* fgSwissTeams;
    QSpinBox* udSwiss;
    QLabel* lblMatch;
    QLabel* lblMatchNo;
    QPushButton* cmdExit;
    QToolButton* picHelp;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setSpinner(int match);
    void spinnerMoved(int value);
    bool gridKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    void gridClick();
    void MoveSwissRowDown();
    void CheckSwissWinsDrawsAfterMove();

    SwissContext m_ctx;
    bool m_stepping = false;
};
