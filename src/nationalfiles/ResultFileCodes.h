// The fixed code words of the national result files: event type and scoring, winners,
// masterpoint type and scale, and the English body's pay-to-play charge code.
#pragma once

#include "nationalfiles/ResultFileInput.h"

#include <QString>
#include <optional>

struct UsebioScoringWords {
    QString eventType;     // "PAIRS", "TEAMS", "SWISS_TEAMS" or empty
    QString boardScoring;  // "MATCH_POINTS", "BUTLER_IMPS", "CROSS_IMPS", "IMPS" or empty
    QString matchScoring;  // "IMPS", "VPS" or empty
};
UsebioScoringWords GetUsebioScoringWords(const ResultEvent& event);
// "1" or "2".
QString GetUsebioWinnerType(const ResultEvent& event);
// True when the stored ISO date lies before 1 July 2011; false for a text that is no date.
bool IsBefore1stJuly2011(const QString& isoDate);
// The charge code by P2P_charge_rate and the event's date; nullopt when the rate has no code
// on that date (the caller reports it).
std::optional<QString> GetP2PChargeRate(const ResultEvent& event);
// "BLACK" or "BLUE"; empty for another colour.
QString GetMasterPointType(int mpColour);
// "None", "Club", "District", "County", "Regional", "National"; empty outside the English list.
QString GetMasterPointScaleName(int mpScale);
// "Y" for a scale that has a word and is not "None", otherwise "N".
QString GetMpsAwardedFlag(int mpScale);
// "IMP" when Event_ovimps is exactly "IMPs", otherwise "VP".
QString GetMatchScoringMethod(const QString& ovimps);
