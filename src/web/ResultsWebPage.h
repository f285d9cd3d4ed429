// The results web page of an event: where it goes, the page frame with its style sheet and
// colour scheme, the heading and links rows, and the order of its sections (ranking, score
// cards, travellers with hand diagrams). The page is built in memory and written whole.
#pragma once

#include "core/StepOutcome.h"
#include "web/WebPageInput.h"

#include <QString>

// The five colours of a scheme (1 blue, 2 green, 3 navy); all empty for any other value.
ColourScheme GetColourScheme(int scheme);
// The current club's scheme.
ColourScheme GetColourScheme();

// The outer table's width for the event (without unit).
QString PageWidth(const RankingHtmlInput& ranking, bool handicapped, int tablesInPlay);

// Reads the page's whole input: the results state, the club and the event, the cards' lines and
// the deals of the event's hand-record file. Asking, the scorer chooses the Print Hands file and,
// when the event has no hand-record file to read, the deal file, as the club's options ask; not
// asking, nothing is asked or shown, and what the scorer is to be told about the hand diagrams
// comes back in told.
WebPageInput LoadWebPageInput(bool omitClubName, bool handicapped, bool asking, QString& told);

// The whole page as text (lines ended by CR LF).
QString WriteResultsWebPage(const WebPageInput& page);

// The Print Hands file: the bare name of the chosen file, empty when cancelled.
QString ChooseHandRecordsPrintFile();

// Writes the current event's page as <ClubFolder>/WebPages/res<yymmdd><description>.htm from
// the last results calculation and says where it is, or why it could not be written. With
// fromEventSettings nothing is asked or shown: the words say too why hand diagrams were left
// out.
StepOutcome MakeResultsWebPage(bool fromEventSettings);
// The page's full path, as MakeResultsWebPage names it.
QString ResultsWebPagePath();
