// The client of the English body's online member service: XML over HTTPS under
// "members/api-3.1/" of the host in the setting "Network/MemberServiceHost", each request
// authorised by the club's number and member-area password. One request procedure, thin
// wrappers that fix the method, and the failure test every caller applies to a reply.
#pragma once

#include "national/XmlReply.h"

#include <QString>
#include <memory>
#include <optional>

class QWidget;

// The reply of the last request: its root element ("response"); empty before any request.
struct MemberReply {
    XmlElement root;
    bool loaded = false;
};

// "https://" + host + "/members/api-3.1/"; empty when no host is set.
QString MemberServiceBaseUrl();
// True when a host is set; otherwise the user is told and false. Checked before the member-area
// password is asked for, which would go nowhere.
bool IsMemberServiceAddressSet();
// Seconds allowed to connect and for a reply that stalls (setting "Network",
// "MemberServiceTimeout", 50 by default).
int MemberServiceTimeout();
// The work-folder file that keeps the text of the last reply, owner-only.
QString MemberReplyFilePath();

// Base64 of the text's US-ASCII bytes, standard alphabet with padding, no line breaks.
QString EncodeBase64(const QString& text);

// Typed text as one piece of a resource: every byte but letters, digits and "-._~"
// percent-encoded, so a name can never change the path or add to the query.
QString MemberApiText(const QString& text);
// A member number as the service takes it, eight digits; nullopt unless the text (blanks
// around it aside) is 1 to 8 digits.
std::optional<QString> MemberApiNumber(const QString& number);
// "members/surname/<surname>", with "?forenames=<forenames>,<initial>" when forenames are given.
QString SurnameSearchResource(const QString& surname, const QString& forenames);

// The request address for the resource, or empty text when no password is to be had; the
// club number and password obtained are handed back in every case.
QString BuildMemberApiUrl(QWidget* owner, const QString& resource, QString& clubNumber,
                          QString& password, const QString& token);

// The most a reply may have: a club's member list is a small part of it.
inline constexpr qint64 kMaxMemberReplyBytes = 4 * 1024 * 1024;

// Sends one request and parses its reply into reply; true when a reply was received and
// parsed (a refusal in the reply included: see IsXmlFailure). A reply is taken only with a
// success status and the root element "response", or as a refusal (response/failure) with any
// status. Every failure is reported here.
bool SendreqToEBUApi3(QWidget* owner, const QByteArray& method, const QString& resource,
                      MemberReply& reply, const QString& token = QString());
// The same GET for a caller that speaks for its failures itself: what went wrong is handed back
// in failure, and nothing is shown.
bool EbuApiGetQuietly(QWidget* owner, const QString& resource, MemberReply& reply,
                      QString& failure);

// While one lives, the requests to the member service go over one kept connection, so that a
// run of them (the details of every listed member) pays for one TLS handshake, not one each; the
// last reply of the run is kept in MemberReplyFilePath() when it ends, not each reply in turn.
class MemberServiceConnection {
public:
    MemberServiceConnection();
    ~MemberServiceConnection();
    MemberServiceConnection(const MemberServiceConnection&) = delete;
    MemberServiceConnection& operator=(const MemberServiceConnection&) = delete;

    struct Kept;

private:
    std::unique_ptr<Kept> m_kept;
    Kept* m_outer = nullptr;
};

inline const QString kMemberServiceBusy = QStringLiteral(
    "The member service is still busy with another request. Please wait until it has "
    "finished, then try again.");
// False, with the message above, while a request to the member service is under way or a
// command holds its connection for a series of them: a command checks it before it asks the
// user anything. A request asked for meanwhile is refused the same way.
bool IsMemberServiceFree();

// Abandons the request under way, if any: it then ends false without a word (the lookup
// window closed while it fetched a member's details).
void AbortMemberServiceRequest();

bool EbuApiGet(QWidget* owner, const QString& resource, MemberReply& reply);
bool EbuApiGetToken(QWidget* owner, const QString& resource, MemberReply& reply,
                    const QString& token);
bool EbuApiPost(QWidget* owner, const QString& resource, MemberReply& reply);
bool EbuApiDelete(QWidget* owner, const QString& resource, MemberReply& reply);

// True when the reply holds response/failure, whose text goes to failureText (and, unless
// silent, into a message box); false leaves failureText as it was.
bool IsXmlFailure(const MemberReply& reply, QString& failureText, bool silent);
