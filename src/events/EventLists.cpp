/*
 * Supplies the texts the event window offers in its lists, chosen by national body, date or
 * scoring code. The lists are built afresh on each call and nothing is kept between calls; the one
 * outside value is a club's charge setting, read from the application settings. That setting goes
 * through the caller into ChargeListFor, which tests the event's date itself. Body codes are
 * matched exactly, and a body without a list of its own gets the general one at the function's
 * end.
 */
#include "events/EventLists.h"

#include "platform/Settings.h"

#include "events/EventTable.h"

QStringList VpScaleNames()
{
    return {QStringLiteral("WBF discrete"), QStringLiteral("WBF continuous"),
            QStringLiteral("EBU"),          QStringLiteral("SBU"),
            QStringLiteral("CBAI"),         QStringLiteral("IRL")};
}

QStringList MpScaleNames(const QString& union_)
{
    if (union_ == QLatin1String("CBAI")) {
        return {QStringLiteral("None"), QStringLiteral("Club"), QStringLiteral("Closed"),
                QStringLiteral("Open"), QStringLiteral("Regional"), QStringLiteral("Provincial")};
    }
    if (union_ == QLatin1String("NZB")) {
        return {QStringLiteral("None"), QStringLiteral("C Points")};
    }
    // The letters before a name do not identify an entry: A3, A2 and A each stand twice, as in "A3
    // ABF Super Congresses" and "A3 Club GNP". Only the position or the whole text tells them
    // apart.
    if (union_ == QLatin1String("ABF")) {
        return {QStringLiteral("None"),
                QStringLiteral("E Club events"),
                QStringLiteral("F Supervised play"),
                QStringLiteral("D Club Championships"),
                QStringLiteral("C Regional Championships"),
                QStringLiteral("B4c Special Club events"),
                QStringLiteral("B5i Interclub Tournaments"),
                QStringLiteral("B4s Special State events"),
                QStringLiteral("B5 Congress minor events"),
                QStringLiteral("B4 Congress Championships"),
                QStringLiteral("B3 Super Congress Champs"),
                QStringLiteral("B State Championships"),
                QStringLiteral("A3 ABF Super Congresses"),
                QStringLiteral("A2 Nat minor Championships"),
                QStringLiteral("A National Champs"),
                QStringLiteral("A3 Club GNP"),
                QStringLiteral("A2 Regional GNP"),
                QStringLiteral("A National GNP")};
    }
    return {QStringLiteral("None"),           QStringLiteral("Club"),
            QStringLiteral("District (x1.5)"), QStringLiteral("County (x2)"),
            QStringLiteral("Regional (x3)"),  QStringLiteral("National (x4)")};
}

bool IsMpScaleOffered(const QString& union_, bool hasClubNumber) {
    return hasClubNumber || union_ == QLatin1String("NIBU") || union_ == QLatin1String("NZB") ||
           union_ == QLatin1String("ABF");
}

QStringList MpColourNames(const QString& union_)
{
    if (union_ == QLatin1String("CBAI")) {
        return {QStringLiteral("Formulae"), QStringLiteral("Ready Reckoner")};
    }
    return {QStringLiteral("black"), QStringLiteral("blue")};
}

// Qt orders an invalid date before any valid one, so without the validity test an undated event
// would count as old.
bool IsBefore1stJuly2011(const QDate& date) { return date.isValid() && date < QDate(2011, 7, 1); }

bool UsesExemptStandardCharges(const QString& clubFolder)
{
    // An empty folder is answered before the settings are read, as the key would name no club.
    return !clubFolder.isEmpty() &&
           AppSettings::value(QStringLiteral("Clubs/") + clubFolder,
                              QStringLiteral("ExemptStandardChargesBefore2011"), false)
               .toBool();
}

ChargeList ChargeListFor(const QString& union_, bool exemptStandardCharges, const QDate& date,
                         const QStringList& sbuEventTypes)
{
    // Tested first, so for this body neither the club's setting nor the date has any effect.
    if (union_ == QLatin1String("SBU")) {
        return {sbuEventTypes, 10, false};
    }
    // With the setting on, an event of 30 June 2011 gets the two old codes and a fixed position;
    // one of 1 July 2011, or undated, gets the general list below.
    if (exemptStandardCharges && IsBefore1stJuly2011(date)) {
        return {{QStringLiteral("Exempt"), QStringLiteral("Standard")}, 1, true};
    }
    return {{QStringLiteral("02 - Null Session - Free"),
             QStringLiteral("10 - Normal Club Session"),
             QStringLiteral("03 - Xmas Party, AGM - Free"),
             QStringLiteral("06 - CiN Sims - Free"),
             QStringLiteral("21 - League/Knockout Event"),
             QStringLiteral("30 - Licensed Affiliated Event"),
             QStringLiteral("40 - Charity Licensed Event"),
             QStringLiteral("50 - Blue Pointed Event")},
            1,
            false};
}

QStringList ScoringEntries(int scoringCode)
{
    switch (scoringCode) {
    case kScoringMatchPoints:
    case kScoringButler:
    case kScoringCrossImps:
        return {QStringLiteral("Match Points"), QStringLiteral("Butler"),
                QStringLiteral("Cross Imps")};
    case kScoringImps: return {QStringLiteral("IMPs")};
    case kScoringVps: return {QStringLiteral("VPs")};
    case kScoringNone: return {QStringLiteral("None")};
    // An unknown code gives an empty list, so a caller must be ready to find no entry to select.
    default: return {};
    }
}
