// Save ("Save" or "Re-define") and Exit of the movement window: the parameters are checked,
// the user is asked before rows are replaced, and the definition is written as one whole.
#include "movements/frmMovement.h"

#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/WaitCursor.h"
#include "movements/MissRoverRules.h"
#include "movements/MovementDefinition.h"
#include "movements/MovementParams.h"
#include "movements/RoverPath.h"
#include "movements/frmRover.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The second button, No, is the default, so pressing Enter by habit does not replace or delete
// rows.
const MsgStyles kQuestionNo = MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2;

}  // namespace

// Checks the arrow switch list only while its box is showing; a hidden box passes whatever it
// holds. The list is filled on both outcomes, so callers must go by the result.
bool frmMovement::IsArrowSwitchValid(QString& list, int rounds)
{
    if (!txtArrowSwitch->isHidden()) {
        // The normalised text goes back into the box before the check, so the user sees the very
        // text that is accepted or refused.
        txtArrowSwitch->setText(NormaliseArrowSwitch(txtArrowSwitch->text()));
        if (!IsArrowSwitchListValid(txtArrowSwitch->text(), rounds)) {
            MsgBox(ArrowSwitchMessage(rounds), MsgStyle::OkOnly | MsgStyle::Exclamation);
            txtArrowSwitch->setFocus();
            list = txtArrowSwitch->text().trimmed();
            return false;
        }
    }
    list = txtArrowSwitch->text().trimmed();
    return true;
}

// Bundles the many output arguments of GetMovementParams into one value. A refused parameter gives
// nullopt, so callers never work with a half-filled set.
std::optional<frmMovement::MovementScreenParams> frmMovement::ReadMovementParams(
    const QString& kind, int maxRounds)
{
    MovementScreenParams p;
    if (!GetMovementParams(kind, maxRounds, p.tables, p.rounds, p.boardsPerRound, p.boards,
                           p.firstRound, p.arrowSwitch, p.initEWMove))
        return std::nullopt;
    return p;
}

bool frmMovement::GetMovementParams(const QString& kind, int maxRounds, int& tables, int& rounds,
                                    int& boardsPerRound, int& boards, bool& firstRound,
                                    QString& arrowSwitch, int& initEWMove)
{
    // The validators work on these copies of the box texts. The finish lambda writes them back
    // whether the check passed or not, so every return after a validator has run must go through
    // it.
    QString tablesText = txtNoOfTables->text();
    QString roundsText = txtNoOfRounds->text();
    QString bprText = txtBoardsPerRound->text();
    const auto finish = [&](bool ok) {
        txtNoOfTables->setText(tablesText);
        txtNoOfRounds->setText(roundsText);
        txtBoardsPerRound->setText(bprText);
        return ok;
    };
    // This label and the predefined branch's boxes are converted without a check: text that is no
    // number becomes 0.
    boards = lblNoOfBoardsV->text().trimmed().toInt();
    firstRound = chkBdsDealtAtTable->isChecked();
    // For a predefined movement only the number of rounds is validated, against maxRounds. The
    // arrow switch is emptied and initEWMove is left as the caller set it.
    if (kind == kPreDef) {
        tables = tablesText.trimmed().toInt();
        boardsPerRound = bprText.trimmed().toInt();
        arrowSwitch.clear();
        return finish(IsNoOfRoundsValid(txtNoOfRounds, roundsText, maxRounds, rounds, false, true, 0));
    }
    const bool mitchell = kind == kMitchell;
    // An unknown kind is refused before any validator runs, so the boxes need no writing back and
    // no message appears from here.
    if (!mitchell && kind != kAwOdd && kind != kAwScoreBr)
        return false;
    const int parity = cboMovements->currentIndex();
    // The order matters: tables and rounds must be filled before the arrow switch and score break
    // checks below, which take them as input.
    if (!IsNoOfTablesValid(txtNoOfTables, tablesText, tables,
                           mitchell ? QStringLiteral("Tables") : QStringLiteral("Teams"), false,
                           mitchell, parity))
        return finish(false);
    // Not silent for a Mitchell either: the rounds box may have been left for Skip or Share and
    // Relay unchecked, so this is where a number that fits neither choice is reported.
    if (!IsNoOfRoundsValid(txtNoOfRounds, roundsText, maxRounds, rounds, false, mitchell, parity))
        return finish(false);
    if (!IsBoardsPerRoundValid(txtBoardsPerRound, bprText, boardsPerRound, QStringLiteral("Round"), false))
        return finish(false);
    // Only a Mitchell reads the arrow switch box; for the two teams kinds arrowSwitch keeps the
    // value it came with.
    if (mitchell)
        return finish(IsArrowSwitchValid(arrowSwitch, rounds));
    if (kind == kAwScoreBr) {
        QString moveText = txtInitEWMove->text();
        // The && keeps the order: the score break check takes the initEWMove that the first check
        // has filled, and is skipped when that one fails.
        const bool ok = IsInitEWMoveValid(txtInitEWMove, moveText, initEWMove,
                                          roundsText.trimmed().toInt(), false) &&
                        IsScoreBreakMoveValid(txtInitEWMove, tables, rounds, initEWMove,
                                              firstRound, optDown->isChecked(), false);
        txtInitEWMove->setText(moveText);
        return finish(ok);
    }
    return finish(true);
}

// The button's caption chooses the action: exactly "Save" defines the movement, anything else
// removes the existing definition. The parameters are read first in both cases, so a refused box
// stops a re-define as well.
void frmMovement::cmdInsertMovement_Click()
{
    const qint64 key = SelectedKey();
    const QString kind = SelectedKind();
    const auto p =
        ReadMovementParams(kind, GetMaxRounds(key, m_pairs, cboMovements->currentIndex()));
    if (!p)
        return;
    // The rover button's style sheet doubles as the sign that a path is defined: it must contain
    // "255, 0, 0". Writing that colour in another form, such as a hex code, would make this test
    // refuse every rover movement. A missing pair needs no path and passes.
    if (m_pairs && udMissRover->value() >= 1 && !IsMissingPairChosen() &&
        !cmdRover->styleSheet().contains(QLatin1String("255, 0, 0")))
    {
        MsgBox(QStringLiteral("Rover path not defined. Click on Rover Path."));
        return;
    }
    QString direction;
    if (cmdInsertMovement->text() != QLatin1String("Save")) {
        // UndefineMovement runs only after a Yes, and the controls are unlocked only when it
        // reports success; otherwise the window stays as it was.
        if (MsgBox(QStringLiteral("Do you want to re-define the movement ?\n\nNote that this "
                                  "will delete all travellers and players names."),
                   kQuestionNo) == MsgResult::Yes &&
            UndefineMovement(m_eventKey, m_pairs))
            {
            m_pairs ? LockPairsMovementControls(false) : LockTeamsMovementControls(kind, false);
            m_redefined = true;
            if (GetMovementWindowHooks().closeWlControlPanel)
                GetMovementWindowHooks().closeWlControlPanel();
        }
    } else {
        // The repeat check comes before the question about travellers and before anything is
        // written, so a path with a repeat leaves the event unchanged.
        if (!IsRoverPathRepeatFree(kind, key, p->firstRound))
            return;
        // Passed on as resetFirst. It becomes true only when players or travellers exist and the
        // user has agreed to lose them; with none present the definition goes ahead without a
        // question.
        bool reset = false;
        bool proceed = true;
        if (HasEventPlayersOrTravellers(m_eventKey)) {
            proceed = MsgBox(QStringLiteral("There are some travellers/players already defined for "
                                            "this event. If you define the movement now, this will "
                                            "delete them.Do you want to proceed?"),
                             kQuestionNo) == MsgResult::Yes;
            reset = proceed;
        }
        if (proceed) {
            WaitCursor wait;
            DefineFromScreen(kind, key, reset, p->tables, p->rounds, p->boardsPerRound, p->boards,
                             p->firstRound, p->arrowSwitch, p->initEWMove, direction);
        }
    }
    const bool missPair = m_pairs && IsMissingPairChosen();
    // This is reached after a declined question too, so an entry in the log does not prove that
    // anything was stored. The direction is filled only by DefineFromScreen for pairs and is
    // otherwise empty.
    WriteLog(QStringLiteral(" cmdInsertMovement_Click - NoOfTables=%1 iNoOfBoards=%2 NoOfRounds=%3 "
                            "BoardsPerRound=%4 MovementType=%5 ArrowSwitch=%6 MissRoverno=%7 "
                            "MissPair=%8 strMissRoverDir=%9")
                 .arg(p->tables)
                 .arg(p->boards)
                 .arg(p->rounds)
                 .arg(p->boardsPerRound)
                 .arg(kind, p->arrowSwitch)
                 .arg(m_pairs ? udMissRover->value() : 0)
                 .arg(missPair ? QStringLiteral("True") : QStringLiteral("False"), direction));
}

// Gathers the screen into one definition, for pairs or for teams, and hands it over in a single
// call. The controls are locked only when that call succeeds, so after a failure the user can
// correct the screen and save again. For teams, direction is not touched.
bool frmMovement::DefineFromScreen(const QString& kind, qint64 key, bool reset, int tables,
                                   int rounds, int boardsPerRound, int boards, bool firstRound,
                                   const QString& arrowSwitch, int initEWMove, QString& direction)
{
    bool defined = false;
    if (m_pairs) {
        direction = GetMissRoverDir(optMissRoverNS->isChecked(), 1, QString(), kTwoWinners);
        PairsDefinition d;
        d.resetFirst = reset;
        // A predefined movement is built twice: playersArray with the first-round flag off, and
        // the main array below with the flag as the screen has it.
        if (kind == kPreDef) {
            MovementRequest players = RequestFromScreen(kind, key, false);
            d.playersArray = GetMovement(players);
        }
        MovementRequest request = RequestFromScreen(kind, key, firstRound);
        d.array = GetMovement(request);
        // HasRoverPath also guarantees that m_rover is set, which the next step needs before it
        // dereferences it.
        d.withRoverPath = HasRoverPath();
        if (d.withRoverPath)
            d.roverPath = m_rover->PathRecords();
        PairsMovementColumns& c = d.columns;
        // The values are matched to the members by position. Many neighbours are plain ints, so a
        // changed order in the struct would still compile and put numbers into the wrong columns.
        c = PairsMovementColumns{key, tables, boards, rounds, boardsPerRound, arrowSwitch, kind,
                                 cboWinners->currentText(),
                                 MissRoverSetting{IsMissingPairChosen(), udMissRover->value(), direction},
                                 chkDblHow2Div->isChecked(), firstRound, udFirstNS->value(),
                                 udFirstEW->value(), udFirstSetTbl->value(), udSkipRelay->value(),
                                 optSkip->isChecked()};
        defined = DefinePairsMovement(m_eventKey, d);
        if (defined)
            LockPairsMovementControls(true);
    } else {
        TeamsDefinition d;
        d.resetFirst = reset;
        MovementRequest request = RequestFromScreen(kind, key, firstRound);
        d.array = GetMovement(request);
        d.columns = TeamsMovementColumns{key, tables, boards, rounds, boardsPerRound, initEWMove,
                                         kind, optDown->isChecked(), firstRound};
        defined = DefineTeamsMovement(m_eventKey, d);
        if (defined)
            LockTeamsMovementControls(kind, true);
    }
    if (defined) {
        // Marks a change that the scorers do not have yet; cmdExit_Click reads the flag to decide
        // whether to send the movement.
        m_redefined = true;
        if (GetMovementWindowHooks().closeWlControlPanel)
            GetMovementWindowHooks().closeWlControlPanel();
    }
    return defined;
}

void frmMovement::cmdExit_Click()
{
    dbExit = true;
    if (!cmdRover->isHidden())
        ResetRoverControls();
    const MovementWindowHooks& hooks = GetMovementWindowHooks();
    // The send hook stands last in the condition, so it runs only for a wireless event with a
    // defined movement that was changed here. The flag is cleared only when the hook reports
    // success, and the window closes either way.
    if (IsWirelessEvent(m_eventKey) && IsMovementDefined(m_eventKey) && m_redefined &&
        hooks.sendMovementToScorers && hooks.sendMovementToScorers(m_eventKey))
        m_redefined = false;
    if (hooks.refreshEventWindow)
        hooks.refreshEventWindow();
    close();
}
// Needs pairs, a number of at least 1, no missing pair, and a rover window that has been created.
// It says nothing about how much of the path has been entered.
bool frmMovement::HasRoverPath() const
{
    return m_pairs && udMissRover->value() >= 1 && !IsMissingPairChosen() && m_rover;
}

bool frmMovement::IsRoverPathRepeatFree(const QString& kind, qint64 key, bool firstRound)
{
    // With no rover path there is nothing that could repeat, so saving may continue.
    if (!HasRoverPath())
        return true;
    MovementRequest request = RequestFromScreen(kind, key, firstRound);
    // The last argument is 2 when the boards are dealt at the table (firstRound) and 1 otherwise.
    // Any text returned is the message to show; an empty optional means no repeat was found.
    const std::optional<QString> repeat =
        RoverRepeatMessage(GetMovement(request), udMissRover->value(), firstRound ? 2 : 1);
    if (!repeat)
        return true;
    MsgBox(*repeat, MsgStyle::OkOnly | MsgStyle::Exclamation);
    return false;
}

