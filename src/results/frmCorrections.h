// The correction log of the current event: each change to a stored result since its session was
// finished, with when, which line, the result before and after and where the change came from,
// newest last; the scorer reads it here and prints it.
#pragma once

#include "core/ResultCorrections.h"
#include "core/WindowChain.h"

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

class frmCorrections : public WorkForm {
    Q_OBJECT
public:
    explicit frmCorrections(QWidget* parentForm);

    QLabel* lblSummary;
    QTableWidget* fgLog;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QPushButton* picHelp;

private:
    void buildControls();
    void fillLog();

    std::vector<CorrectionEntry> m_entries;
};
