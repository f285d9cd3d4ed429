/*
 * Asks for the number of boards and the boards per round before going on, or for a Swiss event the
 * number of matches and the boards of each, and stores them on the event. RunBoardCountEnquiry is
 * the way in and returns true only when the answers were accepted. OK checks both boxes before
 * anything is written; a Swiss event then goes through saveMatches, which also makes the match
 * rows. Cancel is the one way out that needs no valid answers.
 */
#include "scoring/frmTravelEnq.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "movements/MovementParams.h"
#include "platform/Ui.h"
#include "scoring/SwissEntry.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTravelEnq::frmTravelEnq(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmTravelEnq"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    lblNoOfBoards = new QLabel(QStringLiteral("Number of Boards"), this);
    lblNoOfBoards->setObjectName(QStringLiteral("lblNoOfBoards"));
    lblNoOfBoards->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNoOfBoards = new QLineEdit(this);
    txtNoOfBoards->setObjectName(QStringLiteral("txtNoOfBoards"));
    lblBdsPerRound = new QLabel(QStringLiteral("Boards per Round"), this);
    lblBdsPerRound->setObjectName(QStringLiteral("lblBdsPerRound"));
    lblBdsPerRound->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtBoardsPerRound = new QLineEdit(this);
    txtBoardsPerRound->setObjectName(QStringLiteral("txtBoardsPerRound"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default off on both buttons, Enter in a box does not press either of them.
    cmdCancel->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    const int boxWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("0000")) + 16;
    txtNoOfBoards->setFixedWidth(boxWidth);
    txtBoardsPerRound->setFixedWidth(boxWidth);

    auto* fields = new QGridLayout;
    fields->addWidget(lblNoOfBoards, 0, 0);
    fields->addWidget(txtNoOfBoards, 0, 1);
    fields->addWidget(lblBdsPerRound, 1, 0);
    fields->addWidget(txtBoardsPerRound, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The window is frameless, so it draws its own edge; naming the class keeps the border off the
    // labels and boxes inside.
    setStyleSheet(QStringLiteral("frmTravelEnq { border: 1px solid gray; }"));
    // A Swiss event is asked for its matches and the boards of each.
    m_swiss = IsSwissTeamsEvent(gCurrentEventKey);
    if (m_swiss) {
        lblNoOfBoards->setText(QStringLiteral("Number of Matches"));
        lblBdsPerRound->setText(QStringLiteral("Boards pe Match"));
    }
    connect(cmdOK, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
    CentreForm(this);
}

// The trimmed text is put back in the box, and the caller's number is set only on success. 1 and
// 50 are accepted, 0 and 51 refused.
bool frmTravelEnq::IsNoOfBoardsOK(int& boards) {
    const QString text = txtNoOfBoards->text().trimmed();
    txtNoOfBoards->setText(text);
    if (!IsNonNegativeInteger(text)) {
        return false;
    }
    const int value = *ToInteger16(text);
    if (value < 1 || value > 50) {
        return false;
    }
    boards = value;
    return true;
}

bool frmTravelEnq::IsNoOfBoardsValid(int& boards) {
    if (IsNoOfBoardsOK(boards)) {
        return true;
    }
    MsgBox(m_swiss ? QStringLiteral("Number of Matches must be between 1 and 50")
                   : QStringLiteral("Number of Boards must be between 1 and 50"),
           MsgStyle::OkOnly | MsgStyle::Exclamation);
    txtNoOfBoards->setFocus();
    return false;
}

// The first box that fails stops the step with the dialog still open. saveMatches closes the
// dialog itself, because it must stay open when the rows cannot be made.
void frmTravelEnq::okClicked() {
    int boards = 0;
    if (!IsNoOfBoardsValid(boards)) {
        return;
    }
    QString perRoundText = txtBoardsPerRound->text();
    int perRound = 0;
    if (!IsBoardsPerRoundValid(txtBoardsPerRound, perRoundText, perRound,
                               m_swiss ? QStringLiteral("Match") : QStringLiteral("Round"),
                               false)) {
        return;
    }
    if (m_swiss) {
        saveMatches(boards, perRound);
        return;
    }
    UpdateEvent(
        {{QStringLiteral("No_of_boards"), boards}, {QStringLiteral("Boards_per_round"), perRound}},
        gCurrentEventKey);
    accept();
}

void frmTravelEnq::saveMatches(int matches, int perMatch) {
    // The matches and their blank rows are made together or not at all.
    DbTransaction transaction(ScoreDb);
    // Each step runs only if the one before succeeded, so the commit is reached only with both the
    // event and the rows written.
    const bool ok =
        UpdateEvent({{QStringLiteral("No_of_rounds"), matches},
                     {QStringLiteral("Boards_per_round"), perMatch}},
                    gCurrentEventKey) &&
        InsertSwissRounds(gCurrentEventKey, matches, GetTablesInPlay(gCurrentEventKey, 0)) &&
        transaction.commit();
    if (!ok) {
        // Undone at once rather than when the transaction leaves scope, so that the error is
        // reported after the event has its old values back. The dialog stays open for another try.
        transaction.rollback();
        ReportError(QStringLiteral("frmTravelEnq - the matches were not made"),
                    AppError{QStringLiteral("The Swiss match rows could not be written."), 0});
        return;
    }
    accept();
}

// Ends the dialog through done(), because reject() is overridden to act as OK and would ask for
// valid numbers.
void frmTravelEnq::cancelClicked() {
    dbCancel = true;
    done(QDialog::Rejected);
}

// Qt calls this for Escape and for a window close. Both are handled as OK: valid answers are saved
// and accepted, invalid ones bring the message and leave the dialog open.
void frmTravelEnq::reject() {
    okClicked();
}

// dbCancel is cleared before the dialog runs, since cancelClicked only ever sets it. The caller
// gets true only if the dialog was accepted and not cancelled.
bool RunBoardCountEnquiry(QWidget* owner) {
    frmTravelEnq dialog(owner);
    dialog.dbCancel = false;
    return RunModal(dialog) == QDialog::Accepted && !dialog.dbCancel;
}
