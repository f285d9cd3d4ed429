// The printouts a window starts straight on the printer: the printer is asked for first, then
// the printout is drawn on it.
#pragma once

#include "core/QrCard.h"

#include <QString>
#include <vector>

class QWidget;

// Prints the travellers of boards 1 to boards on the printer chosen in the print dialog.
void PreTravelPrint(int boards, QWidget* owner);

// Prints the current event's log on the printer the scorer chooses.
void PrintCorrectionLog(QWidget* owner);

// The whole printout on the printer the scorer chooses.
void PrintQrCards(const QString& title, const std::vector<QrCard>& cards, QWidget* owner);
