// The results web page of an event: where it goes, the page frame with its style sheet and
// colour scheme, the heading and links rows, and the order of its sections (ranking, score
// cards, travellers with hand diagrams). The page is built in memory and written whole.
#pragma once

#include "web/WebPageInput.h"

#include <QString>

// The five colours of a scheme (1 blue, 2 green, 3 navy); all empty for any other value.
ColourScheme GetColourScheme(int scheme);
// The current club's scheme.
ColourScheme GetColourScheme();

// The outer table's width for the event (without unit).
QString PageWidth(const RankingHtmlInput& ranking, bool handicapped, int tablesInPlay);

// Reads the page's whole input: the results state, the club and the event, the scorer's two
// file choices (Print Hands and the deal file, as the club's options ask), the cards' lines and
// the deals.
WebPageInput LoadWebPageInput(bool omitClubName, bool handicapped);

// The whole page as text (lines ended by CR LF).
QString WriteResultsWebPage(const WebPageInput& page);

// The Print Hands file: the bare name of the chosen file, empty when cancelled.
QString ChooseHandRecordsPrintFile();

// Writes the current event's page as <ClubFolder>/WebPages/<fileName> from the last results
// calculation. False (after telling the scorer why) when the page could not be written.
bool MakeResultsWebPage(const QString& fileName, bool omitClubName, bool handicapped);
