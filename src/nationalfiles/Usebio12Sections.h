// The sections of the USEBIO 1.2 file, each written from the input values into the file text.
// Shared by the 1.2 driver and the 1.0 writer, which reuses the score and contract texts.
#pragma once

#include "nationalfiles/PlayerLists.h"
#include "nationalfiles/ResultFileCodes.h"
#include "nationalfiles/ResultFileInput.h"
#include "nationalfiles/ResultFileText.h"

// The document start of the USEBIO version ("1.2", "1.0") and the CLUB element, with the empty
// line after it.
void WriteUsebioHeader(ResultFileText& file, const ResultClub& club, const QString& version);
// The name of the club in the file: the Scottish or Welsh body's own name for it when that list
// is available, else the club's name.
QString UsebioClubName(const ResultClub& club);
// The CONTACT block, when the club has a contact name.
void WriteUsebioContact(ResultFileText& file, const ResultClub& club);
// The EVENT start tag and the program, description, date and country lines of both versions.
void WriteUsebioEventStart(ResultFileText& file, const ResultFileInput& in,
                           const QString& eventType);
// A PAIR's start tag, number, boards, masterpoints and (unless the event has no scoring) its
// direction, place and score.
void WriteUsebioPairElements(ResultFileText& file, const ResultFileInput& in,
                             const PairRecord& pair, const QString& startTag, int number,
                             const QString& direction, const QString& place);
// The EVENT start line, its header elements, the empty line and the CONTACT block.
void WriteUsebio12Event(ResultFileText& file, const ResultFileInput& in,
                        const UsebioScoringWords& words, const QString& chargeCode, bool webSite);
// PARTICIPANTS of a pairs event; false when a player is missing from the register (the element
// is then left open, as the file is not kept).
bool WriteUsebioPairs(ResultFileText& file, const ResultFileInput& in, const PlayerRegister& names,
                      PlayerLists& lists);
// One BOARD element (its start tag given) per board of a pairs event; ewOffset is added to the
// East-West pair numbers.
void WriteUsebioBoards(ResultFileText& file, const ResultFileInput& in, const QString& boardScoring,
                       const QString& startTag, int ewOffset);
// What the 1.2 file adds to East-West pair numbers: the tables of a two-winner field.
int UsebioEastWestOffset(const ResultEvent& event);
// PARTICIPANTS of a teams event; false when a player is missing.
bool WriteUsebioTeams(ResultFileText& file, const ResultFileInput& in, const PlayerRegister& names,
                      PlayerLists& lists, bool webSite);
// The MATCH elements of teams scored from travellers and of Swiss teams.
void WriteUsebioMatches(ResultFileText& file, const ResultFileInput& in, bool webSite);

// A line with both scores entered or an artificial score.
bool IsTravellerLineScored(const TravellerRecord& line);
// The SCORE text of a line: the artificial-score code, the N/S score, "-" and the E/W score, or 0.
QString GetTravellerScoreText(const TravellerRecord& line);
// CONTRACT, PLAYED_BY, LEAD and TRICKS of a line with a contract.
void WriteUsebioContract(ResultFileText& file, const TravellerRecord& line, int indent);
// The place text: the position, "=" behind it when tied.
QString UsebioPlace(int position, bool tie);
// The two sides' points of a line by the 1.2 board-scoring word ("MATCH_POINTS" nudged so that
// a split top still adds up, "BUTLER_IMPS" and "CROSS_IMPS" as they are); nothing for another.
void WriteLinePoints(ResultFileText& file, const TravellerRecord& line,
                     const QString& boardScoring);
// The masterpoints of a pair or team, when the event awards them and it has some.
void WriteMasterPoints(ResultFileText& file, const ResultFileInput& in, int masterPoints);
