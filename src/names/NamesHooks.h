// What the names register calls in subsystems built beside or after it: printing, the national
// bodies' member data and wireless scoring (the export-file dialog is core's gShowExportFileDialog). Each subsystem fills its
// entry at start-up; an empty entry leaves its menu entry or button hidden or disabled, and a
// step that needs it is not run.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

struct NamesHooks {
    // --- printing: the names list printout, with its choices dialog.
    std::function<void(QWidget* namesForm)> printNames;

    // --- the national bodies' member data
    std::function<void(QWidget* namesForm)> syncMemberList;   // "Sync Mem List"
    std::function<bool(QWidget* namesForm)> openMemberLogin;  // true when the page opened
    std::function<void(QWidget* namesForm)> importHandicapsFromNgs;
    // "Check EBU No's": the register against the body's member list, findings applied.
    std::function<void(QWidget* namesForm)> checkMemberNumbers;
    // The member lookup of the Add/Edit Name dialog (fills it when a member is chosen).
    std::function<void(QWidget* nameDialog)> lookUpMember;
    // Adds the member (8-digit number) to the club's online member list, or removes them when
    // nowGuest; true when the list now matches the guest box.
    std::function<bool(QWidget* nameDialog, const QString& memberNumber, bool nowGuest)>
        updateOnlineMemberList;
    // The body's rank list (name, code), for the rank names shown and the CBAI rank choice.
    std::function<std::vector<std::pair<QString, int>>()> rankCodes;
    // The body's club list: the name of a club number ("Unknown" when absent) and back.
    std::function<QString(const QString& clubNumber)> unionClubName;
    std::function<QString(const QString& clubName)> unionClubNumber;

    // --- wireless scoring: a new player reaches the scorer databases of the running session.
    std::function<bool(qint64 eventKey)> isEventInWlSession;
    std::function<void(int playerNumber, const QString& firstname, const QString& surname)>
        insertWlPlayerName;
};

NamesHooks& GetNamesHooks();

// The rank name of a code from the body's rank list, "Star" shown as "*"; a single blank when
// the list has no such code (or no list is loaded).
QString GetRankSymbol(int rankCode);
