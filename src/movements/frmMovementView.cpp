// The movement window's View Movement button: the movement as the screen describes it, shown
// in the view window.
#include "movements/frmMovement.h"

#include "movements/MovementParams.h"
#include "movements/ViewMovement.h"
#include "movements/frmRover.h"
#include "movements/frmViewMov.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

// A generated movement has as many sets as tables, while a predefined one takes the number from
// its library record. An invalid table count gives 0 in both cases, before the library is asked.
int frmMovement::GetNoOfSets(qint64 movementKey, bool pairs)
{
    const QString kind = GetSelectedMovementType(cboMovements->currentIndex(), pairs, IsLeagueEvent(m_eventKey));
    int tables = 0;
    if (!CheckNoOfTables(tables, true, 0))
        return 0;
    if (kind == kPreDef)
        return GetMovementValue(movementKey, QStringLiteral("No_of_sets")).toInt();
    return tables;
}

void frmMovement::cmdViewMovement_Click()
{
    const qint64 key = SelectedKey();
    const QString kind = SelectedKind();
    // A refused parameter ends the click here, before the shared gMovementArray is overwritten.
    const auto p =
        ReadMovementParams(kind, GetMaxRounds(key, m_pairs, cboMovements->currentIndex()));
    if (!p)
        return;
    MovementRequest request = RequestFromScreen(kind, key, chkBdsDealtAtTable->isChecked());
    gMovementArray = GetMovement(request);
    // The window lives on the stack, which works because RunModal returns only once it is closed.
    // The grid must be filled before that call.
    frmViewMov view(this);
    view.diNoOfSets = GetNoOfSets(key, m_pairs);
    view.diBoardsPerRound = p->boardsPerRound;
    FillViewMovGrid(*view.fgViewMov, gMovementArray, p->boardsPerRound, view.diNoOfSets, true);
    RunModal(view);
}

// Creates the rover window once, from the screen as it is at that moment. While m_rover is set,
// later calls return at once and the existing window keeps its first setup.
void frmMovement::LoadRoverWindow()
{
    if (m_rover)
        return;
    RoverGridSetup setup;
    setup.eventKey = m_eventKey;
    setup.rounds = txtNoOfRounds->text().trimmed().toInt();
    setup.tables = txtNoOfTables->text().trimmed().toInt();
    setup.winners = cboWinners->currentText();
    setup.arrowSwitch = txtArrowSwitch->text();
    setup.northSouthChosen = optMissRoverNS->isChecked();
    setup.mitchell = GetSelectedMovementType(cboMovements->currentIndex(), true, false) == kMitchell;
    setup.skip = optSkip->isChecked();
    setup.defined = IsMovementDefined(m_eventKey);
    // Only a Mitchell gets its movement here. The miss or rover setting is reset first, so the
    // array describes the plain movement without it.
    if (setup.mitchell) {
        MovementRequest generated = RequestFromScreen(kMitchell, 0, false);
        generated.missRover = MissRoverSetting{};
        setup.movement = GetMovement(generated);
    }
    m_rover = new frmRover(this, cmdRover, setup);
}

void frmMovement::cmdRover_Click()
{
    if (udMissRover->value() == 0)
        return;
    const qint64 key = SelectedKey();
    const QString kind = GetSelectedMovementType(cboMovements->currentIndex(), true, false);
    // The values are not kept; the call is here for its checks, because LoadRoverWindow converts
    // the same boxes with a bare toInt. Every kind but a predefined one is checked as a Mitchell.
    if (!ReadMovementParams(kind == kPreDef ? kPreDef : kMitchell, GetMaxRounds(key, true, 0)))
        return;
    LoadRoverWindow();
    RunModal(*m_rover);
}
