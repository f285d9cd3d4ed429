// Picking a file or folder of the club's in a dialog, opened where the club keeps such files.
#pragma once

#include <QString>

// The Open dialog in a subfolder of the club folder (startPath such as "/hands/*.pbn"); the
// chosen path, or "" when cancelled.
QString SelectOpenFile(const QString& title, const QString& startPath, const QString& filter);
// The folder chooser, opened on the preselected folder; "Select a Folder" for an empty title.
// The chosen folder, or "" when cancelled.
QString BrowseForFolder(const QString& title, const QString& preselected);
