/*
 * Runs a list of steps one after another and shows in a table what each came to, either to finish
 * a session or to send its files again. The first showing of the window queues RunAll, which
 * passes each row to runStep or marks it skipped; showOutcome then writes the row and decides
 * whether it gets a button. That button leads back through RetryStep to runStep for its row alone.
 * m_steps, m_outcomes and m_retry run in parallel, one entry per table row, and m_running keeps a
 * second step from starting inside the first.
 */
#include "results/frmFinishSession.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "core/Help.h"
#include "results/ResultsContext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The order is that of the header labels in buildControls, where the column of the buttons has an
// empty one.
enum Column { kStep, kState, kWords, kRetry };

const QColor kDoneColour(0, 110, 0);
const QColor kNotSetUpColour(150, 90, 0);
const QColor kFailedColour(180, 0, 0);
const QColor kSkippedColour(90, 90, 90);

// Failed leaves the switch for the last return, which also gives every path a value; a status
// without a case of its own would read as failed.
QString stateText(StepOutcome::Status status) {
    switch (status) {
        case StepOutcome::Status::Done:
            return QStringLiteral("Done");
        case StepOutcome::Status::NotSetUp:
            return QStringLiteral("Not set up");
        case StepOutcome::Status::Skipped:
            return QStringLiteral("Skipped");
        case StepOutcome::Status::Failed:
            break;
    }
    return QStringLiteral("Failed");
}

QColor stateColour(StepOutcome::Status status) {
    switch (status) {
        case StepOutcome::Status::Done:
            return kDoneColour;
        case StepOutcome::Status::NotSetUp:
            return kNotSetUpColour;
        case StepOutcome::Status::Skipped:
            return kSkippedColour;
        case StepOutcome::Status::Failed:
            break;
    }
    return kFailedColour;
}

}  // namespace

// m_outcomes and m_retry take their length from m_steps, so the class must declare m_steps before
// them, as members are initialised in the order of declaration. The ranking last sent is read
// here, before any step runs, to have something to compare with afterwards.
frmFinishSession::frmFinishSession(QWidget* parentForm, Mode mode)
    : WorkForm(parentForm),
      m_mode(mode),
      m_sentBefore(mode == Mode::SendAgain ? ReadSentRanking(gCurrentEventKey) : SentRanking()),
      m_steps(mode == Mode::SendAgain ? SendAgainSteps(gCurrentEventKey) : FinishSessionSteps()),
      m_outcomes(m_steps.size()),
      m_retry(m_steps.size(), nullptr) {
    setObjectName(QStringLiteral("frmFinishSession"));
    setWindowTitle(GetEventTitle(mode == Mode::SendAgain ? QStringLiteral("Send Again")
                                                         : QStringLiteral("Finish Session")));
    buildControls();
    // Wider than most work windows: each line says in words what its step came to.
    resize(800, 560);
}

void frmFinishSession::buildControls() {
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    fgSteps = new QTableWidget(int(m_steps.size()), 4, this);
    fgSteps->setObjectName(QStringLiteral("fgSteps"));
    fgSteps->setHorizontalHeaderLabels({QStringLiteral("Step"), QStringLiteral("Outcome"),
                                        QStringLiteral("What happened"), QString()});
    fgSteps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgSteps->setSelectionMode(QAbstractItemView::NoSelection);
    fgSteps->setFocusPolicy(Qt::NoFocus);
    fgSteps->setWordWrap(true);
    fgSteps->verticalHeader()->setVisible(false);
    for (int row = 0; row < int(m_steps.size()); ++row) {
        fgSteps->setItem(row, kStep, new QTableWidgetItem(m_steps[std::size_t(row)].name));
        showStep(row, QStringLiteral("Waiting"), QString(), palette().color(QPalette::Text));
    }
    QHeaderView* header = fgSteps->horizontalHeader();
    header->setSectionResizeMode(kStep, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kState, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kWords, QHeaderView::Stretch);
    header->setSectionResizeMode(kRetry, QHeaderView::ResizeToContents);
    fgSteps->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    txtChanges = new QPlainTextEdit(this);
    txtChanges->setObjectName(QStringLiteral("txtChanges"));
    txtChanges->setReadOnly(true);
    txtChanges->setVisible(m_mode == Mode::SendAgain);
    fitChangesToText();

    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = new QPushButton(QStringLiteral("?"), this);
    picHelp->setObjectName(QStringLiteral("picHelp"));
    picHelp->setFlat(true);
    picHelp->setToolTip(QStringLiteral("Help"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(picHelp);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(fgSteps, 1);
    layout->addWidget(txtChanges);
    layout->addLayout(buttons);

    // The flag is tested as well as the button being disabled, so the window is not left through
    // this button while a step is running.
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (!m_running) {
            ExitForm();
        }
    });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

// A window can be shown more than once, for instance after being hidden; m_started sees to it that
// the steps are queued by the first showing only.
void frmFinishSession::showEvent(QShowEvent* event) {
    WorkForm::showEvent(event);
    if (!m_started) {
        m_started = true;
        // Once the window is on the screen, so that each step is seen running.
        QTimer::singleShot(0, this, &frmFinishSession::RunAll);
    }
}

// A failed step does not end the run. Later steps that need the scores refuse by themselves in
// runStep, and the others are still taken.
void frmFinishSession::RunAll() {
    m_started = true;
    for (int row = 0; row < StepCount(); ++row) {
        const FinishStep& step = m_steps[std::size_t(row)];
        // Sending again takes such a step because it was asked for when finishing.
        if (!step.onRequest.isEmpty() && m_mode == Mode::Finish) {
            m_outcomes[std::size_t(row)] = StepOutcome::Skipped(step.onRequest);
            showOutcome(row);
        } else {
            runStep(row);
        }
    }
    showSummary();
}

// Takes this one step and no other: once a failed scoring has been put right, the steps refused
// for want of it still wait for their own Retry.
void frmFinishSession::RetryStep(int row) {
    if (row < 0 || row >= StepCount()) {
        return;
    }
    runStep(row);
    showSummary();
}

// The first step stands for the scoring, so the list must not be empty and that step must not
// itself need scores, or it could not start. An outcome not yet set counts as not scored.
bool frmFinishSession::scored() const {
    return m_outcomes.front() && m_outcomes.front()->IsDone();
}

void frmFinishSession::runStep(int row) {
    // A step's own message boxes keep the event loop turning: a second click waits its turn.
    if (m_running) {
        return;
    }
    const FinishStep& step = m_steps[std::size_t(row)];
    // Refused without being run, but recorded as a failure, so that the line gets a Retry button
    // for use after the scoring.
    if (step.needsScores && !scored()) {
        m_outcomes[std::size_t(row)] =
            StepOutcome::Failed(QStringLiteral("Not taken: the event has not been scored."));
        showOutcome(row);
        return;
    }
    // Set before processEvents below, which can already deliver a click.
    m_running = true;
    enableCommands(false);
    showStep(row, QStringLiteral("Running..."), QString(), palette().color(QPalette::Text));
    lblSummary->setText(QStringLiteral("Taking the step: ") + step.name);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the table paint "Running..." and the summary before the step takes over the thread.
    QCoreApplication::processEvents();
    m_outcomes[std::size_t(row)] = step.run();
    QApplication::restoreOverrideCursor();
    m_running = false;
    // Comes before showOutcome: this enables every button still in m_retry, and showOutcome then
    // disables the one whose step is settled.
    enableCommands(true);
    if (m_outcomes[std::size_t(row)]->IsDone()) {
        // Kept with the event, so that sending again takes the same steps.
        NoteStepSent(gCurrentEventKey, step.id);
        // Only a step that does not depend on the scores can have altered the ranking they give,
        // so the comparison is made again just after such a step.
        if (!step.needsScores) {
            showChanges();
        }
    }
    showOutcome(row);
}

// Compares with the ranking read when the window was made, not with the last comparison, so a
// repeated step replaces the text with the whole difference again.
void frmFinishSession::showChanges() {
    if (m_mode != Mode::SendAgain) {
        return;
    }
    const QStringList changes = RankingChanges(m_sentBefore, CurrentRanking(), gCurEventIsPairs);
    txtChanges->setPlainText(
        changes.isEmpty()
            ? QStringLiteral("The corrections changed no place, score or masterpoints.")
            : QStringLiteral("What the corrections changed:\n") + changes.join(QLatin1Char('\n')));
    fitChangesToText();
}

// The summary is as tall as its lines, up to a dozen; only a longer one scrolls.
void frmFinishSession::fitChangesToText() {
    constexpr int kMostLines = 12;
    // Blocks are paragraphs, so a change that wraps counts as one line, and an empty text still
    // has one. With 16 pixels a line and 10 for borders and margins, 3 blocks give a height of 58,
    // and 20 blocks are held to 12 lines, 202.
    const int lines = std::clamp(txtChanges->document()->blockCount(), 1, kMostLines);
    const int chrome = 2 * txtChanges->frameWidth() +
                       2 * int(std::ceil(txtChanges->document()->documentMargin())) +
                       txtChanges->contentsMargins().top() + txtChanges->contentsMargins().bottom();
    txtChanges->setFixedHeight(lines * txtChanges->fontMetrics().lineSpacing() + chrome);
}

// Puts new items in both cells; setItem deletes the ones they replace, so no pointer to an earlier
// item may be kept.
void frmFinishSession::showStep(int row, const QString& state, const QString& words,
                                const QColor& colour) {
    auto* stateItem = new QTableWidgetItem(state);
    stateItem->setForeground(colour);
    QFont bold = stateItem->font();
    bold.setBold(true);
    stateItem->setFont(bold);
    fgSteps->setItem(row, kState, stateItem);
    // Line breaks and runs of blanks become single blanks in the cell, while the tooltip keeps the
    // words as they came: "Sent", a line break and "3 files" show as "Sent 3 files".
    auto* wordsItem = new QTableWidgetItem(
        QString(words).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
    wordsItem->setToolTip(words);
    fgSteps->setItem(row, kWords, wordsItem);
}

// The outcome of the row must be set before this is called, as it is read without a test.
void frmFinishSession::showOutcome(int row) {
    const StepOutcome& outcome = *m_outcomes[std::size_t(row)];
    showStep(row, stateText(outcome.status), outcome.words, stateColour(outcome.status));
    // A reference to the entry, so that setting retry below also changes m_retry.
    QPushButton*& retry = m_retry[std::size_t(row)];
    // A step skipped as not for this event offers nothing; one waiting to be asked offers Send.
    const bool onRequest = !m_steps[std::size_t(row)].onRequest.isEmpty();
    // Done and a skip that cannot be asked for need no button. Failed and NotSetUp offer Retry,
    // and a skip that waits to be asked for offers Send.
    const bool settled = outcome.IsDone() ||
                         (outcome.status == StepOutcome::Status::Skipped && !onRequest);
    const QString command = outcome.status == StepOutcome::Status::Skipped
                                ? QStringLiteral("Send")
                                : QStringLiteral("Retry");
    if (settled && retry) {
        // The button may be the one whose click is running this: it goes once the click is over.
        retry->setEnabled(false);
        retry = nullptr;
        // The entry is looked at again when the timer fires, because the row may have been given a
        // new button by then, and removing the cell widget would delete it.
        QTimer::singleShot(0, this, [this, row] {
            if (!m_retry[std::size_t(row)]) {
                fgSteps->removeCellWidget(row, kRetry);
            }
        });
    } else if (!settled && !retry) {
        // In a holder of its own, so that the button keeps its size on a tall line.
        auto* holder = new QWidget(fgSteps);
        retry = new QPushButton(holder);
        retry->setObjectName(QStringLiteral("cmdRetry%1").arg(row));
        auto* place = new QVBoxLayout(holder);
        place->setContentsMargins(4, 2, 4, 2);
        place->addWidget(retry, 0, Qt::AlignTop);
        connect(retry, &QPushButton::clicked, this, [this, row] { RetryStep(row); });
        // The table takes over the holder, and the button goes with it as its child.
        fgSteps->setCellWidget(row, kRetry, holder);
    }
    // A button that stays may need new words: a step offered with Send that then fails has to read
    // Retry.
    if (retry) {
        retry->setText(command);
        retry->setToolTip(outcome.status == StepOutcome::Status::Skipped
                              ? QStringLiteral("Take this step for this session")
                              : QStringLiteral("Take this step again"));
    }
    // The words can wrap over several lines and a button may have come or gone, so the height is
    // worked out anew.
    fgSteps->resizeRowToContents(row);
}

// Rows without a button hold null. A settled button has already left m_retry, so it is not
// switched on again while it waits to be removed.
void frmFinishSession::enableCommands(bool enabled) {
    cmdExit->setEnabled(enabled);
    for (QPushButton* retry : m_retry) {
        if (retry) {
            retry->setEnabled(enabled);
        }
    }
}

// Skipped steps are taken off the total, and whatever is neither done nor skipped is named as
// left, including steps not set up. Of 6 steps with 4 done, 1 skipped and 1 failed, it says 4 of 5
// done, mentions the skipped one and names the failed one.
void frmFinishSession::showSummary() {
    int done = 0;
    int skipped = 0;
    QStringList left;
    for (int row = 0; row < StepCount(); ++row) {
        const auto& outcome = m_outcomes[std::size_t(row)];
        if (outcome && outcome->status == StepOutcome::Status::Skipped) {
            ++skipped;
        } else if (outcome && outcome->IsDone()) {
            ++done;
        } else {
            left << m_steps[std::size_t(row)].name;
        }
    }
    const QString skippedWords =
        skipped > 0 ? QStringLiteral(" %1 skipped as not for this session.").arg(skipped)
                    : QString();
    lblSummary->setText(
        left.isEmpty()
            ? (m_mode == Mode::SendAgain
                   ? QStringLiteral("Every step is done: the files are sent again.")
                   : QStringLiteral("Every step is done: the session is finished.")) +
                  skippedWords
            : QStringLiteral("%1 of %2 steps done.%3 Not done: %4. Put the cause right and "
                             "press Retry on the step's line.")
                  .arg(done)
                  .arg(StepCount() - skipped)
                  .arg(skippedWords)
                  .arg(left.join(QStringLiteral(", "))));
}
