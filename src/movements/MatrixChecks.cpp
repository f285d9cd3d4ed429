/*
 * Checks and converts a movement matrix held as cell texts. Before storing, CheckMatrixCells looks
 * for faults and GetMatrixFromTexts then turns the texts into numbers; MatrixTextsFromArray goes
 * the other way for showing a stored movement. During typing, MatrixCellText decides what a cell
 * keeps and GetNextCellValue proposes the next entry. They share the layout of three columns for
 * each table and the rule that set A is number 1.
 */
#include "movements/MatrixChecks.h"

#include "core/TextHelpers.h"

namespace {
bool Empty(const QString& text) { return text.trimmed().isEmpty(); }

// Pair numbers compare as whole numbers ("07" is pair 7).
qint64 PairNo(const QString& text) { return text.trimmed().toLongLong(); }

// Table 2 owns columns 4, 5 and 6: 3 * 2 - 2 for north-south, 3 * 2 - 1 for the set and 3 * 2 for
// east-west.
int NsCol(int table) { return 3 * table - 2; }
int SetCol(int table) { return 3 * table - 1; }
int EwCol(int table) { return 3 * table; }

std::optional<MatrixFault> MissingCell(const MatrixTexts& m)
{
    for (int r = 1; r <= m.rounds; ++r) {
        for (int t = 1; t <= m.tables; ++t) {
            if (Empty(m.at(r, NsCol(t))) || Empty(m.at(r, SetCol(t))) || Empty(m.at(r, EwCol(t)))) {
                // The fault points to the table's north-south cell whichever of the three is
                // blank, hence the vague wording.
                return MatrixFault{r, NsCol(t), QStringLiteral("Data missing around here")};
            }
        }
    }
    return std::nullopt;
}

// Without oneWinnerPairs the two directions are numbered separately: north-south 3 and east-west 3
// in one round are different pairs and pass. The fault shows the second of the two equal cells.
std::optional<MatrixFault> DuplicatePair(const MatrixTexts& m, bool oneWinnerPairs)
{
    for (int r = 1; r <= m.rounds; ++r) {
        // NS cells left to right, then EW cells: a cell is compared with the later ones
        std::vector<int> order;
        for (int t = 1; t <= m.tables; ++t) {
            order.push_back(NsCol(t));
        }
        for (int t = 1; t <= m.tables; ++t) {
            order.push_back(EwCol(t));
        }
        for (size_t i = 0; i < order.size(); ++i) {
            const int col = order[i];
            const bool ns = GetMatrixColKind(col) == QLatin1String("NSCol");
            // Turns a column back into its table: columns 4 and 6 give 6 / 3 and 8 / 3, both 2 in
            // whole numbers.
            const int table = (col + 2) / 3;
            for (int t = 1; t <= m.tables; ++t) {
                std::vector<int> later;
                if (oneWinnerPairs) {
                    if (ns && t > table) {
                        later.push_back(NsCol(t));
                    }
                    if (ns ? t >= table : t > table) {
                        later.push_back(EwCol(t));
                    }
                } else if (t > table) {
                    later.push_back(ns ? NsCol(t) : EwCol(t));
                }
                for (int other : later) {
                    if (PairNo(m.at(r, col)) == PairNo(m.at(r, other))) {
                        return MatrixFault{r, other, QStringLiteral("Duplicate pair number")};
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// Compares each table with the tables of later rounds that have the same set. Two tables sharing a
// set within one round are not a fault here.
std::optional<MatrixFault> SetPlayedAgain(const MatrixTexts& m, bool oneWinnerPairs)
{
    for (int r = 1; r <= m.rounds; ++r) {
        for (int t = 1; t <= m.tables; ++t) {
            const qint64 ns = PairNo(m.at(r, NsCol(t)));
            const qint64 ew = PairNo(m.at(r, EwCol(t)));
            const QString set = m.at(r, SetCol(t)).trimmed();
            for (int r2 = r + 1; r2 <= m.rounds; ++r2) {
                for (int t2 = 1; t2 <= m.tables; ++t2) {
                    if (m.at(r2, SetCol(t2)).trimmed() != set) {
                        continue;
                    }
                    const qint64 ns2 = PairNo(m.at(r2, NsCol(t2)));
                    const qint64 ew2 = PairNo(m.at(r2, EwCol(t2)));
                    // With one winner, a pair that met the set sitting north-south and meets it
                    // again east-west has played it twice; with two winners those are two pairs.
                    const bool again = oneWinnerPairs
                                           ? (ns == ns2 || ns == ew2 || ew == ns2 || ew == ew2)
                                           : (ns == ns2 || ew == ew2);
                    if (again) {
                        // The later round is shown, because that is where the set comes round
                        // again.
                        return MatrixFault{r2, SetCol(t2),
                                           QStringLiteral("Board played already by the same pair")};
                    }
                }
            }
        }
    }
    return std::nullopt;
}
}  // namespace

MatrixTexts::MatrixTexts(int rounds_, int tables_)
    : rounds(rounds_), tables(tables_), cells(size_t(rounds_))
{
    // The cells must exist before at and set are used, as both index the row directly and do not
    // extend it.
    for (QStringList& row : cells) {
        for (int c = 0; c < 3 * tables_; ++c) {
            row << QString();
        }
    }
}

std::optional<MatrixFault> CheckMatrixCells(const MatrixTexts& matrix, bool oneWinnerPairs)
{
    // This has to come first: a blank cell reads as pair 0, so two blanks would otherwise be
    // reported as a duplicate pair.
    if (auto fault = MissingCell(matrix)) {
        return fault;
    }
    if (auto fault = DuplicatePair(matrix, oneWinnerPairs)) {
        return fault;
    }
    return SetPlayedAgain(matrix, oneWinnerPairs);
}

// Expects texts that passed CheckMatrixCells. Nothing is reported here, and a pair text that is
// not a number would quietly become 0.
MovementArray GetMatrixFromTexts(const MatrixTexts& matrix)
{
    MovementArray array(matrix.rounds, matrix.tables);
    for (int r = 1; r <= matrix.rounds; ++r) {
        for (int t = 1; t <= matrix.tables; ++t) {
            MovementCell& c = array.at(r, t);
            c.Pair_NS = int(PairNo(matrix.at(r, NsCol(t))));
            c.Set_no = GetSetNo(matrix.at(r, SetCol(t)));
            c.Pair_EW = int(PairNo(matrix.at(r, EwCol(t))));
        }
    }
    return array;
}

MatrixTexts MatrixTextsFromArray(const MovementArray& matrix)
{
    MatrixTexts texts(matrix.rows(), matrix.cols());
    for (int r = 1; r <= matrix.rows(); ++r) {
        for (int t = 1; t <= matrix.cols(); ++t) {
            const MovementCell& c = matrix.at(r, t);
            texts.set(r, NsCol(t), QString::number(c.Pair_NS));
            texts.set(r, SetCol(t), GetSetLetter(c.Set_no));
            texts.set(r, EwCol(t), QString::number(c.Pair_EW));
        }
    }
    return texts;
}

QString GetMatrixColKind(int col)
{
    // The kinds repeat every three columns: column 4 is NSCol, 5 is Set and 6 is EWCol.
    if ((col - 1) % 3 == 0) {
        return QStringLiteral("NSCol");
    }
    if ((col - 2) % 3 == 0) {
        return QStringLiteral("Set");
    }
    return QStringLiteral("EWCol");
}

// Works for sets 1 to 26, A to Z; numbers outside that range give characters that are not letters.
QString GetSetLetter(int set) { return QString(QChar(u'A' + set - 1)); }

// Blank text gives 0 and "c2" gives 3. Other characters are not refused, a digit for instance
// gives a negative number, so callers must check the range.
int GetSetNo(const QString& text)
{
    const QString t = text.trimmed().toUpper();
    return t.isEmpty() ? 0 : t.at(0).unicode() - u'A' + 1;
}

std::optional<QString> MatrixCellText(const QString& kind, const QString& typed,
                                      std::optional<int> maxPairNo, int sets)
{
    if (kind == QLatin1String("Set")) {
        // Typing "cd" in a movement with 4 sets keeps "C"; an "e" would be set 5 and leaves the
        // cell empty.
        const QString letter = typed.trimmed().toUpper().left(1);
        const int set = GetSetNo(letter);
        return set >= 1 && set <= sets ? letter : QString();
    }
    // This comes before the test of the maximum, so text that is no number is emptied even when
    // the maximum is unknown.
    if (!IsNonNegativeInteger(typed.trimmed())) {
        return QString();
    }
    if (!maxPairNo) {
        return std::nullopt;
    }
    // The text is kept as typed, spaces and leading zeros included, since PairNo reads past them.
    return PairNo(typed) > *maxPairNo ? QString() : typed;
}

std::optional<QString> GetNextCellValue(const QString& kind, const QString& previous,
                                        const QString& newCell, std::optional<int> maxPairNo,
                                        int sets)
{
    const QString prev = previous.trimmed();
    // An empty answer means there is nothing to propose: the cell is already filled, or there is
    // no previous value to count on from.
    if (!Empty(newCell) || prev.isEmpty()) {
        return QString();
    }
    if (kind == QLatin1String("Set")) {
        const int next = GetSetNo(prev) + 1;
        // With 4 sets, C is followed by D, and D gives 5, which is past the last set and starts
        // again at A.
        return next > sets ? QStringLiteral("A") : GetSetLetter(next);
    }
    if (!IsNonNegativeInteger(prev)) {
        return QString();
    }
    if (!maxPairNo) {
        return std::nullopt;
    }
    const qint64 next = prev.toLongLong() + 1;
    // With a maximum of 12, pair 11 is followed by 12 and pair 12 by 1.
    return next > *maxPairNo ? QStringLiteral("1") : QString::number(next);
}
