/*
 * Turns the text typed into a traveller cell into what the grid shows, and fills in the cells that
 * follow from it. ProcessTrText picks the routine for the column. Contract, declarer and tricks
 * lead to a computed score once the row is complete; a typed score goes the other way and is
 * checked against the contract, or offers to delete it. TravellerEntryState is carried through the
 * calls and remembers whether the event is already marked and which score can be repeated. Text
 * turned down through refuse changes neither the grid nor this state.
 */
#include "scoring/TravellerEntry.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "platform/Messages.h"
#include "game/ContractScoring.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace {
QString cell(const Grid& grid, int row, int col) { return grid.textMatrix(row, col).trimmed(); }

int otherScoreColumn(int col) { return col == kTrNSScore ? kTrEWScore : kTrNSScore; }

// Every accepted or cleared value marks the row and the event, so that the screen and the
// database agree on what needs saving. The event is written once per board shown.
void markChanged(Grid& grid, int row, int col, TravellerEntryState& state)
{
    if (!state.dataChangedWritten) {
        UpdateEvent({{QStringLiteral("Data_changed"), 1}}, state.eventKey);
        state.dataChangedWritten = true;
    }
    MarkTravellerRowChanged(grid, row, col);
}

void storeCell(Grid& grid, int row, int col, const QString& text, TravellerEntryState& state)
{
    markChanged(grid, row, col, state);
    grid.setTextMatrix(row, col, text);
}

// An incomplete row keeps the score it shows, so a score typed before the contract is not wiped
// halfway through the entry.
void scoreIfComplete(Grid& grid, int row)
{
    if (IsContractRowComplete(grid, row)) {
        ScoreTravellerRow(grid, row);
    }
}

// What a column takes, for the message that refuses a text: the thing typed and the advice.
struct ColumnAdvice {
    const char* what;
    const char* title;
    const char* advice;
};

ColumnAdvice adviceFor(int col) {
    switch (col) {
        case kTrNS:
        case kTrEW:
            return {"pair number", "Pair Number Not Accepted",
                    "Type the number of the pair (of the team in a teams event), such as 5."};
        case kTrContract:
            return {"contract", "Contract Not Accepted",
                    "Type the level and the strain (C, D, H, S or NT), with x or xx when doubled, "
                    "such as 4S or 3NTx, or passed. The declarer and the tricks have columns of "
                    "their own."};
        case kTrBy:
            return {"declarer", "Declarer Not Accepted", "Type the declarer's seat: N, S, E or W."};
        case kTrTricks:
            return {"number of tricks", "Tricks Not Accepted",
                    "Type the tricks the declarer took, from 0 to 13."};
        case kTrLead:
            return {"lead", "Lead Not Accepted",
                    "Type the card led, its suit and its rank, such as SK, H10 or Dx; or leave the "
                    "cell empty."};
        case kTrNSScore:
        case kTrEWScore:
            return {"score", "Score Not Accepted",
                    "Type the score as a whole number (with a minus when the other side scored), "
                    "0 for a passed board, a percentage such as 60%, or an adjusted score (A, A+, "
                    "A-, A++, A--, A+- or A-+). The contract has a column of its own."};
        // This serves both fine columns. A new column needs a case of its own, or its refusals
        // would speak of a fine.
        default:
            return {"fine", "Fine Not Accepted", "Type the fine as a number, such as 3 or 1.5."};
    }
}

// Text the column does not take is said and changes nothing: the cell keeps its value.
EntryOutcome refuse(int col, const QString& typed) {
    const ColumnAdvice a = adviceFor(col);
    // All three texts go into one arg call, which fills them in a single pass. In chained calls a
    // typed "%2" would itself be taken for a placeholder.
    MsgBox(QStringLiteral("The %1 %2 was not accepted. %3")
               .arg(QLatin1String(a.what), typed.trimmed(), QLatin1String(a.advice)),
           MsgStyle::Exclamation, QLatin1String(a.title));
    return EntryOutcome::Refused;
}

EntryOutcome enterContract(Grid& grid, int row, const QString& editorText,
                           TravellerEntryState& state)
{
    QString squeezed = editorText.trimmed();
    squeezed.remove(QLatin1Char(' '));
    // The word passed stays in lower case, without inner spaces, because IsContractRowComplete and
    // ComputeContractScore compare with exactly that text. Anything else is put in upper case.
    QString text = squeezed == QLatin1String("passed") ? squeezed : editorText.trimmed().toUpper();
    // Empty text skips the test, so a contract can be cleared.
    if (!text.isEmpty()) {
        QString result = QStringLiteral("0");
        QString declarer;
        int tricks = 0;
        int ns = 0;
        int ew = 0;
        QString average;
        bool notPlayed = false;
        // The parse serves only as a test: the declarer, tricks and scores it yields are not used,
        // as they come from their own columns. A board marked as not played is refused too.
        if (!ParseContractResult(text, result, declarer, tricks, 1, ns, ew, average, notPlayed) ||
            notPlayed) {
            return refuse(kTrContract, editorText);
        }
    }
    storeCell(grid, row, kTrContract, text, state);
    // A passed board has no declarer or lead, so those cells are emptied. Returning here also
    // matters for the score: ScoreTravellerRow would write "0" over the word passed.
    if (text == QLatin1String("passed")) {
        grid.setTextMatrix(row, kTrNSScore, QStringLiteral("passed"));
        grid.setTextMatrix(row, kTrEWScore, QString());
        grid.setTextMatrix(row, kTrBy, QString());
        grid.setTextMatrix(row, kTrTricks, QStringLiteral("0"));
        grid.setTextMatrix(row, kTrLead, QString());
        return EntryOutcome::Stored;
    }
    scoreIfComplete(grid, row);
    return EntryOutcome::Stored;
}

EntryOutcome enterFine(Grid& grid, int row, int col, const QString& text,
                       TravellerEntryState& state)
{
    bool numeric = text.isEmpty();
    // The C locale makes the point the decimal sign whatever the system's settings. Empty text
    // counts as 0 and so clears the fine.
    const double value = text.isEmpty() ? 0 : QLocale::c().toDouble(text, &numeric);
    // "nan" and "inf" read as numbers, but no fine is one: they could never be stored.
    if (!numeric || !std::isfinite(value)) {
        return refuse(col, text);
    }
    markChanged(grid, row, col, state);
    // The cell is emptied, not refused, for 0 and for sizes beyond 99: 99 is kept, while 100 and
    // -120 leave it blank.
    if (value == 0 || std::abs(value) > 99) {
        grid.setTextMatrix(row, col, QString());
        return EntryOutcome::Stored;
    }
    grid.setTextMatrix(row, col, VarToSqlNumber(FormatNumberDot(value, 2).toDouble()));
    return EntryOutcome::Stored;
}

void enterPercentScore(Grid& grid, int row, int col, const QString& text)
{
    grid.setTextMatrix(row, col, text);
    const int other = otherScoreColumn(col);
    // A percentage already on the other side is kept, so two figures that do not add up to 100%
    // can be entered one after the other.
    if (!IsPercentText(cell(grid, row, other))) {
        grid.setTextMatrix(row, other, ComplementPercent(text));
    }
}

void enterAdjustedScore(Grid& grid, int row, int col, const QString& code)
{
    struct Adjusted {
        const char* code;
        const char* own;
        const char* other;
        bool keepOther;
    };
    // The codes with one mark or none speak for the side typed into, so a percentage already on
    // the other side is kept; those with two marks settle both. With 45% in E/W, A+ typed in N/S
    // gives 60% and 45%, while A+- gives 60% and 40%.
    static const Adjusted table[] = {
        {"A", "50%", "50%", true},     {"A+", "60%", "40%", true},
        {"A-", "40%", "60%", true},    {"A++", "60%", "60%", false},
        {"A--", "40%", "40%", false},  {"A+-", "60%", "40%", false},
        {"A-+", "40%", "60%", false},
    };
    const int other = otherScoreColumn(col);
    for (const Adjusted& a : table) {
        if (code == QLatin1String(a.code)) {
            grid.setTextMatrix(row, col, QLatin1String(a.own));
            if (!a.keepOther || !IsPercentText(cell(grid, row, other))) {
                grid.setTextMatrix(row, other, QLatin1String(a.other));
            }
            return;
        }
    }
}

EntryOutcome enterWholeScore(Grid& grid, int row, int col, QString text,
                             TravellerEntryState& state)
{
    // The scorer leaves off the final zero in this mode: 42 stands for 420. It must be put back
    // before the score is compared with the contract.
    if (state.omitLastZero) {
        text += QLatin1Char('0');
    }
    if (IsContractRowComplete(grid, row)) {
        // The answer may replace the typed score with the contract's, so everything below works on
        // the returned text.
        text = CheckScoreAgainstContract(grid, row, col, text);
    }
    // The range is tested after the zero is added: 4000 becomes 40000, which is beyond the 32767
    // that 16 bits hold, and is refused.
    const auto score = ToInteger16(text);
    if (!score) {
        ReportError(QStringLiteral("ProcessTrText - error on entering score"),
                    AppError{QStringLiteral("Overflow"), 6});
        return EntryOutcome::Refused;
    }
    const QString plain = QString::number(*score);
    // The word goes into the N/S column and E/W is emptied, whichever of the two was typed into.
    if (*score == 0) {
        grid.setTextMatrix(row, kTrNSScore, QStringLiteral("passed"));
        grid.setTextMatrix(row, kTrEWScore, QString());
        state.preRepeatValue = QStringLiteral("0");
        return EntryOutcome::Stored;
    }
    // The score is remembered as it would be typed, so 420 is kept as 42 when the last zero is
    // omitted. Otherwise repeating it would add a second zero.
    state.preRepeatValue = state.omitLastZero ? plain.left(plain.size() - 1) : plain;
    const int other = otherScoreColumn(col);
    // A minus means that the other side scored: -100 typed in N/S becomes 100 in E/W, and N/S is
    // emptied.
    const int target = *score > 0 ? col : other;
    grid.setTextMatrix(row, target, QString::number(std::abs(*score)));
    grid.setTextMatrix(row, target == col ? other : col, QString());
    // Lets the grid redraw both cells before a message may open over it.
    QCoreApplication::processEvents();
    const QString side = target == kTrNSScore ? QStringLiteral("N/S") : QStringLiteral("E/W");
    // Without tables no check is made. An unattainable score stays in the grid, and Doubtful tells
    // the caller so.
    if (state.tables &&
        !IsScoreAttainable(*state.tables, TravellerBoardShown(grid), side, std::abs(*score))) {
        MsgBox(QStringLiteral("This Score is not possible at this Vulnerability. Please check."));
        return EntryOutcome::Doubtful;
    }
    return EntryOutcome::Stored;
}

EntryOutcome enterScore(Grid& grid, int row, int col, const QString& working,
                        TravellerEntryState& state)
{
    QString text = working;
    // The copy is normalised and working stays as typed, since the percentage and adjusted score
    // tests need the original text.
    const bool whole = NormaliseInteger(text);
    if (!whole && !working.isEmpty() && !IsPercentText(working) && !IsAdjustedScoreCode(working)) {
        return refuse(col, working);
    }
    markChanged(grid, row, col, state);
    // Emptying one side empties both, as the two cells hold a single result. The contract is
    // deleted only if the scorer agrees.
    if (working.isEmpty()) {
        grid.setTextMatrix(row, kTrNSScore, QString());
        grid.setTextMatrix(row, kTrEWScore, QString());
        DeleteRowContract(grid, row);
        return EntryOutcome::Stored;
    }
    if (!whole) {
        if (IsPercentText(working)) {
            enterPercentScore(grid, row, col, working);
        } else {
            enterAdjustedScore(grid, row, col, working);
        }
        state.preRepeatValue = working;
        // A percentage or adjusted score does not come from a contract, so deleting the one in the
        // row is offered.
        DeleteRowContract(grid, row);
        return EntryOutcome::Stored;
    }
    return enterWholeScore(grid, row, col, text, state);
}

// A text that does not fit the column is refused and keeps the cell as it was.
EntryOutcome storeIf(bool accepted, Grid& grid, int row, int col, const QString& text,
                     TravellerEntryState& state)
{
    if (!accepted) {
        return refuse(col, text);
    }
    storeCell(grid, row, col, text, state);
    return EntryOutcome::Stored;
}
}  // namespace

bool IsAdjustedScoreCode(const QString& text)
{
    // These codes must match the table in enterAdjustedScore. One listed only here would be
    // accepted and mark the row, yet fill in no score. The match is exact, and ProcessTrText has
    // already put the text in upper case.
    static const QStringList codes = {QStringLiteral("A"),   QStringLiteral("A+"),
                                      QStringLiteral("A-"),  QStringLiteral("A++"),
                                      QStringLiteral("A--"), QStringLiteral("A+-"),
                                      QStringLiteral("A-+")};
    return codes.contains(text);
}

bool IsContractRowComplete(const Grid& grid, int row)
{
    const QString contract = cell(grid, row, kTrContract);
    // A passed board is complete by itself; any other contract needs its declarer and tricks. The
    // lead does not count, as it has no bearing on the score.
    return contract == QLatin1String("passed") ||
           (!contract.isEmpty() && !cell(grid, row, kTrBy).isEmpty() &&
            !cell(grid, row, kTrTricks).isEmpty());
}

// Works the score out from the contract, declarer and tricks cells with the board's vulnerability.
// The two texts are set only when it returns true.
bool ComputeContractScore(const Grid& grid, int row, int boardNo, QString& nsScore,
                          QString& ewScore)
{
    QString contract = cell(grid, row, kTrContract);
    if (contract == QLatin1String("passed")) {
        // N/S gets "0", not an empty text, so that CheckScoreAgainstContract expects 0 for a
        // passed board.
        nsScore = QStringLiteral("0");
        ewScore.clear();
        return true;
    }
    const QString declarer = cell(grid, row, kTrBy);
    int tricks = ToInteger16(cell(grid, row, kTrTricks)).value_or(0);
    int level = 0;
    QString strain;
    QString doubling;
    int result = 999;
    if (!SplitContract(contract, level, strain, doubling, result, tricks)) {
        return false;
    }
    int ns = -1;
    int ew = -1;
    ScoreToSides(ContractScore(level, strain, doubling, result,
                               IsDeclarerVulnerable(boardNo, declarer)),
                 declarer, ns, ew);
    // ns starts at -1, so a value still below 0 means that no score was assigned to the sides.
    if (ns < 0) {
        return false;
    }
    // Only the side that scored gets a number: 420 to N/S gives "420" and an empty E/W.
    nsScore = ns > 0 ? QString::number(ns) : QString();
    ewScore = ew > 0 ? QString::number(ew) : QString();
    return true;
}

// When the contract cannot be scored, both score cells stay as they are.
void ScoreTravellerRow(Grid& grid, int row)
{
    QString ns;
    QString ew;
    if (ComputeContractScore(grid, row, TravellerBoardShown(grid), ns, ew)) {
        grid.setTextMatrix(row, kTrNSScore, ns);
        grid.setTextMatrix(row, kTrEWScore, ew);
    }
}

void CopyContractFromRowAbove(Grid& grid, int row)
{
    // Row 1 has only the headings above it. A row with a contract, declarer or tricks of its own
    // is left alone, so nothing begun there is overwritten.
    if (row <= 1 || !cell(grid, row, kTrContract).isEmpty() || !cell(grid, row, kTrBy).isEmpty() ||
        !cell(grid, row, kTrTricks).isEmpty()) {
        return;
    }
    // Relies on the columns from contract to lead standing side by side. Only texts are copied:
    // the row is neither marked as changed nor scored here.
    for (int c = kTrContract; c <= kTrLead; ++c) {
        grid.setTextMatrix(row, c, grid.textMatrix(row - 1, c));
    }
}

bool DeleteRowContract(Grid& grid, int row)
{
    bool any = false;
    for (int c = kTrContract; c <= kTrLead; ++c) {
        any = any || !cell(grid, row, c).isEmpty();
    }
    // The question is asked only when there is something to delete. True means that the cells were
    // emptied.
    if (!any || MsgBox(QStringLiteral("Delete contract?"), MsgStyle::YesNo) != MsgResult::Yes) {
        return false;
    }
    for (int c = kTrContract; c <= kTrLead; ++c) {
        grid.setTextMatrix(row, c, QString());
    }
    return true;
}

QString CheckScoreAgainstContract(const Grid& grid, int row, int col, const QString& scoreText)
{
    const int typed = ToInteger16(scoreText).value_or(0);
    QString ns;
    QString ew;
    if (!ComputeContractScore(grid, row, TravellerBoardShown(grid), ns, ew)) {
        return scoreText;
    }
    // The expected score is seen from the column typed into, with a minus when the other side
    // scored. A contract worth 420 to N/S is expected as 420 in the N/S column and as -420 in E/W.
    int expected = 0;
    if (!ns.isEmpty()) {
        expected = col == kTrNSScore ? ns.toInt() : -ns.toInt();
    } else {
        expected = col == kTrEWScore ? ew.toInt() : -ew.toInt();
    }
    if (expected == typed) {
        return scoreText;
    }
    const QString question = QStringLiteral("The score ") + scoreText +
                             QStringLiteral(" doesn't match the contract.\n\nDo you want to correct it?");
    // Only No keeps the typed score. The corrected one keeps its sign, by which enterWholeScore
    // finds the right side.
    return MsgBox(question, MsgStyle::YesNo) == MsgResult::No ? scoreText
                                                              : QString::number(expected);
}

EntryOutcome ProcessTrText(Grid& grid, int row, int col, const QString& typed,
                           TravellerEntryState& state)
{
    const QString working = typed.trimmed().toUpper();
    switch (col) {
    case kTrNS:
    case kTrEW:
        return storeIf(IsNonNegativeInteger(working), grid, row, col, working, state);
    case kTrContract:
        // The contract gets the text as typed, because the word passed is recognised in lower case
        // and working is already in upper case.
        return enterContract(grid, row, typed, state);
    case kTrBy: {
        // Only the first letter counts, so "north" is stored as N. Empty text is accepted and
        // clears the declarer.
        const QString seat = working.left(1);
        if (!seat.isEmpty() && !QStringLiteral("NSEW").contains(seat)) {
            return refuse(col, working);
        }
        storeCell(grid, row, col, seat, state);
        scoreIfComplete(grid, row);
        return EntryOutcome::Stored;
    }
    case kTrTricks: {
        const bool tricks = working.isEmpty() ||
                            (IsNonNegativeInteger(working) && *ToInteger16(working) <= 13);
        const EntryOutcome outcome = storeIf(tricks, grid, row, col, working, state);
        // Emptying the tricks leaves the score alone. This matters in a passed row, which counts
        // as complete without tricks and would have its word replaced by "0".
        if (outcome == EntryOutcome::Stored && !working.isEmpty()) {
            scoreIfComplete(grid, row);
        }
        return outcome;
    }
    case kTrLead: {
        // Empty text is an accepted lead. For a card that OneCardLead does not take, the typed
        // text is passed on so that the refusal can quote it.
        const std::optional<QString> lead = working.isEmpty() ? QString() : OneCardLead(working);
        return storeIf(lead.has_value(), grid, row, col, lead.value_or(working), state);
    }
    case kTrNSScore:
    case kTrEWScore:
        return enterScore(grid, row, col, working, state);
    case kTrNSFine:
    case kTrEWFine:
        return enterFine(grid, row, col, working, state);
    // Other columns take no typed text here and are refused without a message.
    default:
        return EntryOutcome::Refused;
    }
}
