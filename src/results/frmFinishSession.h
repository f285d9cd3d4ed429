// The checklist of finishing a session: every step on its line with what it came to (done, not
// set up and where to set it, failed and why, or skipped and why). The steps run in order when
// the window opens; a step that did not get done can be tried again alone once its cause is put
// right, and one that waits to be asked for is taken when the scorer asks. Sent
// again after a correction, the window takes the steps done before and says what the
// corrections changed in the ranking.
#pragma once

#include "core/WindowChain.h"
#include "results/FinishSession.h"
#include "results/SentSession.h"

#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class frmFinishSession : public WorkForm {
    Q_OBJECT
public:
    enum class Mode { Finish, SendAgain };
    explicit frmFinishSession(QWidget* parentForm, Mode mode = Mode::Finish);

    // Runs every step in order, each shown running while it runs.
    void RunAll();
    // Runs the one step again; a step that needs the scores runs only once they are there.
    void RetryStep(int row);
    // What the step came to; nullopt while it has not run.
    std::optional<StepOutcome> Outcome(int row) const { return m_outcomes.at(std::size_t(row)); }
    int StepCount() const { return int(m_steps.size()); }
    bool IsRunning() const { return m_running; }
    // The step's Retry while it is not done, or Send while it waits to be asked for; null once
    // it is done or skipped as not for this session.
    QPushButton* RetryButton(int row) const { return m_retry.at(std::size_t(row)); }

    QLabel* lblSummary;
    QTableWidget* fgSteps;
    // What the corrections changed in the ranking; shown when sending again.
    QPlainTextEdit* txtChanges;
    QPushButton* cmdExit;
    QPushButton* picHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void runStep(int row);
    void showStep(int row, const QString& state, const QString& words, const QColor& colour);
    void showOutcome(int row);
    void showSummary();
    void enableCommands(bool enabled);
    bool scored() const;
    void showChanges();
    void fitChangesToText();

    Mode m_mode;
    SentRanking m_sentBefore;  // the ranking the files carried before sending again
    std::vector<FinishStep> m_steps;
    std::vector<std::optional<StepOutcome>> m_outcomes;
    std::vector<QPushButton*> m_retry;
    bool m_started = false;
    bool m_running = false;
};
