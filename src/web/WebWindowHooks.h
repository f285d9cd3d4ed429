// What the web pages' engine asks of the windows above it: a file chosen in the Open dialog, and
// deals solved while the progress window shows. Filled by the web pages' registration.
#pragma once

#include "analysis/DealSolver.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct WebWindowHooks {
    // The Open dialog: the chosen path, empty when cancelled.
    std::function<QString(const QString& title, const QString& startPath, const QString& filter)>
        selectOpenFile;
    // The event's hand-record file chosen in the club's hands folder; empty when cancelled.
    std::function<QString()> askHandRecordsFile;
    // Each deal's outcome in the order asked; labels name the deals in the progress window.
    std::function<std::vector<SolveOutcome>(const std::vector<SolveRequest>& requests,
                                            const QStringList& labels)>
        solveDeals;
};
WebWindowHooks& GetWebWindowHooks();
