// The lists of the event window: VP scales, masterpoint scales and colours by national body,
// the charge codes by body, club and date, and the scoring list of each scoring code.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

QStringList VpScaleNames();
QStringList MpScaleNames(const QString& union_);
// Whether the event window offers the masterpoint scale: the Northern Irish, New Zealand and
// Australian bodies' clubs always, any other club once its national club number is set.
bool IsMpScaleOffered(const QString& union_, bool hasClubNumber);
// "black", "blue", or for the Irish body "Formulae", "Ready Reckoner".
QStringList MpColourNames(const QString& union_);

// The charge list and the position chosen in it for a new event.
struct ChargeList {
    QStringList entries;
    int defaultPosition = 1;
    bool fixedPosition = false;  // the position is chosen whatever the event stores
};
// sbuEventTypes: "<code> - <name>" entries of the Scottish body's event-type list.
// exemptStandardCharges: the club's own setting (UsesExemptStandardCharges) that events dated
// before 1 July 2011 take the old "Exempt"/"Standard" codes.
ChargeList ChargeListFor(const QString& union_, bool exemptStandardCharges, const QDate& date,
                         const QStringList& sbuEventTypes);

// The club setting "Clubs/<club folder>/ExemptStandardChargesBefore2011" (default off): a club
// that charged by the old two codes until 1 July 2011 keeps them for those events.
bool UsesExemptStandardCharges(const QString& clubFolder);

bool IsBefore1stJuly2011(const QDate& date);

// The entries of the scoring list for a scoring code: the three pairs methods for 0 to 2, one
// entry for 3, 4 and 99, none for any other code.
QStringList ScoringEntries(int scoringCode);
