/*
 * Holds the fixed table that ties windows and context numbers to pages of the guide, and hands it
 * out as a read-only view. It is searched in two ways: by window name with an optional context,
 * for Help buttons and F1, and by context number alone, for message boxes. Both searches run from
 * the top, so the order of the rows decides which page opens where a name or a number occurs more
 * than once.
 */
#include "core/HelpTopics.h"

#include <array>

namespace {
// Keep a window's default row above its others: frmP2PAdmin opens at 1260 unless its property says
// 1320 or 1340. A row's place also counts across windows, as a search by number alone for 1340
// stops at frmHandicaps and gives event-handicaps.html, not administration.html. Rows with an
// empty name are passed over by the window search and can be reached only by their number. A
// number given here needs an element with the matching id in the page, or the browser has no
// section to go to.
constexpr std::array kTopics{
    // The club and the program.
    HelpTopic{"frmVelloscribe", 1000, "main-window.html"},
    HelpTopic{"frmClub", 1020, "club.html"},
    HelpTopic{"frmChangeClub", 0, "change-club.html"},
    HelpTopic{"frmOutsideServices", 0, "outside-services.html"},
    HelpTopic{"frmMsgBoxwithChk", 0, "backup-reminder.html"},
    HelpTopic{"frmAbout", 0, "about.html"},
    HelpTopic{"frmUpgradeProgress", 0, "getting-started.html"},
    HelpTopic{"frmAnalysisProgress", 0, "hand-records.html"},
    // Events.
    HelpTopic{"frmScorer", 1010, "event-list.html"},
    HelpTopic{"frmEvent", 1050, "event.html"},
    HelpTopic{"frmImport", 1140, "event-import.html"},
    HelpTopic{"frmMultiSect", 1120, "multi-section.html"},
    HelpTopic{"frmHandicaps", 1340, "event-handicaps.html"},
    // Movements.
    HelpTopic{"frmMovement", 1060, "movement.html"},
    HelpTopic{"frmRover", 1360, "rover.html"},
    HelpTopic{"frmViewMov", 0, "view-movement.html"},
    HelpTopic{"frmTableCards", 0, "table-cards.html"},
    HelpTopic{"frmPredMove", 1180, "movement-library.html"},
    HelpTopic{"frmMoveDef", 1040, "movement-editor.html"},
    HelpTopic{"frmMatrix", 1170, "movement-matrix.html"},
    HelpTopic{"frmMovDescr", 0, "movement-description.html"},
    HelpTopic{"frmImportMov", 1220, "movement-import.html"},
    // Players, scores and results.
    HelpTopic{"frmPlayersEnq", 0, "number-of-tables.html"},
    HelpTopic{"frmPlayers", 1070, "players.html"},
    HelpTopic{"frmNGSExempt", 0, "grading-exemptions.html"},
    HelpTopic{"frmTravelEnq", 0, "number-of-boards.html"},
    HelpTopic{"frmTraveller", 1080, "traveller.html"},
    HelpTopic{"frmSuspiciousScores", 0, "suspicious-scores.html"},
    HelpTopic{"frmFinishSession", 0, "finish-session.html"},
    HelpTopic{"frmCorrections", 1165, "finish-session.html"},
    HelpTopic{"frmTeamScores", 1250, "team-scores.html"},
    HelpTopic{"frmBdsPerMatch", 1250, "boards-per-match.html"},
    HelpTopic{"frmSwissTeams", 1250, "swiss-match.html"},
    HelpTopic{"frmResults", 1110, "results.html"},
    HelpTopic{"frmPrintPreview", 0, "print-preview.html"},
    HelpTopic{"frmPrintDialog", 0, "copies.html"},
    // Names and the national bodies.
    HelpTopic{"frmNames", 1030, "names.html"},
    HelpTopic{"frmNameEdit", 1240, "name-edit.html"},
    HelpTopic{"frmNamesPrint", 0, "names-print.html"},
    HelpTopic{"frmStatsRange", 0, "statistics-range.html"},
    HelpTopic{"frmEBUMemberLookup", 1230, "member-lookup.html"},
    HelpTopic{"frmScanEBUDb", 1230, "register-scan.html"},
    HelpTopic{"frmCountyCodes", 0, "counties.html"},
    HelpTopic{"frmEBUClubs", 0, "club-number.html"},
    HelpTopic{"frmNZBCredentials", 0, "nz-credentials.html"},
    HelpTopic{"dlgDownloadProgress", 0, "names.html"},
    HelpTopic{"dlgMemberSyncProgress", 0, "names.html"},
    // Results leaving the club.
    HelpTopic{"frmMapiMail", 1280, "export-file.html"},
    HelpTopic{"frmEcats", 1210, "simultaneous-pairs.html"},
    // Wireless scoring.
    HelpTopic{"frmWirelessOptions", 1300, "wireless-options.html"},
    HelpTopic{"frmWirelessOptionsClub", 0, "club-wireless-options.html"},
    HelpTopic{"frmBPControlPanel", 0, "control-panel.html"},
    HelpTopic{"frmReStartWlControl", 0, "restart-wireless.html"},
    HelpTopic{"frmRefusedResults", 0, "control-panel.html"},
    HelpTopic{"frmBrowserPage", 0, "scrolling-results.html"},
    // Administration.
    HelpTopic{"frmP2PAdmin", 1260, "administration.html"},
    HelpTopic{"frmP2PAdmin", 1320, "administration.html"},
    HelpTopic{"frmP2PAdmin", 1340, "administration.html"},
    HelpTopic{"frmDisplayEvents", 0, "admin-events.html"},
    // Topics the message boxes with a Help button open.
    HelpTopic{"", 1100, "movement-checks.html"},
    HelpTopic{"", 1150, "typing-scores.html"},
    HelpTopic{"", 1160, "typing-players.html"},
};
}  // namespace

// The span points into a table that lives as long as the program, so callers may keep pointers to
// its rows, as windowTopic does when it returns one.
std::span<const HelpTopic> HelpTopics() { return kTopics; }
