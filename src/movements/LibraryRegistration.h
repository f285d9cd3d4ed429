// Hands the movement library's windows and its renewal to the shell and the movement window.
#pragma once

void RegisterMovementLibrary();
