/*
 * Leads the user to the web page of the club's body and finds English clubs by number. A table
 * ties each body to the setting that holds its host and to a path; UnionPageUrl joins the two, and
 * OpenUnionUploadPage fills the clipboard, checks the host, asks the user and opens the address.
 * OpenMemberLogin is the same procedure with a fixed question. GetEbuClubName stands apart and
 * reads its file on each call.
 */
#include "national/UnionPages.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "national/ListFiles.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {
// hostField is the name of a setting, not a host, so the host is looked up at each use. An empty
// path, as for SBU, opens the host's front page.
struct UnionPage {
    const char* body;
    const char* hostField;  // of the outside-services window
    const char* pathAndQuery;
};

// Every page is opened over HTTPS: the user types the club's login there.
constexpr UnionPage kPages[] = {
    {"EBU", "txtEbuMembersHost", "/members/v2/"},
    {"WBU", "txtWbuUploadHost", "/upload.aspx"},
    {"SBU", "txtSbuMembersHost", ""},
    {"NZB", "txtNzbMembersHost", "/my-nzb.html?return=/home.html"},
    {"ABF", "txtAbfUploadHost", "/managementlogin.asp?retpage=uploadmp"},
};

// Null for a body without a row, such as CBAI.
const UnionPage* pageOf(const QString& bodyCode) {
    for (const UnionPage& page : kPages) {
        if (bodyCode == QLatin1String(page.body)) {
            return &page;
        }
    }
    return nullptr;
}

}  // namespace

QString UnionPageUrl(const QString& bodyCode) {
    const UnionPage* page = pageOf(bodyCode);
    const QString host =
        page ? RequiredServiceSetting(QString::fromLatin1(page->hostField), true) : QString();
    // Host and path are joined with nothing between them, so a path that isn't empty must begin
    // with a slash.
    return host.isEmpty()
               ? QString()
               : QStringLiteral("https://") + host + QString::fromLatin1(page->pathAndQuery);
}

bool OpenUnionUploadPage(const QString& question, const QString& saved) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is replaced before anything is asked, so the club's number stays there even
    // when the user answers No or the host is not set.
    clipboard->clear();
    clipboard->setText(GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id")));
    // A body with a page whose host is not set is told so in place of the question, which would
    // lead nowhere; what was saved, and where, is told either way.
    const UnionPage* page = pageOf(GetClubUnion(gCurrentClubKey));
    const QString hostField = page ? QString::fromLatin1(page->hostField) : QString();
    if (page && RequiredServiceSetting(hostField, true).isEmpty()) {
        MsgBox(saved + ServiceSettingNotSetText(hostField), MsgStyle::Exclamation);
        return false;
    }
    if (MsgBox(saved + question, MsgStyle::YesNo) != MsgResult::Yes) {
        return false;
    }
    // A body without a page is still asked the question; only after Yes does the user learn that
    // there is none, and the result is true all the same.
    if (!page) {
        MsgBox(QStringLiteral("Not available"));
        return true;
    }
    ShellOpen(UnionPageUrl(QLatin1String(page->body)));
    return true;
}

QString GetEbuClubName(qint64 clubNumber) {
    const QString path = gReferenceFolder + QStringLiteral("/ebuclubs.csv");
    if (!QFile::exists(path)) {
        return QStringLiteral("Unknown Club");
    }
    const QStringList values = ReadCsvValues(path).value_or(QStringList());
    // The values form one flat run, three to a club, with the name first and the number third.
    // With 7 values, i takes 0 and 3, and the incomplete group at 6 is left out. A group whose
    // third value isn't a number, such as a heading, is passed over.
    for (qsizetype i = 0; i + 2 < values.size(); i += 3) {
        bool numeric = false;
        const qint64 number = values.at(i + 2).trimmed().toLongLong(&numeric);
        if (numeric && number == clubNumber) {
            return values.at(i).trimmed();
        }
    }
    // Reached only when the file exists but holds no such number: an entry for 453265 in the file
    // wins over this name, and a missing file gives "Unknown Club" even for 453265.
    return clubNumber == 453265 ? QStringLiteral("Ecats") : QStringLiteral("Unknown Club");
}

// The page opened is that of the current club's own body, whatever the wording names; the question
// goes through ReplaceUnionName for that club first.
bool OpenMemberLogin() {
    return OpenUnionUploadPage(ReplaceUnionName(
        gCurrentClubKey,
        QStringLiteral(
            "Do you wish to login to the EBU Members Area?\r\n\r\nOn this page you can use "
            "the CTRL and V on the keyboard to Paste the Club Number into the 'user' box")));
}
