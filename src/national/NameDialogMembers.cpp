/*
 * Connects the name dialog with the member data: it looks a member up online or in the body's
 * list, fills the fields from the choice, and adds or removes a member at the online service. A
 * lookup puts the typed names and the scope into global variables, runs the lookup window modally
 * and then reads the chosen member from the same globals. Those globals must therefore be set
 * before the window is constructed.
 */
#include "national/NameDialogMembers.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/WaitCursor.h"
#include "names/NameRegister.h"
#include "names/NamesHooks.h"
#include "names/frmNameEdit.h"
#include "national/MemberServiceClient.h"
#include "national/StoredPasswords.h"
#include "national/frmEBUMemberLookup.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Sets what the lookup window starts from. The member number is reset to 0 so that a value above 0
// after the window closes means a choice made this time, not one left from an earlier lookup.
void setLookupName(frmNameEdit* dialog) {
    gLookupSurname = dialog->txtSurname->text().trimmed();
    gLookupFirstname = dialog->txtFirstname->text().trimmed();
    gLookupNamesKey = gNameEditKey;
    gLookupMemberNo = 0;
}

// The club's own county, the county the list search starts with.
CodeNamePair clubCounty() {
    const auto& counties = GetMemberDataHooks().countyNames;
    bool numeric = false;
    const int index = GetClubValue(gCurrentClubKey, QStringLiteral("Club_county")).toInt(&numeric);
    // The club stores its county as an index into the county list. With 40 counties "39" is the
    // last valid value; "40", a negative number or text that is no number gives an empty pair.
    if (counties && numeric && index >= 0 && index < int(counties().size())) {
        return counties()[size_t(index)];
    }
    return {};
}

void lookUpOnline(frmNameEdit* dialog) {
    // What the search needs is checked before the password is asked for.
    if (!AreNamesGiven(dialog->txtFirstname->text().trimmed(),
                       dialog->txtSurname->text().trimmed()) ||
        !IsMemberServiceAddressSet()) {
        return;
    }
    QString clubNumber;
    if (GetEBUPwd(dialog, clubNumber).isEmpty()) {
        return;
    }
    const auto& search = GetMemberDataHooks().searchMembersByName;
    if (!search) {
        MsgBox(QStringLiteral("The online member search is not available."), MsgStyle::Exclamation);
        return;
    }
    // Both buttons are off while the search and the lookup window run, so the dialog cannot be
    // closed with them meanwhile. No return may be added before they are enabled again at the end.
    dialog->cmdCancel->setEnabled(false);
    dialog->cmdOK->setEnabled(false);
    bool found = false;
    {
        // The inner block ends the wait cursor before the lookup window opens.
        WaitCursor wait;
        found = search(dialog, gLookupResults, dialog->txtSurname->text().trimmed(),
                       dialog->txtFirstname->text().trimmed());
    }
    if (found) {
        gLookupFromNameEdit = true;
        setLookupName(dialog);
        gLookupScope = QStringLiteral("ALL");
        gLookupApiScope = {QStringLiteral("ALL"), QStringLiteral("ALL")};
        {
            frmEBUMemberLookup lookup(dialog);
            RunModal(lookup);
        }
        if (gLookupMemberNo > 0) {
            UpdateFormFields(dialog, gLookupMemberNo, gLookupRankCode, gLookupPostCode, QString(),
                             QString());
        }
        gLookupFromNameEdit = false;
    }
    dialog->cmdCancel->setEnabled(true);
    dialog->cmdOK->setEnabled(true);
}

void lookUpInList(frmNameEdit* dialog, const QString& body) {
    if (!EnsureUnionMemberFile(dialog, 1)) {
        return;
    }
    setLookupName(dialog);
    gLookupFromNameEdit = false;
    gLookupScope.clear();
    gLookupApiScope = clubCounty();
    {
        frmEBUMemberLookup lookup(dialog);
        RunModal(lookup);
    }
    if (gLookupMemberNo > 0) {
        // For the EBU the names are left empty, so the rank text is worked out from the code; the
        // other bodies' lists supply rank and club names themselves.
        if (body == QLatin1String("EBU")) {
            UpdateFormFields(dialog, gLookupMemberNo, gLookupRankCode, gLookupPostCode, QString(),
                             QString());
        } else {
            UpdateFormFields(dialog, gLookupMemberNo, gLookupRankCode, gLookupPostCode,
                             gLookupRankName, gLookupClub);
        }
    }
}
}  // namespace

void LookUpMember(frmNameEdit* dialog) {
    static const QStringList kListBodies = {QStringLiteral("WBU"), QStringLiteral("EBU"),
                                            QStringLiteral("SBU"), QStringLiteral("NZB"),
                                            QStringLiteral("ABF")};
    const QString body = GetClubUnion(gCurrentClubKey);
    // A hidden radio button can still be checked, so both states are tested. The online choice
    // goes before the body's list, and a body without a list does nothing.
    if (!dialog->optFromEBU->isHidden() && dialog->optFromEBU->isChecked()) {
        lookUpOnline(dialog);
    } else if (kListBodies.contains(body)) {
        lookUpInList(dialog, body);
    }
}

void UpdateFormFields(frmNameEdit* dialog, qint64 memberNo, int rankCode, const QString& postCode,
                      const QString& rankName, const QString& clubName) {
    // Number 0 clears only the number field. Below, an empty post code or club name leaves what
    // the dialog already shows.
    if (memberNo == 0) {
        dialog->txtEBUNumber->clear();
        return;
    }
    if (!postCode.isEmpty()) {
        dialog->txtPostCode->setText(postCode);
    }
    dialog->txtEBUNumber->setText(QString::number(memberNo));
    if (!rankName.isEmpty()) {
        dialog->lblEBURankText->setText(rankName);
    } else {
        dialog->lblEBURankText->setText(GetRankSymbol(rankCode));
        dialog->lblEBURankCode->setText(QString::number(rankCode));
    }
    if (!clubName.isEmpty()) {
        dialog->lblClubName->setText(clubName);
    }
}

bool UpdateOnlineMemberList(QWidget* dialog, const QString& memberNumber, bool nowGuest) {
    const std::optional<QString> number = MemberApiNumber(memberNumber);
    if (!number) {
        MsgBox(ReplaceUnionName(gCurrentClubKey,
                                QStringLiteral("The EBU number must be 1 to 8 digits.")),
               MsgStyle::Exclamation);
        return false;
    }
    MemberReply reply;
    // Number "1234" is removed by a DELETE on "members/00001234" and added by a POST to
    // "members/00001234/add".
    const bool answered =
        nowGuest ? EbuApiDelete(dialog, QStringLiteral("members/") + *number, reply)
                 : EbuApiPost(dialog, QStringLiteral("members/") + *number + QStringLiteral("/add"),
                              reply);
    // No message is needed here, as the request procedure reports its own failures.
    if (!answered) {
        return false;
    }
    QString failure;
    // The refusal is shown in a message box before its text is examined, so the user sees it even
    // when the result below is true.
    if (!IsXmlFailure(reply, failure, false)) {
        return true;
    }
    // Already as wanted counts as done.
    return failure.contains(nowGuest ? QStringLiteral("not a member")
                                     : QStringLiteral("already belongs"));
}
