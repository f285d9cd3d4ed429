// The pay-to-play files: the names register refreshed from the body's member list, then one
// USEBIO 1.2 result file per selected event in the club's P2P folder, the players the body will
// not recognise, and the way to the body's members area where the files are uploaded.
#pragma once

#include <QString>

class ListGrid;
class QWidget;

inline const QString kMembersAreaQuestion = QStringLiteral(
    "Do you wish to login to the  EBU Members Area?\r\n\r\nOn this page you can use the CTRL and V "
    "on "
    "the keyboard to Paste the Club Number into the 'user' box");

// Refreshes the register from the body's member list; a failed request has been reported and
// the register stays as it was.
void RefreshRegisterFromMemberList(QWidget* owner);
// True when every selected event got its file, no player was missing from the register and the
// scorer went on to the members area.
bool CreateP2PFiles(ListGrid& grid, qint64 clubKey);
