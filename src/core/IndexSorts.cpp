/*
 * Builds the fixed-width text keys for the index sorts, compares them, and gives a sorted teams
 * ranking its places and ties.
 */
#include "core/IndexSorts.h"

#include "core/TextHelpers.h"

QString PaddedPiece(const QString& text) { return (text + QString(25, QLatin1Char(' '))).left(25); }

QString DayPiece(const QString& isoDate)
{
    const QDate date = QDate::fromString(isoDate.left(10), Qt::ISODate);
    // A date that cannot be read gives "0", which sorts after the dates since 1900, as their
    // numbers begin with a minus sign.
    return PaddedPiece(QString::number(date.isValid() ? date.daysTo(QDate(1900, 1, 1)) : 0));
}

int CompareSortKeys(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

void SwapIndexEntries(std::vector<int>& index, int a, int b) { std::swap(index[size_t(a)], index[size_t(b)]); }

void MarkTiedScores(TeamList& teams)
{
    QString previous;
    for (size_t i = 0; i < teams.size(); ++i) {
        const QString score = FormatNumberDot(teams[i].Total_vimps, 2);
        if (i > 0 && score == previous) {
            teams[i - 1].Tie = true;
            // The team above may itself have copied its place, so a longer tie keeps the first
            // one's.
            teams[i].Position = teams[i - 1].Position;
            teams[i].Tie = true;
        } else {
            teams[i].Tie = false;
            teams[i].Position = int(i) + 1;
        }
        previous = score;
    }
}
