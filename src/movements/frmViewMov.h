// The "View Movement" window: the movement shown as travellers or as table cards.
#pragma once

#include "core/MovementReaders.h"

#include <QDialog>

class Grid;
class QPushButton;
class QRadioButton;

// The movement shown by the view window.
inline MovementArray gMovementArray;

class frmViewMov : public QDialog {
    Q_OBJECT
public:
    explicit frmViewMov(QWidget* owner);

    int diNoOfSets = 0;
    int diBoardsPerRound = 0;

    QRadioButton* optTravellers;
    QRadioButton* optTableCards;
    QPushButton* cmdSortBy;
    Grid* fgViewMov;

    // Sizes the grid to its columns and rows and the window to the grid; the window keeps its
    // designed width, and a grid wider than that shows whole groups and scrolls.
    void ArrangeViewMovWindow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdSortBy_Click();
};
