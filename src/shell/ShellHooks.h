// What the shell calls in subsystems built on top of it: the work windows behind the main
// window's buttons, the schema upgrade steps, the national bodies' lists and the windows of the
// club administration. Each subsystem fills its hook at start-up; an empty hook leaves the
// control that needs it disabled (or the step not run) rather than pretending it ran.
#pragma once

#include "shell/SchemaUpgrade.h"
#include "shell/UpgradeMenu.h"

#include <QString>
#include <functional>

class QComboBox;
class QWidget;

// Makes a work window to open over the given parent (which it returns to on Exit).
using WorkWindowFactory = std::function<QWidget*(QWidget* parentForm)>;

struct ShellHooks {
    WorkWindowFactory openScorer;          // the event list
    WorkWindowFactory openMovementLibrary; // the movement library
    WorkWindowFactory openNames;           // the names register

    // The schema upgrade from an old version to the current one (false when it was refused and
    // nothing of it kept); the movement library renewal.
    std::function<bool(int oldVersion)> upgradeScoreDatabase = UpgradeScoreDatabase;
    std::function<void(int oldMoveVersion)> renewMovementLibrary;

    // The national body's lists for the current club (load the member list, silent).
    std::function<void(bool loadMembers, bool silent)> loadUnionFiles;
    // Fills the county list of the current club's body; returns the position to select.
    std::function<int(QComboBox* list)> fillCountyCombo;
    // The club list of the national body; writes the chosen number. False when cancelled.
    std::function<bool(QWidget* owner)> getClubNo;
    // The file-transfer credentials dialog of the New Zealand body, always shown.
    std::function<void(QWidget* owner)> resetNzbCredentials;
    // The masterpoint and pay-to-play administration, and the club handicap calculation.
    std::function<void(QWidget* owner)> showP2PAdmin;
    std::function<void(QWidget* owner)> showCalculateHandicaps;
    // The club's wireless options (how results are entered at the tables), shown modeless.
    std::function<void(QWidget* owner)> showWirelessOptionsClub;
    // The Upgrade menu's commands.
    std::function<void()> releaseNotes = ReleaseNotesCommand;
    std::function<void()> upgradeProgram = UpgradeProgramCommand;
    std::function<void()> nimbalinkEnhancements = NimbalinkEnhancementsCommand;
    std::function<void()> upgradeNimbalink = UpgradeNimbalinkCommand;
    // The Hands menu's commands: deal a set of boards into a PBN file, and write a hand-record
    // file again with its double-dummy tables and par.
    std::function<void()> dealBoards;
    std::function<void()> exportHandRecords;
};

ShellHooks& GetShellHooks();
