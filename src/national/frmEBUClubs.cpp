/*
 * Shows a sorted list of clubs and, after a Yes, stores the chosen row's code as Club_union_id of
 * the current club. GetClubNo drives it: construct, fill with LoadNBOClubs, run modally, then read
 * dbCancel. clubRows brings two kinds of source record into one row shape, so the code that fills
 * the grid does not depend on the body. Grid row 0 holds the headings, which puts club i of the
 * sorted rows in grid row i + 1.
 */
#include "national/frmEBUClubs.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ListGridHelpers.h"
#include "core/WindowChain.h"
#include "national/GridShares.h"
#include "national/MemberData.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {
// Widths of name, area and code as fractions of the whole; they add up to 1 and need one entry per
// grid column.
const std::vector<double> kShares = {0.4, 0.4, 0.2};

struct ClubRow {
    QString name;
    QString area;
    QString code;
    // Ties references, not copies, so a key must not outlive its row. Comparing keys orders by
    // name, then area, then code.
    auto key() const { return std::tie(name, area, code); }
};

std::vector<ClubRow> clubRows() {
    std::vector<ClubRow> rows;
    const MemberDataHooks& hooks = GetMemberDataHooks();
    // EBU clubs bring their town into the area column, those of other bodies their area name. A
    // hook that is not set leaves the list empty.
    if (GetClubUnion(gCurrentClubKey) == QLatin1String("EBU")) {
        if (hooks.ebuClubs) {
            for (const ClubRecord& club : hooks.ebuClubs()) {
                rows.push_back({club.Club_name, club.Club_town, club.Club_union_id});
            }
        }
    } else if (hooks.unionClubs) {
        for (const UnionClubEntry& club : hooks.unionClubs()) {
            rows.push_back({club.name, club.areaName, club.code});
        }
    }
    // Case-sensitive, as the grid's own sort put them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ClubRow& a, const ClubRow& b) { return a.key() < b.key(); });
    return rows;
}
}  // namespace

frmEBUClubs::frmEBUClubs(QWidget* parent)
    : QDialog(parent),
      fgEBUClubNo(new ListGrid(this)),
      cmdExit(new QPushButton(QStringLiteral("Select"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      lblPlsSelect(new QLabel(QStringLiteral("Please Select Club Name"), this)) {
    setObjectName(QStringLiteral("frmEBUClubs"));
    setWindowTitle(ReplaceUnionName(gCurrentClubKey, QStringLiteral("Select EBU Club Number")));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    fgEBUClubNo->setObjectName(QStringLiteral("fgEBUClubNo"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdExit->setToolTip(QStringLiteral("Save and exit"));
    QFont bold = font();
    bold.setBold(true);
    cmdExit->setFont(bold);
    cmdCancel->setFont(bold);
    lblPlsSelect->setAlignment(Qt::AlignCenter);
    lblPlsSelect->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addWidget(lblPlsSelect);
    side->addStretch();
    side->addWidget(cmdCancel);
    side->addSpacing(30);
    side->addWidget(cmdExit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fgEBUClubNo, 1);
    layout->addLayout(side);

    SetFormBackColour(this, QColor(191, 255, 255));
    resize(9900 / 15, 7150 / 15);
    CentreForm(this);
    KeepColumnShares(*fgEBUClubNo, kShares);

    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // done does not pass through reject, so the flag has to be set here as well.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        dbCancel = true;
        hide();
        done(QDialog::Rejected);
    });
    // A click on any cell stretches the selection over all three columns, so the whole club is
    // marked.
    connect(fgEBUClubNo, &QAbstractItemView::clicked, this, [this] {
        fgEBUClubNo->setCol(0);
        fgEBUClubNo->setColSel(2);
    });
}

bool frmEBUClubs::LoadNBOClubs() {
    ListGrid& grid = *fgEBUClubNo;
    SetUpListGrid(grid, 3);
    const std::vector<ClubRow> rows = clubRows();
    SetGridColumn(grid, 0, 0, Grid::LeftCenter, Grid::CenterCenter, QStringLiteral("Club Name"));
    SetGridColumn(grid, 1, 0, Grid::LeftCenter, Grid::CenterCenter, QStringLiteral("Club Area"));
    SetGridColumn(grid, 2, 0, Grid::CenterCenter, Grid::CenterCenter, QStringLiteral("Club Code"));
    {
        const ListGrid::BulkWrite bulk(grid);
        // One more than the clubs, for the heading: 3 clubs make 4 rows, filled from row 1.
        grid.setRows(int(rows.size()) + 1);
        for (int i = 0; i < int(rows.size()); ++i) {
            grid.setTextMatrix(i + 1, 0, rows[size_t(i)].name);
            grid.setTextMatrix(i + 1, 1, rows[size_t(i)].area);
            grid.setTextMatrix(i + 1, 2, rows[size_t(i)].code);
        }
    }
    SetColumnShares(grid, kShares);
    // An empty list has no row 1 to select.
    if (!rows.empty()) {
        grid.setRow(1);
        grid.setCol(0);
        grid.setRowSel(1);
        grid.setColSel(2);
    }
    return true;
}

void frmEBUClubs::cmdExit_Click() {
    static const QStringList kBodies = {QStringLiteral("ABF"), QStringLiteral("NZB"),
                                        QStringLiteral("EBU"), QStringLiteral("WBU"),
                                        QStringLiteral("SBU"), QStringLiteral("CBAI")};
    const int row = fgEBUClubNo->rowSel();
    // With no club in the list there is nothing to choose: Select only closes.
    if (kBodies.contains(GetClubUnion(gCurrentClubKey)) && fgEBUClubNo->rows() > 1 && row >= 1) {
        const QString question =
            QStringLiteral("Select \"") + fgEBUClubNo->textMatrix(row, 0) + QLatin1Char('"');
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            UpdateClub(
                {{QStringLiteral("Club_union_id"), fgEBUClubNo->textMatrix(row, 2).trimmed()}},
                gCurrentClubKey);
        }
    }
    // A No arrives here too: the dialog closes as accepted with nothing stored, so true from
    // GetClubNo means not cancelled rather than changed.
    hide();
    done(QDialog::Accepted);
}

// Qt brings the Escape key here as well as the close box.
void frmEBUClubs::reject() {
    dbCancel = true;
    QDialog::reject();
}

bool GetClubNo(QWidget* owner) {
    frmEBUClubs dialog(owner);
    dialog.LoadNBOClubs();
    RunModal(dialog);
    return !dialog.dbCancel;
}
