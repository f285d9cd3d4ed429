/*
 * Switches the whole program to another club. The constructor fills the list and preselects the
 * current club; cmdOKClick then moves the global key, the stored last club, the club folder, the
 * main window's caption, the front picture and the body's lists over to the choice. The key is set
 * first because the later steps look the club up by it.
 */
#include "shell/frmChangeClub.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/WindowChain.h"
#include "shell/FrontPicture.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmChangeClub::frmChangeClub(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , cboChangeClub(new QComboBox(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmChangeClub"));
    setWindowTitle(QStringLiteral("Change Club"));
    cboChangeClub->setObjectName(QStringLiteral("cboChangeClub"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cboChangeClub->setMinimumWidth(260);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Club Name"), this));
    layout->addWidget(cboChangeClub);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    // Cancel calls done directly because reject is overridden to do nothing, which also makes Esc
    // harmless to the open dialog.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    CentreForm(this);
    // The list comes sorted by name from the reader; each item carries its club's key.
    int current = 0;
    for (const ClubRecord& club : GetClubsInfo()) {
        cboChangeClub->addItem(club.Club_name, club.Club_key);
        // If the current club is not in the list, the first entry stays selected.
        if (club.Club_key == gCurrentClubKey) {
            current = cboChangeClub->count() - 1;
        }
    }
    if (cboChangeClub->count() > 0) {
        cboChangeClub->setCurrentIndex(current);
    }
}

void frmChangeClub::cmdOKClick()
{
    // An empty list has index -1; there is nothing to switch to, so OK then acts as Cancel.
    if (cboChangeClub->currentIndex() < 0) {
        done(QDialog::Rejected);
        return;
    }
    // The lists loaded so far belong to the previous club, so the mark is dropped before the hook
    // runs below.
    gUnionFilesLoaded = false;
    hide();
    gCurrentClubKey = cboChangeClub->currentData().toLongLong();
    // The key is stored as well, since the club window falls back on it when a new club is
    // abandoned.
    UpdateSystem({{QStringLiteral("Last_Club_key"), gCurrentClubKey}});
    const QString folder = GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder"));
    SetClubFolder(folder, false);
    if (frmVelloscribe* main = frmVelloscribe::instance()) {
        main->SetClubCaption(GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")));
    }
    WriteLog(QStringLiteral(" frmChangeClub cmdOK_click - Club=") + folder);
    NextFrontPicture(false);
    if (GetShellHooks().loadUnionFiles) {
        GetShellHooks().loadUnionFiles(false, true);
    }
    done(QDialog::Accepted);
}
