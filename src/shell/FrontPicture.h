// The pictures the main window shows for a club, one chosen per club and turned on by a
// double-click. They are compiled into the program under ":/graphics/".
#pragma once

#include <QPixmap>
#include <QString>

// The file name of the club's picture (tblClub.Front_picture into gFrontPictures); empty when the
// stored number is outside the table.
QString FrontPictureName(qint64 clubKey);

QPixmap LoadFrontPicture(const QString& name);

// Stores the current club's picture number, the next one (wrapping) when advance is set, and
// shows that picture in the main window.
void NextFrontPicture(bool advance);
