// What the Add/Edit Name dialog asks of the national body: "Get EBU Number" finds the player
// online or in the body's member list and fills the dialog from the chosen member; the guest box
// adds the player to the club's online member list or removes them.
#pragma once

#include <QString>

class frmNameEdit;
class QWidget;

void LookUpMember(frmNameEdit* dialog);

// Copies a looked-up member into the dialog (number 0 empties the number box only).
void UpdateFormFields(frmNameEdit* dialog, qint64 memberNo, int rankCode, const QString& postCode,
                      const QString& rankName, const QString& clubName);

// Adds the member (8-digit number) to the club's online member list, or removes them when
// nowGuest; true when the list now agrees with the guest box.
bool UpdateOnlineMemberList(QWidget* dialog, const QString& memberNumber, bool nowGuest);
