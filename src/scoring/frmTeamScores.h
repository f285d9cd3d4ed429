// The team match scores window: every match of a teams event with scorecards entered twice, once
// from each team's row, in IMPs or VPs, with the cross check of the two sides and the event's
// default boards per match. Each committed cell is written at once.
#pragma once

#include "core/WindowChain.h"
#include "platform/Grid.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmTeamScores : public WorkForm {
    Q_OBJECT
public:
    explicit frmTeamScores(QWidget* parentForm);
    ~frmTeamScores() override;

    // The number of teams: the grid holds one row and one column more, and the headings.
    int teams() const { return m_teams; }
    bool IsTeamScoreCellEditable(int row, int col) const;
    // Opens the cell editor on the current cell when it takes a score.
    void ShowTeamScoreEditor();
    void CrossCheck();
    // The default boards per match box: written when valid, emptied when not.
    void CheckDefaultBoards();
    // The Exit step: matches without boards take the default; missing scores are counted.
    void CheckBdsPerMatch();
    void ExitForm();

    Grid* fgTeamScores;
    QLabel* lblInstr;
    QGroupBox* fraVimps;
    QRadioButton* optIMPs;
    QRadioButton* optVPs;
    QLineEdit* txtBoardsPerMatch;
    QPushButton* cmdBdsPerMatch;
    QPushButton* cmdCrossCheck;
    QPushButton* cmdExit;
    QToolButton* picHelp;

private:
    void buildControls();
    void InitTeamsSc();
    void LoadTeamScGrid();
    void loadEntryUnit();
    void SetEntryUnit(bool vps, bool chosenByUser);
    void loadDefaultBoards();
    void showBdsPerMatch();
    bool gridKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    void CommitTeamScoreCell(int row, int col, QString& text);
    QString storedScoreText(int team1, int team2) const;
    void paintCell(int row, int col, const QColor& colour);

    int m_teams = 0;
    bool m_loading = true;
    bool m_checkingBoards = false;
};
