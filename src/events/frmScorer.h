// The list of events: the club's events and multi-sections, newest first, from which an event
// is opened, a new one started or marked ones deleted.
#pragma once

#include "core/WindowChain.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class EventListRows;
class ListGrid;
class ListRest;
class QLabel;
class QPushButton;

// Windows reached from the list that other parts of the program provide.
struct ScorerHooks {
    std::function<void(QWidget* list)> showMultiSection;  // gCurrentSectionKey is set
};
ScorerHooks& GetScorerHooks();

void ClearCurrentKeys();

class frmScorer : public WorkForm {
    Q_OBJECT
public:
    explicit frmScorer(QWidget* parentForm);
    ~frmScorer() override;

    // The club's events into the list: the first screen at once, the rest after the window is
    // painted, while it waits for the scorer.
    void LoadEvents();
    // The rest of the list in now, for what needs every event in it.
    void ReadWholeList();
    // True once every event is in the list and no slice is still to come.
    bool WholeListRead() const;
    void DeleteEvents();
    void LoadEvent(const QString& kind);
    void OpenMarkedEvent();
    void NewEvent();
    // Marks the rows of the groups of the marked rows; returns the number of rows now marked.
    int MultiSpread(int& firstRow, int& lastRow);
    // Transfer files: the marked events written to one and mailed, and the events of one
    // chosen by the user brought in.
    void ExportEvents();
    void ImportEventFile();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitEvents();
    void FInitialize();
    // Deletes the marked events in one transaction; false (reported) when nothing was deleted.
    bool DeleteEventRows(int firstRow, int lastRow);
    // Deletes the row's event or multi-section from the database; false when that failed.
    bool DeleteEventRow(int row);
    // Takes a row whose node is gone out of the grid (the last row is blanked instead).
    void removeDeletedRow(int row);
    // Writes the marked events into a backup transfer file before they are deleted, then moves
    // the file to the trash; nothing is deleted when the backup cannot be written.
    void BackupAndDeleteEventRows(int firstRow, int lastRow);
    std::vector<qint64> markedEventKeys(int firstRow, int lastRow);
    QString transferFileOfRow(int row) const;
    QString markedRowsText(int count, int firstRow, const QString& gap) const;
    void markRow(int row);
    QString rowKind(int row) const;

    ListGrid* fgEvents = nullptr;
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
    std::unique_ptr<EventListRows> m_unread;  // the events still to come into the list
    ListRest* m_rest = nullptr;
};
