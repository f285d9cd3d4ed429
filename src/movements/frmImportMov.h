// The "Import Copy Movement" window: the movements of a transfer file beside the library's own,
// from which the marked ones are copied into the library as club movements.
#pragma once

#include "core/TransferImportWindow.h"

class frmImportMov : public TransferImportWindow {
    Q_OBJECT
public:
    // teams: the library window shows teams movements, so those are the ones offered.
    frmImportMov(QWidget* owner, bool teams);

    void ImportMovement();
    void LoadPredMove();     // the library's movements, right
    void LoadImpPredMove();  // the file's movements, left

    Grid* fgImpPredMov = nullptr;
    Grid* fgPredMov = nullptr;

protected:
    void importRequested() override { ImportMovement(); }
    QString rowName(int row) const override;
    bool importKeys(const std::vector<qint64>& keys, AppError* error) override;
    void reloadOwnList() override { LoadPredMove(); }

private:
    void InitPredMove(Grid& grid);
    void fill(Grid& grid, int slot);

    bool m_teams = false;
};
