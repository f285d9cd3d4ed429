// The list of events: the club's events and multi-sections, newest first, from which an event
// is opened, a new one started or marked ones deleted.
#pragma once

#include "core/WindowChain.h"

#include <QWidget>
#include <functional>
#include <vector>

class Grid;
class QLabel;
class QPushButton;

// Windows reached from the list that other parts of the program provide.
struct ScorerHooks {
    std::function<void(QWidget* list)> showMultiSection;  // gCurrentSectionKey is set
    std::function<void(QWidget* list)> importEvents;      // then the list is reloaded
    std::function<void(QWidget* list)> exportEvents;
};
ScorerHooks& GetScorerHooks();

void ClearCurrentKeys();

class frmScorer : public WorkForm {
    Q_OBJECT
public:
    explicit frmScorer(QWidget* parentForm);

    void LoadEvents();
    void DeleteEvents();
    void LoadEvent(const QString& kind);
    void OpenMarkedEvent();
    void NewEvent();
    // Marks the rows of the groups of the marked rows; returns the number of rows now marked.
    int MultiSpread(int& firstRow, int& lastRow);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitEvents();
    void FInitialize();
    void DeleteEventRows(int firstRow, int lastRow);
    void DeleteEventRow(int row);
    void markRow(int row);
    QString rowKind(int row) const;

    Grid* fgEvents = nullptr;
    QPushButton* cmdNewEvent = nullptr;
    QPushButton* cmdOpenEvent = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;
    QLabel* lblDblclick = nullptr;
    QLabel* lblDelete = nullptr;
    // The multi-section each data row belongs to (index = row - 1); 0 for rows of no group.
    std::vector<qint64> m_rowGroups;
};
