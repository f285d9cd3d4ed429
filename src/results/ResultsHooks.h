// What the results window and engine call in subsystems built after them: masterpoint awards,
// the print preview, the web pages, the national result files, the uploads
// and the wireless control panel. Each later subsystem fills its entry at start-up; an empty
// entry leaves its menu disabled, or (awards) leaves the stored value in place.
#pragma once

#include "core/PairLoader.h"
#include "core/StepOutcome.h"
#include "core/TeamReaders.h"

#include <QString>
#include <functional>

class QWidget;

struct ResultsHooks {
    // Sets Master_points of every ranked pair from its place (the club's body's rules).
    std::function<void(qint64 eventKey, qint64 sectionKey, PairList& pairs,
                       const QString& winners, int twoDivisions)>
        awardPairMasterPoints;
    // Sets Master_points of every ranked team (teams in ranking order, places and ties set).
    std::function<void(qint64 eventKey, qint64 sectionKey, TeamList& teams)>
        awardTeamMasterPoints;

    // Outputs of the results window. displayType: 1 ranking, 2 travellers, 3 chart,
    // 4 frequencies.
    std::function<void(QWidget* owner, int displayType)> showPrintPreview;
    std::function<void(QWidget* owner)> makeNationalFile;
    // The results web page; with fromEventSettings its deal file is the event's hand-record
    // file and nothing is asked.
    std::function<StepOutcome(bool fromEventSettings)> makeWebPage;
    std::function<void(bool exportOnly)> webServiceUpload;
    std::function<void()> newWebsiteUpload;
    std::function<void(QWidget* owner)> showEcats;

    // The steps of finishing a session that later subsystems take, each asking nothing and
    // saying what it came to: the national result file, the club web-site service's file and
    // its upload, the other uploads, and the ranking saved as a printable file.
    std::function<StepOutcome()> makeNationalFileStep;
    std::function<StepOutcome()> makeClubSiteFile;
    std::function<StepOutcome()> sendClubSiteFile;
    // The uploads the club may have set up besides: its own results site, the national body's
    // result file where the program sends it, and a simultaneous pairs heat to its organiser.
    std::function<StepOutcome()> sendOwnSite;
    std::function<StepOutcome()> sendNationalFile;
    std::function<StepOutcome()> sendSimPairs;
    std::function<StepOutcome()> saveRankingFile;
    // Prints the current event's correction log.
    std::function<void(QWidget* owner)> printCorrections;

    // Resumes the wireless control panel's result reading when it is open.
    std::function<void()> bridgePadsEnable;
};

ResultsHooks& GetResultsHooks();

// True while the wireless control panel is open.
bool IsControlPanelLoaded();
