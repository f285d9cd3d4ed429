// The "Rover Progression" window: the rover's table (and, with one winner, direction) in each
// round from round 2. Its grid is the working copy of the path while the movement is not yet
// defined; Exit only hides it.
#pragma once

#include "movements/EventMovementWriter.h"

#include <QDialog>
#include <QPointer>

class Grid;
class QPushButton;

struct RoverGridSetup {
    qint64 eventKey = 0;
    int rounds = 0;
    int tables = 0;
    QString winners;
    QString arrowSwitch;
    bool northSouthChosen = true;
    bool mitchell = true;   // a library movement gets no default path
    bool skip = true;
    bool defined = false;   // a defined movement's path is read-only
    MovementArray movement; // the Mitchell as generated, before the rover joins it
};

class frmRover : public QDialog {
    Q_OBJECT
public:
    // Loading colours the owner's Rover Path button red; unloading gives it back its colour.
    frmRover(QWidget* owner, QPushButton* roverButton, const RoverGridSetup& setup);
    ~frmRover() override;

    // The path as it stands in the grid, rows with a table only.
    std::vector<RoverRecord> PathRecords() const;

    Grid* fgRover;
    QPushButton* cmdExit;
    QPushButton* picHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadRoverGrid();
    void InitRoverGrid();

    QPointer<QPushButton> m_roverButton;  // the owner may be closing
    QString m_buttonStyle;
    RoverGridSetup m_setup;
};
