// Puts the file transfer, the simultaneous-pairs files and the club site's upload into the hooks
// of the windows that offer them.
#pragma once

void RegisterTransfers();
