/*
 * Interprets, formats and resets the values in an event's play rows. ClearTravellerResult writes
 * the very values that ClassifyTravellerResult reads as Missing, so the two must change together,
 * along with kMissingScoreCondition. The artificial-score functions convert between two
 * percentages and one text, and PairRowAddress builds a condition with its bound values.
 */
#include "events/PlayTables.h"

#include "core/Database.h"

TravellerResult ClassifyTravellerResult(const QString& contract, int nsScore, int ewScore,
                                        const QString& average)
{
    // The order of the tests decides: a row with an average is Artificial even when both scores
    // are -1, and a "passed" contract with both scores at -1 is still Missing.
    if (!average.trimmed().isEmpty()) {
        return TravellerResult::Artificial;
    }
    if (nsScore == -1 && ewScore == -1) {
        return TravellerResult::Missing;
    }
    if (contract.trimmed().compare(QLatin1String("passed"), Qt::CaseInsensitive) == 0) {
        return TravellerResult::PassedOut;
    }
    return TravellerResult::Played;
}

std::optional<QString> FormatArtificialScore(int nsPercent, int ewPercent)
{
    // The range keeps each number within three digits, which ParseArtificialScore relies on. The
    // two need not add up to 100: 60 and 60 give "060060".
    if (nsPercent < 0 || nsPercent > 100 || ewPercent < 0 || ewPercent > 100) {
        return std::nullopt;
    }
    return QStringLiteral("%1%2").arg(nsPercent, 3, 10, QLatin1Char('0'))
        .arg(ewPercent, 3, 10, QLatin1Char('0'));
}

std::optional<std::pair<int, int>> ParseArtificialScore(const QString& average)
{
    const QString text = average.trimmed();
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    return std::make_pair(text.left(3).toInt(), text.mid(3).toInt());
}

bool ClearTravellerResult(qint64 eventKey, int boardNo, int pairNs, int pairEw)
{
    DbTransaction transaction(ScoreDb);
    const bool cleared = ExecuteCommand(
        QStringLiteral("update tblTravellers set Contract='', Declarer='', Result_tricks=0, "
                       "Lead_card='', NS_score=-1, EW_score=-1, Average='' "
                       "where Event_Key=? and Board_no=? and Pair_NS=? and Pair_EW=?"),
        ScoreDb, true, {eventKey, boardNo, pairNs, pairEw});
    if (!cleared || !UpdateEvent({{QStringLiteral("Data_changed"), 1}}, eventKey)) {
        return false;
    }
    return transaction.commit();
}

RowAddress PairRowAddress(qint64 eventKey, int pairNumber, const QString& pairDirection,
                          const QString& winners)
{
    RowAddress address{QStringLiteral(" where Event_Key=? and Pair_Number=?"),
                       {eventKey, pairNumber}};
    // The direction is appended to the condition and to the params together, since the values are
    // bound to the question marks in order.
    if (winners.trimmed().compare(QLatin1String("Two"), Qt::CaseInsensitive) == 0) {
        address.condition += QStringLiteral(" and Pair_Direction=?");
        address.params << pairDirection;
    }
    return address;
}
