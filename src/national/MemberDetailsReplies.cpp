/*
 * Turns the member service's XML replies into member records and the text shown for one member.
 * SearchMembersByName and GetMemberDetails send the requests and hand each reply to a Read
 * function, which tests it for failure and reads the elements. For one member the text grows in
 * order: the opening question mark, the elements of kDetailElements, the sessions in the same
 * reply, then the club sessions of a second request when asked for.
 */
#include "national/MemberDetailsReplies.h"

#include "core/Rounding.h"
#include "national/ListFiles.h"
#include "national/UnionPages.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString clubName(const QString& number) {
    // A text that is no number is looked up as club 0.
    bool numeric = false;
    const double value = number.trimmed().toDouble(&numeric);
    return GetEbuClubName(numeric ? RoundHalfEven(value) : 0);
}

// The elements of a details reply in the order they are listed, with the field each one sets.
enum class Field {
    None,
    Surname,
    Forenames,
    Initials,
    Town,
    Postcode,
    PartialPostcode,
    Area,
    RankName,
    RankCode,
    RankNameFinal,
    Club
};

// The name serves twice: as the element looked up in the reply and as the label of its line in the
// text.
struct DetailElement {
    const char* name;
    Field field;
};

// The order is that of the lines in the text, and it also settles which element sets a shared
// field. MPRankName follows MPRank and so replaces its name when both have a value;
// Partial_Postcode must follow Postcode, since it is tested against the code already read.
// Elements with Field::None add a line and set nothing.
constexpr DetailElement kDetailElements[] = {
    {"EBU", Field::None},
    {"Surname", Field::Surname},
    {"Forenames", Field::Forenames},
    {"Initials", Field::Initials},
    {"Email", Field::None},
    {"Title", Field::None},
    {"Address", Field::None},
    {"Address1", Field::None},
    {"Address2", Field::None},
    {"Address3", Field::None},
    {"Town", Field::Town},
    {"County", Field::None},
    {"Country", Field::None},
    {"Postcode", Field::Postcode},
    {"Partial_Postcode", Field::PartialPostcode},
    {"AreaCode", Field::Area},
    {"RegionCode", Field::Area},
    {"RegionName", Field::Area},
    {"Tel1", Field::None},
    {"Tel2", Field::None},
    {"DOB", Field::None},
    {"Anonymous", Field::None},
    {"MagazinePreference", Field::None},
    {"NGSPreference", Field::None},
    {"AppearInMagazine", Field::None},
    {"ReceiveMassEmails", Field::None},
    {"ReceiveOtherMailings", Field::None},
    {"Permission", Field::None},
    {"Scorer", Field::None},
    {"NoNGS", Field::None},
    {"MPRank", Field::RankName},
    {"MPRankCode", Field::RankCode},
    {"MPRankName", Field::RankNameFinal},
    {"process_time", Field::None},
    {"PrimaryClub", Field::Club},
    {"SecondaryClub", Field::Club},
    {"Status", Field::None},
    {"Warning", Field::None},
};

// Appends the element's line and sets its field; false when the element adds nothing.
void readDetail(const XmlElement& root, const DetailElement& element, MemberDetails& d) {
    const QString name = QLatin1String(element.name);
    // With a full postcode already read, the partial one is left out of the text as well as the
    // field.
    if (element.field == Field::PartialPostcode && !d.postCode.isEmpty()) {
        return;
    }
    const QString value = root.value(name);
    if (value.isEmpty()) {
        return;
    }
    d.detailsText += kCrLf + name + QStringLiteral(": ") +
                     (element.field == Field::Club ? clubName(value) : value);
    switch (element.field) {
        case Field::Surname:
            d.surname = value;
            break;
        case Field::Forenames:
        case Field::Initials:
            d.firstnames = value;
            break;
        case Field::Town:
            d.town = value;
            break;
        case Field::Postcode:
        case Field::PartialPostcode:
            d.postCode = value;
            break;
        case Field::Area:
            // The first area element with a value wins, in the order AreaCode, RegionCode,
            // RegionName; the later ones still add their lines to the text.
            if (d.countyCode.isEmpty()) {
                d.countyCode = value;
            }
            break;
        case Field::RankName:
        case Field::RankNameFinal:
            d.rankName = value;
            break;
        case Field::RankCode:
            d.rankCode = value;
            break;
        case Field::None:
        // Clubs appear in the text alone, by name and not by number.
        case Field::Club:
            break;
    }
}

bool isFailure(const MemberReply& reply, bool quiet) {
    QString failure;
    // The failure text is dropped here; callers need only the yes or no.
    return IsXmlFailure(reply, failure, quiet);
}

bool isUsable(const QString& text) {
    // The service's null marker counts as no text, just as an empty element does.
    return !text.isEmpty() && text != QLatin1String("{{-NULL-}}");
}
}  // namespace

bool ReadSearchRecords(const MemberReply& reply, const QString& forenames,
                       std::vector<MemberRecord>& records) {
    if (isFailure(reply, false)) {
        return false;
    }
    for (const XmlElement* element : reply.root.childrenNamed(QStringLiteral("Records"))) {
        MemberRecord record;
        const QString number = element->value(QStringLiteral("EBU"));
        // LeadingNumberText would turn an empty text into "0", so a missing number is kept empty.
        record.number = number.isEmpty() ? QString() : LeadingNumberText(number);
        record.surname = element->value(QStringLiteral("Surname"));
        record.firstname = element->value(QStringLiteral("Forenames"));
        record.town = element->value(QStringLiteral("Town"));
        // A record whose first names equal the searched ones, letter case included, goes to the
        // front; a second such record lands before the first. A search by a single letter moves
        // nothing, so those results keep the order of the reply.
        if (forenames.size() >= 2 && record.firstname == forenames) {
            records.insert(records.begin(), record);
        } else {
            records.push_back(record);
        }
    }
    return true;
}

bool SearchMembersByName(QWidget* owner, std::vector<MemberRecord>& records, const QString& surname,
                         const QString& forenames) {
    MemberReply reply;
    // The reply is read only when the request succeeded, so records stay as they were after a
    // failed one.
    return EbuApiGet(owner, SurnameSearchResource(surname, forenames), reply) &&
           ReadSearchRecords(reply, forenames, records);
}

bool ReadMemberDetails(const MemberReply& reply, MemberDetails& details, bool quiet) {
    // Set before the failure test, so that a failed reply still leaves the caller with the bare
    // opening text.
    details.detailsText = QStringLiteral("?      ");
    if (isFailure(reply, quiet)) {
        return false;
    }
    // Everything is collected in a fresh record and copied over at the end, so no field of an
    // earlier member survives in details.
    MemberDetails read;
    read.detailsText = details.detailsText;
    for (const DetailElement& element : kDetailElements) {
        readDetail(reply.root, element, read);
    }
    for (const XmlElement* session : reply.root.childrenNamed(QStringLiteral("Session"))) {
        QString text = session->text;
        if (!isUsable(text)) {
            continue;
        }
        bool numeric = false;
        // The first eight characters are tried as a club number and the last six are kept:
        // "00001234240115" gives the name of club 1234, then "-240115". When those eight are no
        // number, the text is listed unchanged.
        const qint64 club = text.left(8).toLongLong(&numeric);
        if (numeric) {
            text = GetEbuClubName(club) + QLatin1Char('-') + text.right(6);
        }
        read.detailsText += kCrLf + QStringLiteral("Session: ") + text;
    }
    details = read;
    return true;
}

bool ReadClubSessions(const MemberReply& reply, QString& text) {
    QString lines;
    for (const XmlElement* session : reply.root.childrenNamed(QStringLiteral("Session"))) {
        const QString date = session->value(QStringLiteral("Date"));
        QString line = kCrLf;
        // The pieces are cut by position, so a date needs at least ten characters: "2024-03-15"
        // becomes "15-03-2024". A shorter one is left out and the line holds the club name alone.
        if (date.size() > 9) {
            line += date.mid(8, 2) + QLatin1Char('-') + date.mid(5, 2) + QLatin1Char('-') +
                    date.left(4) + QLatin1Char(' ');
        }
        line += session->value(QStringLiteral("ClubName")).trimmed();
        // Each line goes before the earlier ones, so the text lists the sessions in the reverse of
        // the reply's order.
        lines.prepend(line);
    }
    text = kCrLf + kCrLf + QStringLiteral("Club Sessions: ") + lines;
    // The failure test comes last, so text is filled in either case and the result tells whether
    // to use it. A reply without sessions gives the heading alone.
    return !isFailure(reply, false);
}

bool GetMemberDetails(QWidget* owner, const QString& memberNumber, MemberDetails& details,
                      bool withSessions, bool quiet) {
    MemberReply reply;
    if (!EbuApiGetToken(owner, QStringLiteral("members/") + MemberApiText(memberNumber), reply,
                        QString())) {
        return false;
    }
    const bool read = ReadMemberDetails(reply, details, quiet);
    // The result of the first reply stands when it failed or when no sessions are wanted; the
    // second request is then not sent.
    if (!read || !withSessions) {
        return read;
    }
    MemberReply sessions;
    // A session request that fails does not spoil the details already read: they are returned
    // without the session lines.
    if (!EbuApiGet(owner, QStringLiteral("session/player/") + MemberApiText(memberNumber),
                   sessions)) {
        return true;
    }
    QString text;
    if (!ReadClubSessions(sessions, text)) {
        return false;
    }
    // Added only after the reply has passed its failure test, so the heading never appears over a
    // failed one.
    details.detailsText += text;
    return true;
}
