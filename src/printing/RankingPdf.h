// The ranking list saved as a PDF file in the club's results folder, beside the ranking data
// file, so that it can be printed or sent later without a printer at hand tonight.
#pragma once

#include "core/StepOutcome.h"

#include <QString>

// "rank" + the date as yymmdd + the description's letters and digits, lower case, ".pdf".
QString RankingPdfPath();
// Draws the last calculation's ranking list into that file, whole or not at all.
StepOutcome SaveRankingPdf();
