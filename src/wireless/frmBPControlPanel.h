// The wireless control panel: one tab per section of the running session, beside the chain of
// work windows and owned by none of them. Every ten seconds its poll reads what the tables
// entered into the travellers, shows each section's progress, recalculates silently once no
// score is missing and sends running rankings and scrolling pages out.
#pragma once

#include "tables/LiveResultsFile.h"
#include "wireless/ScrollPages.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <vector>

class Grid;
class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class WlTickWrites;

// Set while the travellers window keeps a section's reading off; owned by the panel.
inline bool gWlReadingPaused = false;

class frmBPControlPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxSections = 5;
    static constexpr int kTickMs = 10000;

    frmBPControlPanel();
    ~frmBPControlPanel() override;

    // The panel while it is open; null otherwise.
    static frmBPControlPanel* Loaded();
    // Shows the panel, opening it first when it is not open.
    static void Show();

    // The controls of one section (one tab).
    struct Section {
        QWidget* page = nullptr;
        QLabel* lblEventName = nullptr;
        QLabel* lblOutstandingScores = nullptr;
        Grid* fgBridgePads = nullptr;
        QGroupBox* fraRetrieve = nullptr;
        QRadioButton* optRetrieveON = nullptr;
        QRadioButton* optRetrieveOFF = nullptr;
        QGroupBox* fraScroll = nullptr;
        QRadioButton* optScrollON = nullptr;
        QRadioButton* optScrollOFF = nullptr;
        QGroupBox* fraAllowRank = nullptr;
        QRadioButton* optRankEnable = nullptr;
        QRadioButton* optRankDisable = nullptr;
        QGroupBox* fraRankOnOff = nullptr;
        QRadioButton* optRankON = nullptr;
        QRadioButton* optRankOFF = nullptr;
        QPushButton* cmdReadAllScores = nullptr;
        QPushButton* cmdReadPlayerNames = nullptr;
        // "2 results refused — see the list", shown while the section has refusals.
        QPushButton* cmdRefusedResults = nullptr;
        // What keeps a scorer file of the section from being read, shown while it lasts.
        QLabel* lblScorerFile = nullptr;
    };

    QListWidget* lstSections = nullptr;
    QTabWidget* tbdSections = nullptr;
    std::array<Section, kMaxSections> sections{};
    QAction* mnuRestartServer = nullptr;
    QAction* mnuPhoneTables = nullptr;
    QAction* mnuDirectorCode = nullptr;
    QAction* mnuPhoneTableCodes = nullptr;
    QTimer timRetrieve;

    // The event keys of the listed sections, in list order.
    std::vector<qint64> SectionKeys() const;
    int SectionCount() const;

    // One tick of the poll; a tick that comes while one runs is skipped.
    void timRetrieveTimer();
    void RestartControls();
    void InitControlPanelSections();
    void ResetControlPanelTabs();
    // Fills section i's progress grid and label; the event's missing scores.
    int ShowWlProgress(qint64 eventKey, int i, QString& completeTables);

    void BridgePadsOFF(qint64 eventKey);
    void BridgePadsON(qint64 eventKey);
    void BridgePadsDisable();
    void BridgePadsEnable();
    // The scrolling window closing: every section's scrolling goes OFF.
    void ChooseAllScrollOff();

    // The handlers of section i's controls.
    void optRetrieveONClick(int i);
    void optRetrieveOFFClick(int i);
    void optScrollONClick(int i);
    void optScrollOFFClick(int i);
    void optRankONClick(int i);
    void optRankOFFClick(int i);
    void optRankEnableClick(int i);
    void optRankDisableClick(int i);
    void cmdReadPlayerNamesClick(int i);
    void cmdReadAllScoresClick(int i);
    // Opens the list of section i's refused results.
    void cmdRefusedResultsClick(int i);
    void tbdSectionsClick();
    void mnuRestartServerClick();
    // Shows the address the phones open and the tables' codes.
    void mnuPhoneTablesClick();
    void mnuDirectorCodeClick();
    void mnuPhoneTableCodesClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildSection(int i);
    void connectSection(int i);
    void formLoad();
    // The tick's reading of every section, stored in the score database and then in the
    // scorer files.
    void pollAndStore(WlTickWrites& scorerWrites);
    void pollSection(int i);
    // The silent recalculation of section i, its scrolling page kept for the tick's pages. The
    // status is the section's as the tick read it, when it did.
    bool recalculate(int i, const std::optional<QString>& status);
    // Every section's results, calculated afresh, for the table server's room and pair pages.
    void passLiveResults();
    // Shows section i's refused results and scorer file problems as they stand.
    void showRefusals(int i);
    // Chooses the option button, running its handler as a click would; nothing when chosen.
    static void choose(QRadioButton* button);
    qint64 sectionKey(int i) const;
    QString sectionDescription(int i) const;
    std::vector<qint64> scrollingKeys() const;

    bool m_activated = false;
    bool m_ticking = false;
    bool m_rankingRetry = false;
    // Within one tick: the pages and the phones' results of the sections already recalculated,
    // and the sections whose scrolling the tick turns on once its results are stored.
    std::map<qint64, ScrollPage> m_freshPages;
    std::map<qint64, LiveSection> m_freshLive;
    std::vector<int> m_scrollingDue;
};
