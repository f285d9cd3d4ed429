// The movement window's entry boxes and options: each number is checked as its box is left,
// and the values that depend on it (boards, pair numbering, rover number) follow.
#include "movements/frmMovement.h"

#include "core/BoxValidation.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "movements/MissRoverRules.h"
#include "movements/MovementParams.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// Runs an action when a widget receives one kind of event, and lets the event go on.
class OnEvent : public QObject {
public:
    // The widget becomes the filter's parent, so Qt deletes the filter with it and callers can
    // create one with new and keep no pointer.
    OnEvent(QWidget* widget, QEvent::Type type, std::function<void()> action)
        : QObject(widget), m_type(type), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The action runs before the widget itself handles the event, so work that must follow the
        // widget's own handling has to be deferred by the action.
        if (event->type() == m_type)
            m_action();
        // The base class returns false here, which lets the event travel on to the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

// Spaces at the ends are ignored. Empty or non-numeric text gives 0 with ok false, so callers must
// test ok before using the result.
int WholeNumber(const QString& text, bool& ok)
{
    return text.trimmed().toInt(&ok);
}

}  // namespace

// The controls must exist before this runs. Qt emits clicked and activated for user actions, but
// valueChanged and toggled also fire when code sets a value; handlers on those two signals
// therefore test m_live or must tolerate being run by code.
void frmMovement::ConnectHandlers()
{
    connect(cmdInsertMovement, &QPushButton::clicked, this, [this] { cmdInsertMovement_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdViewMovement, &QPushButton::clicked, this, [this] { cmdViewMovement_Click(); });
    connect(cmdRover, &QPushButton::clicked, this, [this] { cmdRover_Click(); });
    connect(cboMovements, &QComboBox::activated, this, [this] { cboMovements_Click(); });
    connect(cboWinners, &QComboBox::activated, this, [this] { cboWinners_Click(); });
    connect(optRover, &QRadioButton::clicked, this, [this] { optRover_Click(); });
    connect(optMissingPair, &QRadioButton::clicked, this, [this] { optMissingPair_Click(); });
    for (QRadioButton* dir : {optMissRoverNS, optMissRoverEW})
        connect(dir, &QRadioButton::clicked, this, [this] {
            if (m_live)
                ResetRoverControls();
        });
    for (QRadioButton* opt : {optSkip, optShare})
        connect(opt, &QRadioButton::clicked, this, [this] {
            // Once the event's movement is defined, changing Skip or Share leaves the rover and
            // relay controls as they are.
            if (m_live && !IsMovementDefined(m_eventKey)) {
                ResetRoverControls();
                SetSkipRelayControls();
            }
        });
    for (QSpinBox* first : {udFirstNS, udFirstEW})
        connect(first, &QSpinBox::valueChanged, this, [this, first] {
            if (!m_live)
                return;
            int tables = 0;
            // With one winner the two directions share one run of numbers, so their ranges must
            // not overlap. With 7 tables and first NS 3, NS takes 3 to 9 and EW may start at 10;
            // with first EW 20, NS may start no later than 13.
            if (cboWinners->currentText() == kOneWinner) {
                if (!CheckNoOfTables(tables, true, 0))
                    InitPairNoUpDowns();
                else if (first == udFirstNS)
                    udFirstEW->setMinimum(udFirstNS->value() + tables);
                else
                    udFirstNS->setMaximum(udFirstEW->value() - tables);
            }
            ResetRoverControls();
        });
    connect(udMissRover, &QSpinBox::valueChanged, this, [this](int value) { udMissRover_Step(value); });
    // An empty box may always be left; Exit leaves without any check.
    auto* validation = new BoxValidation(this);
    validation->leaveWithoutCheck(cmdExit);
    const auto check = [validation](QLineEdit* box, bool (frmMovement::*validate)(), frmMovement* form) {
        // The check runs even on an empty box, with whatever it does to the dependent values;
        // emptiness just overrides its refusal to let the focus leave.
        validation->addBox(box, [box, validate, form] {
            return (form->*validate)() || box->text().trimmed().isEmpty();
        });
    };
    check(txtNoOfTables, &frmMovement::txtNoOfTables_Validate, this);
    check(txtNoOfRounds, &frmMovement::txtNoOfRounds_Validate, this);
    check(txtBoardsPerRound, &frmMovement::txtBoardsPerRound_Validate, this);
    check(txtInitEWMove, &frmMovement::txtInitEWMove_Validate, this);
    // The rounds allowed follow the movement and Skip or Share and Relay, so the user may go to
    // those choices to make the rounds typed fit; Save checks the rounds against the choice made.
    for (QWidget* choice : std::initializer_list<QWidget*>{fraSkipShare, cboMovements})
        validation->leaveWithoutCheck(txtNoOfRounds, choice);
    // Selected after the focus arrives, so that a mouse click does not undo the selection; a
    // box the focus has already left by then keeps no selection.
    for (QLineEdit* box :
         {txtNoOfTables, txtNoOfRounds, txtBoardsPerRound, txtInitEWMove, txtArrowSwitch})
        new OnEvent(box, QEvent::FocusIn, [box] {
            // The zero timer postpones the selection until the pending focus and mouse events have
            // been handled. Passing the box as context cancels the call if the box is destroyed
            // first.
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        });
    // A QLabel has no clicked signal, so the mouse release is caught with an event filter to
    // recalculate the total on a click.
    new OnEvent(lblNoOfBoardsV, QEvent::MouseButtonRelease, [this] { lblNoOfBoardsV_Click(); });
    connect(chkBdsDealtAtTable, &QCheckBox::toggled, this, [this] { chkBdsDealtAtTable_Click(); });
    connect(chkDblHow2Div, &QCheckBox::toggled, this, [this] { chkDblHow2Div_Click(); });
    for (QRadioButton* direction : {optUp, optDown})
        connect(direction, &QRadioButton::clicked, this, [this] { optUpDown_Click(); });
    connect(cmdViewDescription, &QPushButton::clicked, this,
            [this] { cmdViewDescription_Click(); });
    connect(cmdTableCards, &QPushButton::clicked, this, [this] { cmdTableCards_Click(); });
    connect(cmdTravellers, &QPushButton::clicked, this, [this] { cmdTravellers_Click(); });
}

bool frmMovement::txtNoOfTables_Validate()
{
    QString text = txtNoOfTables->text();
    int tables = 0;
    const bool ok = IsNoOfTablesValid(txtNoOfTables, text, tables, QStringLiteral("Tables"), false,
                                      m_pairs, cboMovements->currentIndex());
    // The text is written back even when the check refuses it, so the box shows whatever the check
    // left there.
    txtNoOfTables->setText(text);
    if (!ok)
        return false;
    if (m_pairs) {
        // The pair numbering is rebuilt from the new table count, so in a live window first pair
        // numbers chosen earlier return to their defaults: 1 and 8 for one winner at 7 tables, 1
        // and 1 for two.
        cboWinners_Click();
        lblNoOfBoardsV_Click();
        if (m_live && !IsMovementDefined(m_eventKey))
            ResetRoverControls();
        SetSkipRelayControls();
        return true;
    }
    if (IsLeagueEvent(m_eventKey))
        return true;
    const int entry = cboMovements->currentIndex();
    int rounds = 0;
    if (entry == 0) {
        // List entry 0 suggests one round fewer than the teams, capped at 12: 8 teams give 7
        // rounds, 14 or more give 12.
        rounds = tables <= 13 ? tables - 1 : 12;
    } else if (entry == 1) {
        if (tables < 7) {
            MsgBox(QStringLiteral("Number of teams must be at least 7"));
            return false;
        }
        // List entry 1 suggests an even number of rounds, so that they can be halved: 8 teams give
        // 6, 9 give 8, and 14 or more give 12.
        rounds = tables >= 14 ? 12 : (tables % 2 == 0 ? tables - 2 : tables - 1);
    } else {
        return true;
    }
    txtNoOfRounds->setText(QString::number(rounds));
    // Rounds the division up so that at least 24 boards are played: 7 rounds give 4 boards each,
    // 28 in all, and 12 rounds give 2 each, exactly 24.
    txtBoardsPerRound->setText(QString::number((24 + rounds - 1) / rounds));
    // Setting the text from code does not trigger the check made on leaving a box, so both checks
    // are called here to refresh the score-break details and the board total.
    txtNoOfRounds_Validate();
    txtBoardsPerRound_Validate();
    return true;
}

bool frmMovement::txtNoOfRounds_Validate()
{
    const int maxRounds = GetMaxRounds(SelectedKey(), m_pairs, cboMovements->currentIndex());
    QString text = txtNoOfRounds->text();
    int rounds = 0;
    const bool ok = IsNoOfRoundsValid(txtNoOfRounds, text, maxRounds, rounds, false, m_pairs,
                                      cboMovements->currentIndex());
    txtNoOfRounds->setText(text);
    // The blank move asks for the default, so a move typed for an earlier round count or direction
    // is not passed on.
    if (ok && !m_pairs && cboMovements->currentIndex() == 1 && !IsLeagueEvent(m_eventKey))
        ShowAwScoreBrDetails(QString(), rounds, optDown->isChecked());
    return ok;
}

bool frmMovement::txtInitEWMove_Validate()
{
    bool roundsOk = false;
    const int rounds = WholeNumber(txtNoOfRounds->text(), roundsOk);
    if (!roundsOk)
        return true;  // nothing to check the move against until the rounds are given
    QString text = txtInitEWMove->text();
    int move = 0;
    bool ok = IsInitEWMoveValid(txtInitEWMove, text, move, rounds, false);
    int teams = 0;
    // The second check also needs the number of teams; it is skipped while that box holds no
    // usable number, and the first result stands.
    if (ok && CheckNoOfTables(teams, true, 0))
        ok = IsScoreBreakMoveValid(txtInitEWMove, teams, rounds, move,
                                   chkBdsDealtAtTable->isChecked(), optDown->isChecked(), false);
    txtInitEWMove->setText(text);
    if (ok)
        ShowAwScoreBrDetails(txtInitEWMove->text(), rounds, optDown->isChecked());
    return ok;
}

bool frmMovement::txtBoardsPerRound_Validate()
{
    QString text = txtBoardsPerRound->text();
    int count = 0;
    const bool ok = IsBoardsPerRoundValid(txtBoardsPerRound, text, count, QStringLiteral("Round"), false);
    txtBoardsPerRound->setText(text);
    if (ok)
        lblNoOfBoardsV_Click();
    return ok;
}

void frmMovement::lblNoOfBoardsV_Click()
{
    int tables = 0;
    QString bprText = txtBoardsPerRound->text();
    int boardsPerRound = 0;
    // If either number is unusable, the label keeps its previous total.
    if (!CheckNoOfTables(tables, true, 0) ||
        !IsBoardsPerRoundValid(txtBoardsPerRound, bprText, boardsPerRound, QStringLiteral("Round"), true))
        return;
    // A library movement stores its own number of board sets, which may differ from the tables;
    // otherwise there is one set per table, so 7 tables with 4 boards a round show 28.
    const int sets = SelectedKind() == kPreDef
                         ? GetMovementValue(SelectedKey(), QStringLiteral("No_of_sets")).toInt()
                         : tables;
    lblNoOfBoardsV->setText(QString::number(boardsPerRound * sets));
}

void frmMovement::cboWinners_Click()
{
    if (!m_live)
        return;
    ResetRoverControls();
    int tables = 0;
    if (cboWinners->currentText() == kOneWinner) {
        lblArrowSwitch->show();
        txtArrowSwitch->show();
        if (CheckNoOfTables(tables, true, 0)) {
            // EW is set before NS because its change handler lowers the NS maximum to first EW
            // minus tables, here 1. Setting the NS range afterwards opens it up to 999 again.
            // Ranges come before values because a spin box clamps a value to its current range.
            udFirstEW->setRange(tables + 1, 999);
            udFirstEW->setValue(tables + 1);
            udFirstNS->setRange(1, 999);
            udFirstNS->setValue(1);
        } else {
            InitPairNoUpDowns();
        }
        // One-winner numbers do not overlap, so a pair number already tells the direction; with
        // two winners both directions start at 1 and the choice must be shown.
        fraMissRoverDir->hide();
    } else {
        lblArrowSwitch->hide();
        txtArrowSwitch->hide();
        InitPairNoUpDowns();
        udFirstNS->setValue(1);
        udFirstEW->setValue(1);
        fraMissRoverDir->show();
    }
}

void frmMovement::chkBdsDealtAtTable_Click()
{
    bool ok = false;
    const int rounds = WholeNumber(txtNoOfRounds->text(), ok);
    if (!ok) {
        // Without a round count the tick is taken back. This fires toggled once more, but the
        // nested call finds the box already clear and the recursion ends.
        chkBdsDealtAtTable->setChecked(false);
        return;
    }
    ShowAwScoreBrDetails(txtInitEWMove->text(), rounds, optDown->isChecked());
}

void frmMovement::chkDblHow2Div_Click()
{
    if (!m_live)
        return;
    // The choice is stored at once, without waiting for Save. The m_live test above keeps a tick
    // set by code while the window is not live from being written as a change.
    UpdateEvent({{"Data_changed", 1}, {"DblHow_2Div", chkDblHow2Div->isChecked() ? 1 : 0}},
                m_eventKey);
}

void frmMovement::optUpDown_Click()
{
    // the default initial move and the details follow the new direction
    if (!fraAwScBrDetails->isHidden())
        txtNoOfRounds_Validate();
}

void frmMovement::cboMovements_Click()
{
    if (m_live) {
        SizeMovementList();
        if (m_pairs) {
            InitPairNoUpDowns();
            ResetRoverControls();
        }
        // A false dbMovListLoaded suppresses the control update for a single call, since the flag
        // is set again below.
        if (dbMovListLoaded)
            SetMovementControls(SelectedKind(), SelectedKey(), m_pairs);
    }
    dbMovListLoaded = true;
}

void frmMovement::optMissingPair_Click()
{
    if (!m_live || !optMissingPair->isChecked())
        return;
    udMissRover->setValue(0);
    optMissRoverEW->show();
    ResetRoverControls();
}

void frmMovement::optRover_Click()
{
    // A rover is always entered as NS here, so EW is hidden and NS checked; optMissingPair_Click
    // brings the EW choice back.
    optMissRoverEW->hide();
    optMissRoverNS->setChecked(true);
    int tables = 0;
    if (!CheckNoOfTables(tables, true, 0))
        tables = 0;
    // While m_live is false, udMissRover_Step records the number and returns, so the step rules do
    // not alter the rover's starting number.
    m_live = false;  // the number set here is the rover's own, not a user step
    udMissRover->setValue(SetRoverValue(udFirstNS->value(), udFirstEW->value(), tables,
                                        cboWinners->currentText()));
    m_live = true;
    m_lastMissRover = udMissRover->value();
    cmdRover->show();
    optMissingPair_Click();
}

void frmMovement::udMissRover_Step(int newValue)
{
    // The signal carries just the new value, so the last one is remembered to tell up from down.
    // It is recorded even when the window is not live, so that the next user step is compared with
    // the number on screen.
    const int previous = m_lastMissRover;
    m_lastMissRover = newValue;
    if (!m_live)
        return;
    MissRoverStepInput in;
    in.up = newValue > previous;
    in.value = newValue;
    if (!CheckNoOfTables(in.tables, true, 0))
        in.tables = 0;
    in.firstNS = udFirstNS->value();
    in.firstEW = udFirstEW->value();
    in.winners = cboWinners->currentText();
    in.rover = optRover->isChecked();
    in.eastWest = optMissRoverEW->isChecked();
    in.libraryMovement = SelectedKind() == kPreDef;
    in.libraryMaxPair = in.libraryMovement ? GetMovementMaxPairNo(SelectedKey()) : 0;
    const StepResult result = StepMissRover(in);
    // A reset goes back to no number, and the remembered value becomes 0 to match, so the next
    // step up counts as up.
    if (result.action == StepAction::ResetRover) {
        m_live = false;
        ResetRoverControls();
        m_live = true;
        m_lastMissRover = 0;
        return;
    }
    if (result.value != newValue) {
        m_live = false;
        udMissRover->setValue(result.value);
        m_live = true;
        // The corrected number must be the one remembered. If a step from 7 to 8 is corrected to
        // 10, a following 9 counts as down; compared with 8 it would look like a step up.
        m_lastMissRover = result.value;
    }
    if (result.action == StepAction::HideRover)
        cmdRover->hide();
    else if (result.action == StepAction::ShowRover)
        cmdRover->show();
}
