// The names window: the club's register in a grid, from which names are added, edited, deleted
// and sorted, and the register's files and exchanges are reached.
#pragma once

#include "core/WindowChain.h"

#include <QWidget>
#include <memory>

class ListGrid;
class RegisterRows;
class ListRest;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

class frmNames : public WorkForm {
    Q_OBJECT
public:
    explicit frmNames(QWidget* parentForm);
    ~frmNames() override;

    ListGrid* fgNames = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnuWeb = nullptr;
    QAction* mnuUpload = nullptr;
    QAction* mnuDownload = nullptr;
    QAction* mnuExportNames = nullptr;
    QAction* mnuImportNames = nullptr;
    QAction* mnuExportHandicaps = nullptr;
    QAction* mnuImportHandicaps = nullptr;
    QAction* mnuImportFromNGS = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuMakeSpreadsheet = nullptr;
    QLabel* lblSort = nullptr;
    QLabel* lblOpen = nullptr;
    QPushButton* cmdEBUCheck = nullptr;
    QPushButton* cmdMemberList = nullptr;
    QPushButton* cmdEBULogin = nullptr;
    QPushButton* cmdAddName = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;

    // The register into the list: its first rows at once, the rest a slice at a time while
    // the window waits for the scorer.
    void LoadNamesGrid();
    // The rest of the register into the list now, for what needs every name in it.
    void ReadWholeList();
    // True once the whole register is in the list and no slice is still to come.
    bool WholeListRead() const;
    // Sorts the data rows ascending by the column and then each column to its right; the
    // player number column by number, the others as text with case counting.
    void SortNamesGrid(int col);
    // Asks "Sort by ...?" for a click on a header cell, and sorts on Yes.
    void HeaderClicked(int col);
    void AddEditName(bool edit);
    void DeleteSelectedName(int row, int rowSel);
    bool IsNameGridRowEmpty(int row) const;
    void LoadNames(const QString& path);
    void DisableNamesControls();
    void EnableNamesControls();
    // The tooltip of a cell of the grid (header cells name their sort).
    static QString CellToolTip(int row, int col);

    // The menu commands.
    void ExportNames();
    void ImportNamesCommand();
    void ExportHandicaps();
    void ImportHandicapsCommand();
    void MakeSpreadsheet();
    void UploadNames();
    void DownloadNames();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitNamesGrid();
    void ArrangeNamesWindow();
    bool DeleteNameRow(int row);
    void refreshWebMenu();
    bool m_cbai = false;
    std::unique_ptr<RegisterRows> m_unread;  // the register still to come into the list
    ListRest* m_rest = nullptr;
};
