// The main window's Club menu: change club, new club, change club folder and the national
// body's password item.
#pragma once

#include <QString>

class frmVelloscribe;

void ChangeClubCommand(frmVelloscribe* main);
void NewClubCommand(frmVelloscribe* main);
void ChangeClubFolderCommand();
void ClearPasswordCommand(frmVelloscribe* main);

// Letters, digits, "-" and space only (with the warning otherwise); a longer name is cut to 25
// characters in place.
bool IsValidClubFolder(QString& folderName);
