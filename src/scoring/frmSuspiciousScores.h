// The list of an event's suspicious traveller lines, shown before the results go out: each line
// with its board, pairs and why. The scorer opens a line's traveller to put it right, or goes on;
// the list itself changes nothing.
#pragma once

#include "core/WindowChain.h"
#include "scoring/SuspiciousScores.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The suspicious lines of the current event, with the club's hand record where one is kept.
std::vector<SuspiciousLine> FindEventSuspiciousLines(qint64 eventKey);

class frmSuspiciousScores : public WorkForm {
    Q_OBJECT
public:
    explicit frmSuspiciousScores(QWidget* parentForm);

    // Opens the traveller of the chosen line's board at that line.
    void OpenChosenLine();

    QLabel* lblFound;
    QTableWidget* fgSuspicious;
    QPushButton* cmdOpen;
    QPushButton* cmdGoOn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillList();

    std::vector<SuspiciousLine> m_lines;
};
