// The window that imports from a transfer file: the file's items in a list on the left beside
// the current database's own on the right, from which the marked ones are copied across. The
// event and movement imports differ only in what their lists hold; the file is open on the work
// slot, read-only, for the window's whole life.
#pragma once

#include "platform/AppError.h"

#include <QDialog>
#include <QString>
#include <vector>

class Grid;
class QLabel;
class QPushButton;

class TransferImportWindow : public QDialog {
    Q_OBJECT
public:
    // What tells one import window from the other.
    struct Design {
        QString objectName;
        QString title;
        QString fileGridName;  // the left list: the file's items
        QString ownGridName;   // the right list: the current database's
        QString rightToolTip;
        int markCol = 0;    // hidden: its colour says whether a row of the file is marked
        QString itemsName;  // "events", "movements", for the messages
    };

    QLabel* lblFrom = nullptr;
    QLabel* lblFrom1 = nullptr;
    QLabel* lblTo = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* picHelp = nullptr;

protected:
    TransferImportWindow(QWidget* owner, const Design& design);

    // The window's Import handler, run by the arrow button, Enter, the Right arrow and Space.
    virtual void importRequested() = 0;
    // How the import question names the file's row.
    virtual QString rowName(int row) const = 0;
    // Copies the file's items of these keys into the current database.
    virtual bool importKeys(const std::vector<qint64>& keys, AppError* error) = 0;
    // Fills the right list again after an import.
    virtual void reloadOwnList() = 0;

    // Asks about the marked rows of the file's list and imports them when the user agrees.
    void importMarked();
    void RemoveFocus(Grid& grid);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    Grid* m_fileGrid = nullptr;
    Grid* m_ownGrid = nullptr;

private:
    void importSelected(int firstRow, int lastRow);
    void markCurrentRow();

    Design m_design;
    bool m_exit = false;
    bool m_firstClick = false;
};
