// Puts the national result files into the results window's Make menu.
#pragma once

void RegisterNationalFiles();
