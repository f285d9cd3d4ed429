// Where the table server (the smartphone family's scoring server of our own) is installed: the
// setting Wireless/SmartphoneFolder, by default the folder of this program, beside which the
// package installs it. The start-up check and the control panel both find it here.
#pragma once

#include <QString>

// The folder, with its closing separator.
QString TableServerFolder();
// The server's file name, as the process list shows it.
QString TableServerProgramName();
