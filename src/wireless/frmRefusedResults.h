// The list of a section's results that the tables sent and the reading refused: where each was
// played, what it said and why it was not stored, for the scorer to put right by hand.
#pragma once

#include "wireless/WlRefusals.h"

#include <QDialog>

class Grid;
class QPushButton;

class frmRefusedResults : public QDialog {
    Q_OBJECT
public:
    frmRefusedResults(QWidget* owner, const QString& section,
                      const std::vector<WlRefusal>& refusals);

    Grid* fgRefused = nullptr;
    QPushButton* cmdClose = nullptr;
};
