// The "Multi-Section Event" window: renames a multi-section, adds free pairs events to it as
// sections with their letters or removes them, and leads to the pairs and the results of all
// its sections together. Every change is stored the moment it is made.
#pragma once

#include "core/WindowChain.h"

class Grid;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMultiSect : public WorkForm {
    Q_OBJECT
public:
    // Opens on the multi-section gCurrentSectionKey; the list is refilled when it is left.
    explicit frmMultiSect(QWidget* eventList);

    void AddEvent();
    void RemEvent();
    void SetSmallGrid();  // editing: the free events beside the members
    void SetWideGrid();   // normal: the members with Players and Score/Display
    void Players();
    void ScoreAndDisplay();
    void Exit();
    // The section letter of a row of fgSections, asked until a free letter from A to Z is given.
    QString AllocateSectionLetter(int row);

    QLineEdit* txtMultiSectName = nullptr;
    QLabel* lblMultiSectName = nullptr;
    QLabel* lblFreeEvents = nullptr;
    QLabel* lblCompSections = nullptr;
    Grid* fgFreeEvents = nullptr;
    Grid* fgSections = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdAddClose = nullptr;
    QPushButton* cmdPlayers = nullptr;
    QPushButton* cmdScoreAndDisplay = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitSections(Grid& grid, bool freeEvents);
    void LoadFreeEvents();
    void LoadSections();
    void MoveEvent(Grid& from, Grid& to);
    void DeleteMulti(Grid& grid);
    bool NoEvents(const Grid& grid) const;
    void UpdateEventRow(int row);
    void setWlSectionKey(qint64 eventKey, qint64 sectionKey);
    QString GetSectionDate();
    bool IsSectNameValid();
    void RemoveFocus(Grid& grid);
    bool wholeRowChosen(const Grid& grid) const;

    qint64 m_sectionKey = 0;
    bool m_nameChanged = false;
    bool m_listChanged = false;
};
