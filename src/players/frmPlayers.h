// The pairs and teams window: one grid with a row per player, typed or picked from the club's
// names register, saved when the window is left.
#pragma once

#include "core/WindowChain.h"
#include "players/PlayerGrid.h"

#include <QStringList>
#include <QTimer>
#include <array>

class Grid;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmPlayers : public WorkForm {
    Q_OBJECT
public:
    explicit frmPlayers(QWidget* parentForm);
    ~frmPlayers() override;

    // Presses Exit: saves, and closes unless the save is refused.
    void ExitForm();
    bool SavePlayers();

    // The names list: filled from the register, searched on every typed letter.
    void LoadNamesList();
    void SearchNamesList(const QString& text);

    const PlayersContext& context() const { return m_ctx; }

    bool dbMoveDef = false;
    int diVarWidth = 0;

    Grid* fgPlayers;
    QTreeWidget* lstNames;
    QGroupBox* fraPlayers;
    QRadioButton* optNick;
    QRadioButton* optSur;
    QPushButton* cmdExit;
    QPushButton* cmdAddName;
    QPushButton* cmdNGSExempt;
    QPushButton* cmdAddMpt;
    QPushButton* picHelp;
    QLabel* lblInstr;
    QLabel* lblNotInRegister;  // the names typed that the register does not hold
    QTimer timWirelessMonitor;
    int idleCountDown = 300;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void resetIdle() { idleCountDown = 300; }
    int gridTwips() const;

    void gridClick();
    bool gridKey(QKeyEvent* event);
    bool editorKey(QKeyEvent* event);
    void editorChanged();
    void commitCell(int row, int col, QString& text);
    void cellEdited(int row, int col);
    void commitEditor();
    void reopenEditor();

    void ShowNamesList();
    int namesListChrome() const;
    int namesListWidth() const;
    int namesListHeight(int designed) const;
    void fitNamesColumns(int listWidth);
    bool namesListShown() const;
    void takeNameFromList(int row, QString& text);
    void optionClicked(bool nickname);
    void cmdExitClick();
    void cmdAddNameClick();
    void cmdNGSExemptClick();
    void cmdAddMptClick();
    void monitorTick();
    void setExemptColour(bool exempt);
    void showNamesNotInRegister();

    PlayersContext m_ctx;
    QStringList m_lines;  // the names list's lines, for the search
    std::array<int, 3> m_namesColumnWidths{};  // the widths of the list's columns' contents
    bool m_saving = false;
};

// Opens the window over the event window (or the multi-section window).
void ShowPlayersWindow(QWidget* parentForm);
