// Puts the names window behind the main window's Names button.
#pragma once

void RegisterNamesWindows();
