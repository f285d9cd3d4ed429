/*
 * Lets the user tick counties and hands them back as code and name pairs. Two lists run in step:
 * row n of the hidden lstCountyCodes holds the code of row n of lstCounties, so both must be
 * filled or reordered together. The constructor fills them and ticks a starting row, the Exit
 * button accepts once a row is ticked, and SelectCounties reads the ticks while the dialog object
 * still exists.
 */
#include "national/frmCountyCodes.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/WindowChain.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kPrompt = QStringLiteral("Select one or more counties or ALL");

// Appends to both lists in one call, which keeps their row numbers equal. An item built with its
// list as parent is owned by that list. The explicit check state is what gives the row a tick box:
// Qt draws none for an item without one.
void addRow(QListWidget* names, QListWidget* codes, const CodeNamePair& county) {
    auto* item = new QListWidgetItem(county.name, names);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    codes->addItem(county.code);
}
}  // namespace

frmCountyCodes::frmCountyCodes(QWidget* parent)
    : QDialog(parent),
      lstCounties(new QListWidget(this)),
      lstCountyCodes(new QListWidget(this)),
      lblCounties(new QLabel(kPrompt, this)),
      cmdExit(new QPushButton(QStringLiteral("Exit"), this)) {
    setObjectName(QStringLiteral("frmCountyCodes"));
    setWindowTitle(QStringLiteral("Select Counties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    lstCounties->setObjectName(QStringLiteral("lstCounties"));
    lstCountyCodes->setObjectName(QStringLiteral("lstCountyCodes"));
    lstCountyCodes->hide();
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit Velloscribe"));
    lblCounties->setWordWrap(true);
    QPalette red = lblCounties->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblCounties->setPalette(red);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCounties, 1);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstCounties, 1);
    layout->addLayout(bottom);

    SetFormBackColour(this, QColor(191, 255, 255));
    resize(4700 / 15, 7150 / 15);
    CentreForm(this);

    // Goes in first, so county index i lands in row i + 1.
    addRow(lstCounties, lstCountyCodes, {QStringLiteral("ALL"), QStringLiteral("ALL")});
    if (const auto& counties = GetMemberDataHooks().countyNames) {
        for (const CodeNamePair& county : counties()) {
            addRow(lstCounties, lstCountyCodes, county);
        }
    }
    // The club's county is a 0-based index of the list (-1 for none, which ticks "ALL"); one
    // beyond the list ticks the last county.
    bool numeric = false;
    int county = GetClubValue(gCurrentClubKey, QStringLiteral("Club_county")).toInt(&numeric);
    if (!numeric || county < -1) {
        county = -1;
    }
    // Index 3 ticks row 4. With 40 counties there are 41 rows, so index 60 gives min(61, 40) = 40,
    // the last row.
    lstCounties->item(std::min(county + 1, lstCounties->count() - 1))->setCheckState(Qt::Checked);

    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (tickedCounties().empty()) {
            MsgBox(kPrompt);  // the check needs at least one county
            return;
        }
        hide();
        done(QDialog::Accepted);
    });
}

// "ALL" gets no special handling: ticked beside a county, it comes back as one more pair.
std::vector<CodeNamePair> frmCountyCodes::tickedCounties() const {
    std::vector<CodeNamePair> ticked;
    for (int row = 0; row < lstCounties->count(); ++row) {
        if (lstCounties->item(row)->checkState() == Qt::Checked) {
            ticked.push_back({lstCountyCodes->item(row)->text(), lstCounties->item(row)->text()});
        }
    }
    return ticked;
}

void frmCountyCodes::reject() {
    dbCancel = true;
    QDialog::reject();
}

// selected is written only on acceptance, so a closed dialog leaves the caller's earlier choice as
// it was.
bool SelectCounties(QWidget* owner, std::vector<CodeNamePair>& selected) {
    frmCountyCodes dialog(owner);
    const bool chosen = RunModal(dialog) == QDialog::Accepted && !dialog.dbCancel;
    if (chosen) {
        selected = dialog.tickedCounties();
    }
    QCoreApplication::processEvents();
    return chosen;
}
