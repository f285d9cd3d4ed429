// Fills the results window's web entries at start-up.
#pragma once

void RegisterWebPages();
