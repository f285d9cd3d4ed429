/*
 * Translates an event's stored settings into the fixed words and codes of the result files. The
 * functions keep no changing state; the charge code also depends on the event's date, and the
 * masterpoint flag on the name of the scale. Some answer an unlisted value with an empty text or
 * nullopt, others fall back on a fixed word, so a caller has to know which to expect.
 */
#include "nationalfiles/ResultFileCodes.h"

#include "core/ErrorLog.h"
#include "events/EventLists.h"

#include <QDate>

UsebioScoringWords GetUsebioScoringWords(const ResultEvent& event) {
    if (event.isPairs) {
        // Method 99 shares the words of method 0; an unlisted method leaves all three words empty,
        // even the event type.
        switch (event.scoringMethod) {
            case 0:
            case 99:
                return {QStringLiteral("PAIRS"), QStringLiteral("MATCH_POINTS"), QString()};
            case 1:
                return {QStringLiteral("PAIRS"), QStringLiteral("BUTLER_IMPS"), QString()};
            case 2:
                return {QStringLiteral("PAIRS"), QStringLiteral("CROSS_IMPS"), QString()};
            default:
                return {};
        }
    }
    if (event.isTeams || event.isTeamsT) {
        return {QStringLiteral("TEAMS"), QStringLiteral("IMPS"), event.ovimps.toUpper()};
    }
    if (event.isSwiss) {
        return {QStringLiteral("SWISS_TEAMS"), QStringLiteral("IMPS"), QStringLiteral("VPS")};
    }
    return {};
}

QString GetUsebioWinnerType(const ResultEvent& event) {
    if (event.isAnyTeams()) {
        return QStringLiteral("1");
    }
    // Both conditions are needed for one winner; any other Winners text or a DblHow_2Div other
    // than 0 gives 2.
    const bool one = event.row.Winners == QLatin1String("One") && event.row.DblHow_2Div == 0;
    return one ? QStringLiteral("1") : QStringLiteral("2");
}

bool IsBefore1stJuly2011(const QString& isoDate) {
    // Only the first ten characters count, so a time after the date does not matter: 2011-06-30
    // 00:00:00 is read as 30 June.
    const QDate date = QDate::fromString(isoDate.left(10), Qt::ISODate);
    if (!date.isValid()) {
        WriteLog(QStringLiteral(" IsBefore1stJuly2011: the date '") + isoDate +
                 QStringLiteral("' cannot be read"));
        return false;
    }
    return IsBefore1stJuly2011(date);
}

std::optional<QString> GetP2PChargeRate(const ResultEvent& event) {
    static const QStringList kBefore{QStringLiteral("0"), QStringLiteral("1")};
    static const QStringList kSince{
        QStringLiteral("02"), QStringLiteral("10"), QStringLiteral("03"), QStringLiteral("06"),
        QStringLiteral("21"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};
    // P2P_charge_rate is a position in the list, so the order of the codes must not change. Rate 2
    // has no code before July 2011 and gives 03 since. An unreadable date takes the newer list.
    const QStringList& codes = IsBefore1stJuly2011(event.row.Event_Date) ? kBefore : kSince;
    const int rate = event.row.P2P_charge_rate;
    if (rate < 0 || rate >= codes.size()) {
        return std::nullopt;
    }
    return codes.at(rate);
}

QString GetMasterPointType(int mpColour) {
    switch (mpColour) {
        case 0:
            return QStringLiteral("BLACK");
        case 1:
            return QStringLiteral("BLUE");
        default:
            return QString();
    }
}

QString GetMasterPointScaleName(int mpScale) {
    static const QStringList kNames{QStringLiteral("None"),     QStringLiteral("Club"),
                                    QStringLiteral("District"), QStringLiteral("County"),
                                    QStringLiteral("Regional"), QStringLiteral("National")};
    // value() gives an empty text for a negative or too large scale, which GetMpsAwardedFlag then
    // turns into N.
    return kNames.value(mpScale);
}

QString GetMpsAwardedFlag(int mpScale) {
    const QString name = GetMasterPointScaleName(mpScale);
    return name.isEmpty() || name == QLatin1String("None") ? QStringLiteral("N")
                                                           : QStringLiteral("Y");
}

QString GetMatchScoringMethod(const QString& ovimps) {
    // Letter case matters: IMPS in capitals gives VP.
    return ovimps == QLatin1String("IMPs") ? QStringLiteral("IMP") : QStringLiteral("VP");
}
