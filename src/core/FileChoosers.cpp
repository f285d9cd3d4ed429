/*
 * Asks the user for a file under the club folder or for a folder, and returns the choice as a
 * path, keeping nothing between calls.
 */
#include "core/FileChoosers.h"

#include "core/AppContext.h"
#include "core/CDialog.h"
#include "core/Files.h"
#include "platform/Ui.h"

QString SelectOpenFile(const QString& title, const QString& startPath, const QString& filter)
{
    CDialog dialog;
    dialog.DialogTitle = title;
    dialog.Filename = gClubFolder + startPath;
    dialog.setFilter(filter);
    dialog.ShowOpen();
    // Filename was preset above, so Cancelled is what tells a choice from none.
    return dialog.Cancelled ? QString() : dialog.Filename;
}

QString BrowseForFolder(const QString& title, const QString& preselected)
{
    return GetExistingFolder(title.isEmpty() ? QStringLiteral("Select a Folder") : title,
                             preselected);
}
