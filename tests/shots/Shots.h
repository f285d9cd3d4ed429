// Writes a picture of a window, as it stands on screen, to the folder named by VS_SHOTS_DIR.
#pragma once

#include <QString>

class QWidget;

// Shows the window if needed, lets it lay itself out and saves <name>.png; the window's size
// and place on the screen go into index.txt beside the pictures.
void Shot(QWidget& window, const QString& name);
// Where a picture or printout of that name goes (the folder named by VS_SHOTS_DIR).
QString ShotPath(const QString& fileName);
