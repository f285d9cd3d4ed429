// Puts the event list behind the main window's Scorer button.
#pragma once

void RegisterEventWindows();
