// Writes a picture of a window, as it stands on screen, to the folder named by VS_SHOTS_DIR.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Shows the window if needed, lets it lay itself out and saves <name>.png; the window's size
// and place on the screen go into index.txt beside the pictures.
void Shot(QWidget& window, const QString& name);
// Where a picture or printout of that name goes (the folder named by VS_SHOTS_DIR).
QString ShotPath(const QString& fileName);
// Runs the action, which shows a real modal message box, and pictures the box before closing it.
void ShotMessage(const std::function<void()>& showMessage, const QString& name);
