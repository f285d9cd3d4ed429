#include "core/NameReaders.h"

#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/MemberNumbers.h"
#include "core/TextHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Orders are column lists written by the program; anything else would shape the statement.
bool isOrderList(const QString& order)
{
    static const QRegularExpression list(
        QStringLiteral("^\\s*[A-Za-z_]\\w*(\\s+(asc|desc))?\\s*(,\\s*[A-Za-z_]\\w*(\\s+(asc|desc))?\\s*)*$"),
        QRegularExpression::CaseInsensitiveOption);
    return list.match(order).hasMatch();
}

// The member number as the number its text starts with ("00123" is 123, "x1" is 0).
QString memberNumberText(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d*(\\.\\d*)?)"));
    return VarToSqlNumber(leading.match(text).captured(1).toDouble());
}

// The surnames are compared here rather than by the database, whose NOCASE folds only the letters
// A to Z, and without their accents, since the member service may send a surname in capitals
// without them: MULLER is Müller, ΠΑΠΑΔΟΠΟΥΛΟΣ is Παπαδόπουλος. Letters of their own (Ł, Ø)
// stay apart from the plain ones.
QString foldedSurname(const QString& text) {
    QString bare;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            bare.append(c);
        }
    }
    return bare.toUpper();
}

// The key of the first of the names, in the order of their keys, with the surname (any, when
// it is empty); 0 when none has it.
qint64 firstWithSurname(const std::vector<std::pair<qint64, QString>>& numbered,
                        const QString& surname) {
    const QString wanted = foldedSurname(surname);
    for (const auto& [key, folded] : numbered) {
        if (surname.isEmpty() || folded == wanted) {
            return key;
        }
    }
    return 0;
}

NameList readNames(const QString& sql, const SqlParams& params,
                   const std::function<void(const DbRow&, NameRecord&)>& fill)
{
    NameList names;
    DbReadRows(sql, ScoreDb, params, [&](const DbRow& row) { fill(row, names.emplace_back()); });
    return names;
}

// Names_key,Firstname,Surname,Nickname,EBU_no,Player_number,Rank_code,Rank,Club_code,Guest,
// Post_code,Handicap from position `at` on.
void readFullName(const DbRow& r, int at, NameRecord& n)
{
    n.Names_key = r.integer(at);
    n.Firstname = r.text(at + 1);
    n.Surname = r.text(at + 2);
    n.Nickname = r.text(at + 3);
    n.EBU_no = r.text(at + 4);
    n.Player_number = int(r.integer(at + 5));
    n.Rank_code = int(r.integer(at + 6));
    n.Rank = r.text(at + 7);
    n.Club_code = r.text(at + 8);
    n.Guest = int(r.integer(at + 9));
    n.Post_code = r.text(at + 10);
    n.Handicap = float(r.real(at + 11));
}

const QString kFullColumns = QStringLiteral(
    "Names_key,Firstname,Surname,Nickname,EBU_no,Player_number,Rank_code,Rank,Club_code,Guest,Post_code,Handicap");

// The columns the reports and national files read, in readReportName's order.
const QString kReportColumns = QStringLiteral(
    "Club_key,Names_key,Firstname,Surname,EBU_no,Player_number,Rank_code,Guest,Post_code");

void readReportName(const DbRow& r, NameRecord& n)
{
    n.Club_key = r.integer(0);
    n.Names_key = r.integer(1);
    n.Firstname = r.text(2);
    n.Surname = r.text(3);
    n.EBU_no = r.text(4);
    n.Player_number = int(r.integer(5));
    n.Rank_code = int(r.integer(6));
    n.Guest = int(r.integer(7));
    n.Post_code = r.text(8);
}

}  // namespace

NameList GetNames(qint64 clubKey, const QString& order, const QString& condition, const SqlParams& params)
{
    if (!isOrderList(order)) {
        return {};
    }
    return readNames(QStringLiteral("select Club_key,") + kFullColumns +
                         QStringLiteral(" from tblNames where Club_key = ? ") + condition +
                         QStringLiteral(" order by ") + order,
                     SqlParams{clubKey} + params, [](const DbRow& r, NameRecord& n) {
                         n.Club_key = r.integer(0);
                         readFullName(r, 1, n);
                     });
}

NameList GetNamesWhere(qint64 clubKey, const QString& condition, const SqlParams& params)
{
    return readNames(QStringLiteral("select distinct ") + kReportColumns +
                         QStringLiteral(" from tblNames where Club_key = ?") +
                         (condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition) +
                         QStringLiteral(" order by Surname asc,Firstname asc"),
                     SqlParams{clubKey} + params, readReportName);
}

NameList GetNamesOfPlayers(qint64 clubKey, const std::vector<std::pair<QString, QString>>& players)
{
    if (players.empty()) {
        return {};
    }
    // The names travel as one bound JSON list. The cross join keeps the list as the outer loop
    // (the planner would otherwise walk the whole club), and each column stands left of its
    // comparison, so that the column's NOCASE compares and the index of names serves each pair.
    QJsonArray wanted;
    for (const auto& [firstname, surname] : players) {
        wanted.append(QJsonArray{firstname, surname});
    }
    const QString list = QString::fromUtf8(QJsonDocument(wanted).toJson(QJsonDocument::Compact));
    return readNames(QStringLiteral("select distinct ") + kReportColumns +
                         QStringLiteral(" from json_each(?) as wanted cross join tblNames on Club_key = ? "
                                        "and Surname = json_extract(wanted.value, '$[1]') "
                                        "and Firstname = json_extract(wanted.value, '$[0]') "
                                        "order by Surname asc,Firstname asc,Names_key asc"),
                     {list, clubKey}, readReportName);
}

NameList GetNameList(qint64 clubKey, const QString& order)
{
    if (!isOrderList(order)) {
        return {};
    }
    return readNames(QStringLiteral("select Club_key,Names_key,Firstname,Surname,Nickname from tblNames where "
                                    "Club_key = ? order by ") +
                         order,
                     {clubKey}, [](const DbRow& r, NameRecord& n) {
                         n.Club_key = r.integer(0);
                         n.Names_key = r.integer(1);
                         n.Firstname = r.text(2);
                         n.Surname = r.text(3);
                         n.Nickname = r.text(4);
                     });
}

NameRecord GetName(qint64 clubKey, qint64 namesKey)
{
    const NameList found = readNames(QStringLiteral("select ") + kFullColumns +
                                         QStringLiteral(" from tblNames where Club_key = ? and Names_key = ?"),
                                     {clubKey, namesKey}, [](const DbRow& r, NameRecord& n) { readFullName(r, 0, n); });
    return found.empty() ? NameRecord{} : found.front();
}

void GetNameParts(qint64 clubKey, qint64 namesKey, QString& nickname, QString& firstname, QString& surname)
{
    const NameRecord name = GetName(clubKey, namesKey);
    nickname = name.Nickname;
    firstname = name.Firstname;
    surname = name.Surname;
}

QString FindNameValue(qint64 clubKey, const QString& column, const QString& firstname, const QString& surname,
                      const QString& nickname, int defaultValue)
{
    const QString fallback = QString::number(defaultValue);
    if (!IsSqlIdentifier(column)) {
        return fallback;
    }
    const auto value = DbScalar(QStringLiteral("select ") + column +
                                    QStringLiteral(" from tblNames where Firstname = ? and Surname = ? and "
                                                   "Nickname = ? and Club_key = ?"),
                                ScoreDb, {firstname, surname, nickname, clubKey});
    return value ? value->toString() : fallback;
}

// A register's number is stored as it was typed or listed, "00555" as well as "555", so every
// stored number is compared in its key's form, never found by the text alone.
qint64 FindNameKey(qint64 clubKey, const QString& surname, const QString& memberNumber)
{
    return ClubNameKeys(clubKey).find(surname, memberNumber);
}

ClubNameKeys::ClubNameKeys(qint64 clubKey) {
    DbReadRows(QStringLiteral("select Names_key, Surname, EBU_no from tblNames where Club_key = ? "
                              "order by Names_key"),
               ScoreDb, {clubKey}, [&](const DbRow& row) {
                   m_byNumber[MemberNumberKey(row.text(2))].emplace_back(
                       row.integer(0), foldedSurname(row.text(1)));
               });
}

qint64 ClubNameKeys::find(const QString& surname, const QString& memberNumber) const {
    const auto numbered = m_byNumber.constFind(MemberNumberKey(memberNumberText(memberNumber)));
    return numbered == m_byNumber.cend() ? 0 : firstWithSurname(*numbered, surname);
}

int GetFreePlayerNumber(qint64 clubKey)
{
    auto query = DbSelect(QStringLiteral("select Player_number from tblNames where Club_key = ? order by Player_number"),
                          ScoreDb, {clubKey});
    if (!query || !query->next()) {
        return 1;
    }
    int counter = query->value(0).toInt();
    while (query->next()) {
        if (query->value(0).toInt() > counter + 1) {
            break;
        }
        ++counter;
    }
    return counter + 1;
}
