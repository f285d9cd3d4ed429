/*
 * Turns a deal's tags into the solver's request line and the solver's answer into a DealAnalysis,
 * and an analysis back into text for storing and for PBN tags. SolverAnswerLine writes the form
 * that ReadSolverAnswer parses, so a change of format has to be made in both.
 */
#include "analysis/DealAnalysis.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int kFigures = 20;
constexpr qsizetype kLongestContracts = 200;  // ten contracts of the longest form and more

}  // namespace

QString SolverDealer(const QString& dealerTag, int boardNo) {
    static const QString seats = QStringLiteral("NESW");
    const QString first = dealerTag.trimmed().left(1).toUpper();
    if (!first.isEmpty() && seats.contains(first)) {
        return first;
    }
    // The double remainder keeps the index between 0 and 3 for a board number of 0 or less too:
    // board 6 gives 1, East, and board 0 gives 3, West.
    return QString(seats.at(((boardNo - 1) % 4 + 4) % 4));
}

QString SolverVulnerability(const QString& vulnerableTag, int boardNo) {
    const QString tag = vulnerableTag.trimmed();
    const auto is = [&tag](const char* name) {
        return tag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("None") || is("Love") || tag == QLatin1String("-")) {
        return QStringLiteral("None");
    }
    if (is("NS") || is("EW")) {
        return tag.toUpper();
    }
    if (is("All") || is("Both")) {
        return QStringLiteral("All");
    }
    // The cycle of sixteen boards: each row of four moves the pattern one place on.
    static const char* const cycle[16] = {"None", "NS",   "EW", "All", "NS",   "EW",
                                          "All",  "None", "EW", "All", "None", "NS",
                                          "All",  "None", "NS", "EW"};
    // Board 13 gives index 12, All; board 17 starts over at None.
    return QString::fromLatin1(cycle[((boardNo - 1) % 16 + 16) % 16]);
}

QString SolverRequestLine(const SolveRequest& request) {
    return request.dealer + QLatin1Char(' ') + request.vulnerable + QLatin1Char(' ') +
           request.deal.trimmed();
}

bool ReadSolverAnswer(const QString& line, DealAnalysis& analysis, QString& why) {
    const QStringList fields = line.trimmed().split(QLatin1Char(' '));
    if (fields.value(0) == QLatin1String("error")) {
        why =
            QStringLiteral("the solver refused the deal: ") + fields.mid(1).join(QLatin1Char(' '));
        return false;
    }
    // No digit goes above d, the thirteen tricks of a full deal.
    static const QRegularExpression figures(QStringLiteral("^[0-9a-d]{20}$"));
    bool scored = false;
    const int score = fields.value(1).toInt(&scored);
    // A contract holds a space itself ("NS 4S+1"), so the fields after the score are joined again.
    const QString contracts = fields.mid(2).join(QLatin1Char(' '));
    if (fields.size() < 3 || !figures.match(fields[0]).hasMatch() || !scored ||
        contracts.isEmpty() || contracts.size() > kLongestContracts) {
        why = QStringLiteral("the solver's answer could not be read");
        return false;
    }
    // Reached only when the whole line has passed, so a refused line leaves the caller's analysis
    // untouched.
    analysis.tricks = fields[0];
    analysis.parScore = score;
    analysis.parContracts = contracts;
    return true;
}

QString SolverAnswerLine(const DealAnalysis& analysis) {
    return analysis.tricks.left(kFigures) + QLatin1Char(' ') + QString::number(analysis.parScore) +
           QLatin1Char(' ') + analysis.parContracts;
}

QString OptimumScoreText(int northSouthScore) {
    return QStringLiteral("NS ") + QString::number(northSouthScore);
}

QString ParContractText(const QString& parContracts) {
    return parContracts.split(QLatin1Char(';')).join(QStringLiteral(", "));
}
