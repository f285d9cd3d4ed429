// Contracts and results as typed on a traveller or sent by a table scorer: reading a contract,
// scoring it by the duplicate scoring table, and the small questions asked of a contract. Shared
// by the traveller window and the reading of wireless results.
#pragma once

#include <QString>
#include <optional>

// The contract text in the form the parsers take: blanks removed, "PASS" read as "passed",
// "Not played" remarks as "NP", a percentage remark ("40%-60%") as the artificial-score code
// "040060"; cut to 7 characters.
QString ConvertWlContract(const QString& contract, const QString& remarks);
// True when a table's remarks hold two percentages ("40%-60%"), as an artificial score does.
bool HoldsTwoPercentages(const QString& remarks);

// Reads a bid contract of level 1 to 7 ("4s", "3NTX", "2hxx"). On success the contract is
// rewritten in its stored form (level, strain, "x"/"xx"), and either the result is worked out
// from the tricks (result 999 on entry) or the tricks from the result. False leaves all as given.
bool SplitContract(QString& contract, int& level, QString& strain, QString& doubling, int& result,
                   int& tricks);

bool IsGameContract(int level, const QString& strain, const QString& doubling);
bool IsDeclarerVulnerable(int boardNo, const QString& declarer);

// The declaring side's score by the scoring table of the Laws: positive when the contract made,
// negative when it went down. result is the tricks above (or below) the contract.
int ContractScore(int level, const QString& strain, const QString& doubling, int result,
                  bool vulnerable);

// Splits a signed declarer score into the two stored scores (the side that gains holds it, the
// other 0); an unknown declarer leaves both as they are.
void ScoreToSides(int declarerScore, const QString& declarer, int& nsScore, int& ewScore);

// Reads a contract, a result ("=", "+1", "-2") and a declarer into what a traveller line holds.
// True when the outputs are to be stored; notPlayed is set for "NP". See the stored-score
// convention in core/TravellerRecord.h.
bool ParseContractResult(QString& contract, QString& result, QString& declarer, int& tricks,
                         int boardNo, int& nsScore, int& ewScore, QString& average,
                         bool& notPlayed);

// The strain of a stored contract ("S", "H", "D", "C" or "NT"); empty for "passed", "NP" and
// anything without one.
QString GetContractStrain(const QString& contract);

// An artificial score's code as the results can score it: six digits, the N/S percentage in
// the first three and the E/W percentage in the last three, each at most 100 and the two
// together at most 120 (as two "A++" averages give).
bool IsArtificialScoreCode(const QString& code);

// A lead card in its stored form, rank first and suit last: "SK" becomes "KS", "H10" "10H".
QString NormaliseLeadCard(const QString& lead);
// A lead as the traveller takes it when typed: blanks removed, "X" (a small card) as "x", and
// at most three characters.
QString TypedLeadCard(const QString& typed);
// A lead as typing keeps it ("SK", "H10", "Dx"), when typing keeps it whole and it names one
// card: a rank (A K Q J T 10 9 to 2, or x) and a suit (S H D C), either first, in any case.
// nullopt for anything else, an empty text included.
std::optional<QString> OneCardLead(const QString& text);
// A lead a table sent, in its stored form ("KS", "10H", "xD"), when it names one card as
// OneCardLead reads it; empty for anything else.
QString ReceivedLeadCard(const QString& sent);
