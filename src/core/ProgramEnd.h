// Work the program must finish before it ends, whichever way it ends (the main window's close
// box, a work window's close box or a fatal start-up check).
#pragma once

#include <functional>

// The work EndProgram runs once before ending (empty: none).
void SetProgramEndWork(std::function<void()> work);
