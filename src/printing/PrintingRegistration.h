// Puts printed output behind the results window's Print menu, the movement windows' print
// buttons and the names window's Print menu.
#pragma once

void RegisterPrinting();
