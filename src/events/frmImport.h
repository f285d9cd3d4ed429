// The "Import/Copy Event" window: the events of a transfer file beside the club's own, from
// which the marked ones are copied into the score database.
#pragma once

#include "core/TransferImportWindow.h"

class frmImport : public TransferImportWindow {
    Q_OBJECT
public:
    explicit frmImport(QWidget* owner);

    void ImportEvent();
    void LoadEvents();     // the club's events in the score database, right
    void LoadImpEvents();  // the file's events, left

    Grid* fgImpEvents = nullptr;
    Grid* fgEvents = nullptr;

protected:
    void importRequested() override { ImportEvent(); }
    QString rowName(int row) const override;
    bool importKeys(const std::vector<qint64>& keys, AppError* error) override;
    void reloadOwnList() override { LoadEvents(); }

private:
    void InitEvents(Grid& grid);
};
