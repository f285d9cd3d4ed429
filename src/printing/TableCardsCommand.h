// Table cards from the movement windows: the printer and the scorer's choices asked, then the
// fronts and, when wanted, the movement's description on the backs.
#pragma once

#include "movements/MovementPrintHooks.h"

class QWidget;

// The whole printout with its questions, from the movement windows.
void PrintTableCards(const TableCardsRequest& request, QWidget* owner);
