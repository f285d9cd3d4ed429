// The control panel's ten-second poll: for each section, the new results from the tables, its
// progress, the switches the session's progress turns on, the silent recalculation and the
// device rankings; then the scrolling pages when anything changed.
#include "wireless/frmBPControlPanel.h"

#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "platform/Grid.h"
#include "results/EventRecalculation.h"
#include "wireless/LiveResults.h"
#include "wireless/PhoneTables.h"
#include "wireless/ReceivedResults.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScrollPages.h"
#include "wireless/WlProgress.h"
#include "wireless/WlRankings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <exception>
#include <utility>

namespace {
void logFailedRecalculation(qint64 eventKey) {
    WriteLog(QStringLiteral(" timRetrieve_Timer - results could not be calculated, Event Name=") +
             GetEventValue(eventKey, QStringLiteral("Description")));
}
}  // namespace

int frmBPControlPanel::ShowWlProgress(qint64 eventKey, int i, QString& completeTables) {
    const WlProgress progress = GetWlProgress(eventKey);
    Grid& grid = *sections[size_t(i)].fgBridgePads;
    grid.setRows(int(progress.tables.size()) + 1);
    {
        const Grid::BulkWrite bulk(grid);
        for (const WlTableProgress& table : progress.tables) {
            grid.setTextMatrix(table.table, 0, QString::number(table.table));
            grid.setTextMatrix(table.table, 1, QString::number(table.round));
            grid.setTextMatrix(table.table, 2, table.boards);
        }
    }
    sections[size_t(i)].lblOutstandingScores->setText(
        QString::number(progress.missingThisRound) +
        QStringLiteral(" scores missing for this round"));
    completeTables = progress.completeTables;
    return progress.totalMissing;
}

void frmBPControlPanel::timRetrieveTimer() {
    // Ticks also come inside message boxes and waits of other windows, and of this one.
    if (m_ticking) {
        return;
    }
    m_ticking = true;
    m_freshPages.clear();
    m_freshLive.clear();
    m_scrollingDue.clear();
    try {
        WlTickWrites scorerWrites;
        if (scorerWrites.begun()) {
            pollAndStore(scorerWrites);
        } else {
            WriteLog(QStringLiteral(" timRetrieve_Timer - ") + scorerWrites.busyFile() +
                     QStringLiteral(" is busy, read at the next tick"));
        }
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral(" timRetrieve_Timer failed"),
                 AppError{QString::fromLocal8Bit(error.what()), 0});
    }
    m_ticking = false;
}

void frmBPControlPanel::pollAndStore(WlTickWrites& scorerWrites) {
    ReplayPendingWlStatements();
    {
        // The whole tick's reading and scoring reach the disk at once. Nothing in it waits
        // for the user: what may ask something waits until it is stored.
        DbTransaction transaction(ScoreDb);
        for (int i = 0; i < SectionCount(); ++i) {
            pollSection(i);
            showRefusals(i);
        }
        const bool scored = gWlRankingDirty;
        if (gWlRankingDirty) {
            MakeScrollingResults(scrollingKeys(), m_freshPages);
            gWlRankingDirty = m_rankingRetry;
            m_rankingRetry = false;
        }
        if (scored && IsSmartphonesEnabled()) {
            passLiveResults();
        }
        // The rows the tick marked read in the scorer files stay unmarked, and are read again,
        // until what it took from them is stored.
        if (!transaction.commit()) {
            WriteLog(
                QStringLiteral(" timRetrieve_Timer failed, the tick's results were not stored"));
        } else {
            scorerWrites.commit();
        }
    }
    if (IsSmartphonesEnabled()) {
        std::vector<qint64> keys;
        for (int i = 0; i < SectionCount(); ++i) {
            keys.push_back(sectionKey(i));
        }
        PassRefusalsToTableServer(keys);
    }
    for (int i : m_scrollingDue) {
        choose(sections[size_t(i)].optScrollON);
    }
    // Longer counts and the refusals shown may need more room than the panel had.
    if (isVisible()) {
        // The pages whose rows were shown or hidden lay themselves out first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        KeepFormOnScreen(this);
    }
}

void frmBPControlPanel::passLiveResults() {
    std::vector<qint64> keys;
    std::vector<bool> rankingShown;
    for (int i = 0; i < SectionCount(); ++i) {
        keys.push_back(sectionKey(i));
        rankingShown.push_back(sections[size_t(i)].optRankEnable->isChecked() &&
                               sections[size_t(i)].optRankON->isChecked());
    }
    PassLiveResultsToTableServer(keys, rankingShown, m_freshLive);
}

bool frmBPControlPanel::recalculate(int i, const std::optional<QString>& status) {
    const qint64 key = sectionKey(i);
    if (!RecalculateWlEvent(key)) {
        logFailedRecalculation(key);
        return false;
    }
    const bool scrolling = sections[size_t(i)].optScrollON->isChecked();
    const bool phones = IsSmartphonesEnabled();
    if (!scrolling && !phones) {
        return true;
    }
    // The scrolling page and the phones' results show one reading of this calculation's ranking.
    ScrollRankInput ranking =
        status ? CurrentScrollRankInput(key, *status) : CurrentScrollRankInput(key);
    if (scrolling) {
        m_freshPages[key] = MakeScrollPage(ranking);
    }
    // What the phones are handed after the poll, taken from this calculation rather than another.
    if (phones) {
        m_freshLive[key] = LiveSectionOf(key, std::move(ranking));
    }
    return true;
}

void frmBPControlPanel::pollSection(int i) {
    const Section& s = sections[size_t(i)];
    const qint64 key = sectionKey(i);
    const int sectionId = GetWlSectionId(key);
    const auto scrollingOn = [&] {
        if (!s.optScrollON->isChecked() &&
            std::find(m_scrollingDue.begin(), m_scrollingDue.end(), i) == m_scrollingDue.end()) {
            m_scrollingDue.push_back(i);
        }
    };
    bool recalculated = false;
    // The scores stay as the reading left them for the rest of the section's poll: the status
    // the pages and the phones show is counted once.
    std::optional<QString> status;
    if (s.optRetrieveON->isChecked()) {
        const bool rankEnabled = s.optRankEnable->isChecked();
        QString complete;
        int count = 0;
        const bool lastBoard = ReadWlReceivedData(key, sectionId, false, count);
        if (IsLeagueEvent(key)) {
            const int missing = ShowWlProgress(key, i, complete);
            if (count > 0) {
                if (!complete.isEmpty() && rankEnabled) {
                    choose(s.optRankON);
                } else if (complete.isEmpty() && rankEnabled && s.optRankON->isChecked()) {
                    choose(s.optRankOFF);
                }
                if (missing < GetEventValue(key, QStringLiteral("No_of_tables")).toInt() + 3) {
                    scrollingOn();
                }
            }
        } else if (lastBoard) {
            if (rankEnabled) {
                choose(s.optRankON);
            }
            scrollingOn();
        }
        const int missing = ShowWlProgress(key, i, complete);
        status = WlStatusOfMissing(missing);
        if (missing == 0) {
            if (!recalculate(i, status)) {
                return;
            }
            recalculated = true;
            if (IsBridgePadsEnabled()) {
                LoadWlResults(key, sectionId, BridgepadDb, status);
            }
        }
    }
    if (gWlRankingDirty && s.optRankEnable->isChecked() && s.optRankON->isChecked() &&
        IsSmartphonesEnabled()) {
        if (!recalculated && !recalculate(i, status)) {
            return;
        }
        if (!LoadWlResults(key, sectionId, SmartphoneDb, status)) {
            m_rankingRetry = true;
        }
    }
}
