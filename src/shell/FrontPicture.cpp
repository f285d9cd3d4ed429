/*
 * Keeps a club's front picture as a number in the club's row, turns it into a name through
 * gFrontPictures, and stores a new number before the main window redraws.
 */
#include "shell/FrontPicture.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "shell/frmVelloscribe.h"

namespace {
int storedPictureNumber(qint64 clubKey)
{
    return GetClubValue(clubKey, QStringLiteral("Front_picture")).toInt();
}
}  // namespace

QString FrontPictureName(qint64 clubKey) { return gFrontPictures.value(storedPictureNumber(clubKey)); }

QPixmap LoadFrontPicture(const QString& name)
{
    if (name.isEmpty()) {
        return QPixmap();
    }
    return QPixmap(QStringLiteral(":/graphics/") + name);
}

void NextFrontPicture(bool advance)
{
    int number = storedPictureNumber(gCurrentClubKey);
    if (advance) {
        ++number;
        // With three pictures, 2 steps to 3 and wraps to 0; a stored number already past the end
        // also returns to 0.
        if (number > int(gFrontPictures.size()) - 1) {
            number = 0;
        }
    }
    UpdateClub({{QStringLiteral("Front_picture"), number}}, gCurrentClubKey);
    if (frmVelloscribe* main = frmVelloscribe::instance()) {
        main->ShowFrontPicture();
    }
}
