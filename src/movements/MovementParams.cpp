/*
 * Checks the numbers typed for a movement, and works out round limits, list kinds and whether a
 * library movement counts as a Mitchell. A number check reads the text with ReadNumber, tests a
 * range and, for tables and rounds, a parity rule; a refusal goes through Warn. MaxRoundsForKind
 * supplies a limit of the sort IsNoOfRoundsValid takes as maxRounds. IsScoreBreakMoveValid goes
 * further: it generates the whole movement and looks for repeats in it.
 */
#include "movements/MovementParams.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/MovementReaders.h"
#include "core/TextHelpers.h"
#include "movements/Movement.h"
#include "platform/Messages.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// A silent check shows nothing and leaves the focus alone, so the caller learns of the refusal
// from the false result only.
void Warn(const FocusAfterMessage& focus, bool silent, const QString& message)
{
    if (silent)
        return;
    MsgBox(message, MsgStyle::OkOnly | MsgStyle::Exclamation);
    focus();
}

// Trims the text and converts it; false for anything but a non-negative whole number.
bool ReadNumber(QString& text, int& value)
{
    text = text.trimmed();
    if (text.isEmpty() || !IsNonNegativeInteger(text))
        return false;
    // Digits too large for an int convert to 0, and the ranges tested after this call start at 1
    // or 2, so such input is still refused.
    value = text.toInt();
    return true;
}

}  // namespace

bool IsNoOfTablesValid(const FocusAfterMessage& focus, QString& text, int& count, const QString& noun, bool silent,
                       bool rangeOnly, int parityMode)
{
    // count is overwritten before the range test, so after a false result it may hold the refused
    // number.
    if (!ReadNumber(text, count))
        return false;
    if (count < 2 || count > 50) {
        Warn(focus, silent, QStringLiteral("Number of ") + noun + QStringLiteral(" must be between 2 and 50"));
        return false;
    }
    // An odd count passes at once; an even one needs rangeOnly, a nonzero parityMode or a league
    // event. The event is asked last, so it is looked up only when nothing else has settled the
    // matter.
    if (rangeOnly || parityMode != 0 || count % 2 == 1 || IsLeagueEvent(gCurrentEventKey))
        return true;
    Warn(focus, silent, QStringLiteral("Number of teams must be an ") + QStringLiteral("odd") + QStringLiteral(" number"));
    return false;
}

bool IsNoOfRoundsValid(const FocusAfterMessage& focus, QString& text, int maxRounds, int& rounds, bool silent,
                       bool rangeOnly, int parityMode)
{
    if (!ReadNumber(text, rounds))
        return false;
    // A maxRounds of 0, which MaxRoundsForKind gives for a kind without a formula, lets no number
    // pass.
    if (rounds < 2 || rounds > maxRounds) {
        Warn(focus, silent,
             maxRounds <= 0 ? QStringLiteral("Number of rounds must be greater than 2.")
                            : QStringLiteral("Number of rounds must be between 2 and ") +
                                  QString::number(maxRounds) + QStringLiteral("."));
        return false;
    }
    // parityMode 1 still demands an even number here, although it already lifts the parity rule in
    // IsNoOfTablesValid; only modes above 1 lift both.
    if (rangeOnly || parityMode > 1 || rounds % 2 == 0)
        return true;
    Warn(focus, silent, QStringLiteral("Number of rounds must be an ") + QStringLiteral("even") + QStringLiteral(" number"));
    return false;
}

bool IsBoardsPerRoundValid(const FocusAfterMessage& focus, QString& text, int& count, const QString& noun,
                           bool silent)
{
    // Reads into a local so that count keeps its old value on a refusal, unlike the checks of
    // tables and rounds.
    int value = 0;
    if (!ReadNumber(text, value))
        return false;
    if (value < 1 || value > 12) {
        Warn(focus, silent, QStringLiteral("Boards per ") + noun + QStringLiteral(" must be between ") +
                                QString::number(1) + QStringLiteral(" and ") + QString::number(12));
        return false;
    }
    count = value;
    return true;
}

bool IsInitEWMoveValid(const FocusAfterMessage& focus, QString& text, int& move, int rounds, bool silent)
{
    if (!ReadNumber(text, move))
        return false;
    // Half stays a fraction: 9 rounds give 4.5, so a move of 4 passes and 5 does not. With fewer
    // than 4 rounds no move passes.
    const double half = rounds / 2.0;
    if (move > 1 && move <= half)
        return true;
    Warn(focus, silent, QStringLiteral("Initial EW move must be between 2 and ") +
                            QString::number(half) + QStringLiteral("."));
    return false;
}

namespace {

// True when some NS pair meets the same EW pair twice or a pair plays a board set twice.
bool SeatsAMatchTwice(const MovementArray& array)
{
    // One extra row and column let the numbers, which start at 1, serve as indexes. With size 9,
    // the numbers 3 and 5 share slot 3 * 9 + 5 = 32.
    const int size = std::max(array.rows(), array.cols()) + 1;
    std::vector<bool> meetings(size_t(size * size)), nsSets(meetings), ewSets(meetings);
    const auto first = [size](std::vector<bool>& seen, int a, int b) {
        // A number that does not fit the table is reported like a repeat, so it never indexes
        // outside the vector.
        if (a < 0 || b < 0 || a >= size || b >= size || seen[size_t(a * size + b)])
            return false;
        seen[size_t(a * size + b)] = true;
        return true;
    };
    for (int round = 1; round <= array.rows(); ++round) {
        for (int table = 1; table <= array.cols(); ++table) {
            const MovementCell& cell = array.at(round, table);
            // Each call of first both tests and marks its slot, so it must run once per cell. A
            // cell with the same number on both sides, 0 included, counts as a repeat.
            if (cell.Pair_NS == cell.Pair_EW || !first(meetings, cell.Pair_NS, cell.Pair_EW) ||
                !first(nsSets, cell.Pair_NS, cell.Set_no) || !first(ewSets, cell.Pair_EW, cell.Set_no))
                return true;
        }
    }
    return false;
}

}  // namespace

bool IsScoreBreakMoveValid(const FocusAfterMessage& focus, int teams, int rounds, int move, bool boardsInRoundZero,
                           bool down, bool silent)
{
    const auto repeats = [=](int m) {
        return SeatsAMatchTwice(GetAwScoreBrMovement(teams, rounds, m, boardsInRoundZero, down));
    };
    if (!repeats(move))
        return true;
    // Tries larger moves up to rounds / 2, the same limit as in IsInitEWMoveValid: 3 for 7 rounds.
    // If none is free of repeats, smallest ends above the limit and the message advises fewer
    // rounds.
    int smallest = move + 1;
    while (smallest <= rounds / 2 && repeats(smallest))
        ++smallest;
    const QString advice = smallest <= rounds / 2
                               ? QStringLiteral("The initial EW move must be at least ") +
                                     QString::number(smallest) + QStringLiteral(".")
                               : QStringLiteral("Please choose fewer rounds.");
    Warn(focus, silent,
         QStringLiteral("With %1 teams and %2 rounds an initial EW move of %3 makes teams meet "
                        "twice. ")
                 .arg(teams)
                 .arg(rounds)
                 .arg(move) +
             advice);
    return false;
}

QString NormaliseArrowSwitch(const QString& text)
{
    QString result = text;
    return result.remove(QLatin1Char(' '));
}

bool IsArrowSwitchListValid(const QString& list, int rounds)
{
    const QString trimmed = list.trimmed();
    // An empty list is valid: no round is arrow-switched.
    if (trimmed.isEmpty())
        return true;
    // The added comma makes the last piece empty, and the loop leaves that one out: "2,4" becomes
    // "2", "4" and "". An empty piece further forward, as in "2,,4", is refused; a round listed
    // twice is not.
    const QStringList pieces = (trimmed + QStringLiteral(",")).split(QLatin1Char(','));
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        if (!IsNonNegativeInteger(pieces[i]))
            return false;
        const int round = pieces[i].toInt();
        if (round < 1 || round > rounds)
            return false;
    }
    return true;
}

QString ArrowSwitchMessage(int rounds)
{
    return QStringLiteral("Invalid arrow switched rounds. Arrow switched rounds must be greater "
                          "than 0 and less than or equal to ") +
           QString::number(rounds);
}

// For 8 tables a skip Mitchell gives 7 and a plain one 8; kAwOdd gives 8 for 9 teams; kAwScoreBr
// gives 6 for 8 teams and 8 for 9, so its limit is an even number.
int MaxRoundsForKind(const QString& kind, int tables, bool skip)
{
    if (kind == kMitchell)
        return skip && tables % 2 == 0 ? tables - 1 : tables;
    if (kind == kAwOdd)
        return tables - 1;
    if (kind == kAwScoreBr)
        return tables % 2 == 1 ? tables - 1 : tables - 2;
    return 0;
}

// The same index means different kinds for pairs and teams, so a change in the order of the list
// must be matched here. An index of -1 falls through to kPreDef.
QString GetSelectedMovementType(int listIndex, bool pairs, bool leagueEvent)
{
    if (pairs)
        return listIndex == 0 ? kMitchell : kPreDef;
    if (leagueEvent)
        return kPreDef;
    if (listIndex == 0)
        return kAwOdd;
    return listIndex == 1 ? kAwScoreBr : kPreDef;
}

bool IsDoubleHowell(const QString& movementName)
{
    const QString name = movementName.trimmed().toUpper();
    return (name.contains(QLatin1String("DOUBLE")) || name.contains(QLatin1String("DBL"))) &&
           name.contains(QLatin1String("HOWELL"));
}

// The order of the tests decides names that hold several words: "Hesitation Mitchell" must meet
// the first test before the second would accept it.
bool IsMitchellByName(const QString& description, int maxPair, int pairOneRows)
{
    const QString name = description.trimmed().toUpper();
    if (name.contains(QLatin1String("HESITATION")))
        return false;
    if (name.contains(QLatin1String("MITCHELL")))
        return true;
    if (name.contains(QLatin1String("HOWELL")))
        return false;
    if (name.contains(QLatin1String("WORGER")))
        return true;
    // Without a telling name the numbers decide: 16 pairs with pair 1 in 8 rows give 8 >= 8, a
    // Mitchell; 8 pairs with pair 1 in 7 rows give 4 >= 7, not one.
    return maxPair * 0.5 >= pairOneRows;
}

bool IsMovementMitType(qint64 movementKey)
{
    // Only a one-winner movement goes on to the naming rule; the key is tested first, so a
    // generated movement causes no lookup.
    if (movementKey <= 0 ||
        GetMovementValue(movementKey, QStringLiteral("Winners")) != kOneWinner)
        return true;
    const int maxPair = GetMatrixMaxPairNo(GetMoveMatrix(movementKey));
    const auto count = DbScalar(QStringLiteral("select Count(*) from tblMoveMatrix where "
                                               " (Pair_NS=1 or Pair_EW=1) and Movement_key = ?"),
                                MoveDb, {movementKey});
    // A failed count is logged and answered with false, so the caller cannot tell it from a
    // movement that is not a Mitchell.
    if (!count) {
        WriteLog(QStringLiteral(" IsMovementMitType"),
                 AppError{QStringLiteral("Cannot count the rounds of pair 1"), 0});
        return false;
    }
    return IsMitchellByName(GetMovementValue(movementKey, QStringLiteral("Description")), maxPair,
                            count->toInt());
}
