// The movement window's buttons that lead to printing and to the movement's description; the
// printing and the description window belong to their own subsystems, reached through hooks.
#include "movements/frmMovement.h"

#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/MovementReaders.h"
#include "movements/MovementPrintHooks.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The match takes in the five spaces, so the word "Rounds" inside a description, followed by a
// single space, does not count as the gap.
const QString kRoundsGap = QStringLiteral("Rounds     ");

// A library entry's title is its description, after the rounds; a generated entry is its text.
QString TableCardsTitle(const QString& entry)
{
    // The search runs from the end and ignores case. In "6 Rounds     Short Howell" the gap starts
    // at 2 and is 11 characters long, so the title is what follows from 13, "Short Howell".
    const int at = entry.lastIndexOf(kRoundsGap, -1, Qt::CaseInsensitive);
    return at < 0 ? entry : entry.mid(at + kRoundsGap.size()).trimmed();
}

}  // namespace

void frmMovement::cmdViewDescription_Click()
{
    // An empty hook makes the button do nothing, without a message.
    const auto& view = GetMovementPrintHooks().viewDescription;
    if (!view)
        return;
    const qint64 key = SelectedKey();
    // Only a key above 0 is looked up in the library; otherwise the hook still runs, with an empty
    // text.
    view(key > 0 ? GetMovementValue(key, QStringLiteral("Full_descr")) : QString(), this);
}

void frmMovement::cmdTableCards_Click()
{
    const auto& print = GetMovementPrintHooks().printTableCards;
    if (!print)
        return;
    TableCardsRequest request;
    // Empty text or "7.5" makes toInt fail and leaves 0 in the value, so the result must be tested
    // before the value is used.
    const auto number = [](const QString& text, int& value) {
        bool ok = false;
        value = text.trimmed().toInt(&ok);
        return ok;
    };
    // Tables and rounds are parsed only to prove that the boxes hold whole numbers; they do not go
    // into the request.
    int tables = 0, rounds = 0;
    if (!number(txtNoOfTables->text(), tables) || !number(txtNoOfRounds->text(), rounds) ||
        !number(txtBoardsPerRound->text(), request.boardsPerRound) ||
        !number(lblNoOfBoardsV->text(), request.boards)) {
        ReportError(QStringLiteral("Error printing table cards"),
                    AppError{QStringLiteral("Type mismatch: the size boxes must hold whole numbers"),
                             13});
        return;
    }
    const qint64 key = SelectedKey();
    MovementRequest movement =
        RequestFromScreen(SelectedKind(), key, chkBdsDealtAtTable->isChecked());
    request.movement = GetMovement(movement);
    request.title = TableCardsTitle(cboMovements->currentText());
    // The description is read from the library only when m_hasDescription is set; otherwise the
    // request keeps its initial value.
    if (m_hasDescription)
        request.fullDescription = GetMovementValue(key, QStringLiteral("Full_descr"));
    request.winners = cboWinners->currentText();
    request.pairs = m_pairs;
    request.skipRound = key > 0 ? GetMovementSkipRound(key) : 0;
    print(request, this);
}

void frmMovement::cmdTravellers_Click()
{
    const MovementPrintHooks& hooks = GetMovementPrintHooks();
    if (!hooks.preTravelPrint)
        return;
    // An empty hasPrinter hook does not block printing; only a hook that answers false does.
    if (hooks.hasPrinter && !hooks.hasPrinter()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    if (MsgBox(QStringLiteral("Do you wish to print blank travellers for this movement?"),
               MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2) != MsgResult::Yes)
        return;
    hooks.preTravelPrint(GetNoOfBoards(m_eventKey, 0), this);
}
