/*
 * Guards what enters the names register and carries a changed name into the club's events.
 * IsNameValid asks its questions through a NameLookup, so the same rules run against the database
 * or against the names ImportNames has gathered in memory. InsertName does no checking, so its
 * callers must validate first. Apart from DeleteClubNames, which is given its club, the database
 * work here applies to gCurrentClubKey.
 */
#include "names/NameRegister.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/TextHelpers.h"
#include "platform/BorderText.h"
#include "platform/Messages.h"

namespace {
void warn(const QString& text)
{
    MsgBox(text, MsgStyle::OkOnly | MsgStyle::Exclamation);
}

// Only 0 to 9 count; QChar's own isDigit would also take the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isCbaiClub()
{
    return GetClubUnion(gCurrentClubKey) == QStringLiteral("CBAI");
}

// The number must have at least three characters, which both callers check first. The comparison
// minds case: 12S345 matches Smith but not smith. An empty surname gives false before its first
// character is read.
bool thirdMatchesSurname(const QString& number, const QString& surname)
{
    return !surname.isEmpty() && number.at(2) == surname.at(0) && !isDigit(number.at(2));
}

// OK accepts the number in spite of the mismatch; Cancel refuses it.
bool askLetterMatches(const QString& opening)
{
    return MsgBox(opening + QStringLiteral("\r\n\r\nthe first character of the surname"),
                  MsgStyle::OkCancel) == MsgResult::Ok;
}
}  // namespace

// The two functions read gCurrentClubKey when they are called, not when the lookup is made, so a
// lookup that is kept follows a change of club. Where several rows fit, the lowest key is asked
// for first.
NameLookup StoredNameLookup()
{
    NameLookup lookup;
    lookup.sameName = [](const QString& firstname, const QString& surname,
                         const QString& nickname) -> std::optional<qint64> {
        const auto key = DbScalar(
            QStringLiteral("select Names_key from tblNames where Club_key = ? and Firstname = ? "
                           "and Surname = ? and Nickname = ? order by Names_key"),
            ScoreDb, {gCurrentClubKey, firstname, surname, nickname});
        return key ? std::optional<qint64>(key->toLongLong()) : std::nullopt;
    };
    lookup.numberHolder = [](int playerNumber) -> std::optional<NameHolder> {
        auto holder = DbSelect(
            QStringLiteral("select Names_key, Firstname, Surname from tblNames where Club_key = ? "
                           "and Player_number = ? order by Names_key"),
            ScoreDb, {gCurrentClubKey, playerNumber});
        if (!holder || !holder->next()) {
            return std::nullopt;
        }
        return NameHolder{holder->value(0).toLongLong(), holder->value(1).toString(),
                          holder->value(2).toString()};
    };
    return lookup;
}

bool AreNamesGiven(const QString& firstname, const QString& surname)
{
    if (!firstname.isEmpty() && !surname.isEmpty()) {
        return true;
    }
    warn(QStringLiteral("Name entry is blank - please enter First Name and Surname"));
    return false;
}

// The checks run in order: blank names, characters, duplicate name, player number. The first to
// fail ends the call, so one message is shown at most. The caller's nickname may have been filled
// in even when the name is then refused.
bool IsNameValid(qint64 namesKey, const QString& firstname, const QString& surname,
                 QString& nickname, int playerNumber, bool& duplicateName, const NameLookup& lookup)
{
    duplicateName = false;
    if (!AreNamesGiven(firstname, surname)) {
        return false;
    }
    // This must come before the duplicate check, which compares nicknames too: Ann Lee without a
    // nickname is looked up as Ann, Lee, Ann, the form in which she would be stored.
    if (nickname.isEmpty()) {
        nickname = firstname;
    }
    // Every box is checked, so that each bad one is named.
    const bool firstOk = IsValidText(firstname);
    const bool surOk = IsValidText(surname);
    const bool nickOk = IsValidText(nickname);
    if (!firstOk || !surOk || !nickOk) {
        MsgBox(QStringLiteral("Invalid characters in the name ") +
               VisibleControls(firstname + QLatin1Char(' ') + surname));
        return false;
    }
    const std::optional<qint64> same = lookup.sameName(firstname, surname, nickname);
    // A name being edited finds itself under its own key, which is no duplicate. A new name comes
    // with key 0, which no stored name has, so any match refuses it.
    if (same && *same != namesKey) {
        MsgBox(QStringLiteral("Duplicate name - ") + firstname + QLatin1Char(' ') + surname +
               QLatin1Char(' ') + QStringLiteral("already exists in the database."));
        // Set on this path alone; a clash of player numbers also returns false but leaves it
        // false.
        duplicateName = true;
        return false;
    }
    const std::optional<NameHolder> holder = lookup.numberHolder(playerNumber);
    if (!holder || holder->namesKey == namesKey) {
        return true;
    }
    MsgBox(QStringLiteral("Player number ") + QString::number(playerNumber) + QLatin1Char(' ') +
           firstname + QLatin1Char(' ') + surname + QStringLiteral(" is already used by ") +
           holder->firstname + QLatin1Char(' ') + holder->surname + QLatin1Char('.'));
    return false;
}

bool IsValidNBUNo(const QString& memberNumber, const QString& surname)
{
    // The number is optional here, whatever the club's body.
    if (memberNumber.isEmpty()) {
        return true;
    }
    if (!isCbaiClub()) {
        if (IsDigitsOnly(memberNumber)) {
            if (memberNumber.size() > 8) {
                MsgBox(QStringLiteral("NBU number too long (>8)"));
            }
            return true;
        }
        warn(QStringLiteral("Invalid/non-numeric NBU number."));
        return false;
    }
    // Two region digits, a letter and at least one more character make four; the length test also
    // keeps the at() calls below within the text.
    if (memberNumber.size() < 4) {
        warn(QStringLiteral("Invalid CBAI number."));
        return false;
    }
    if (!isDigit(memberNumber.at(0)) || !isDigit(memberNumber.at(1))) {
        warn(QStringLiteral("Invalid region code."));
        return false;
    }
    if (thirdMatchesSurname(memberNumber, surname)) {
        return true;
    }
    return askLetterMatches(QStringLiteral("Third character in the CBAI number should match"));
}

// Clubs of other bodies pass unchecked. For a CBAI club an empty, short or wrongly started number
// is refused without a message, so the caller has to tell the user.
bool IsValidCBAINo(const QString& memberNumber, const QString& surname)
{
    if (!isCbaiClub()) {
        return true;
    }
    if (memberNumber.size() <= 3 || !isDigit(memberNumber.at(0)) || !isDigit(memberNumber.at(1))) {
        return false;
    }
    if (thirdMatchesSurname(memberNumber, surname)) {
        // The first three characters are dealt with, so the rest must be digits: 12S345 leaves 345
        // and passes, 12S34A fails.
        return IsDigitsOnly(memberNumber.mid(3));
    }
    return askLetterMatches(QStringLiteral("The letter in the CBAI number should match"));
}

// The club comes from gCurrentClubKey, not from the record. Key 0 can stand for failure because
// stored names never have it.
qint64 InsertName(const NameRecord& name)
{
    const auto key = DbInsert(QStringLiteral("tblNames"),
                              {{QStringLiteral("Club_key"), gCurrentClubKey},
                               {QStringLiteral("Firstname"), name.Firstname},
                               {QStringLiteral("Surname"), name.Surname},
                               {QStringLiteral("Nickname"), name.Nickname},
                               {QStringLiteral("EBU_no"), name.EBU_no},
                               {QStringLiteral("Player_number"), name.Player_number},
                               {QStringLiteral("Rank_code"), name.Rank_code},
                               {QStringLiteral("Rank"), name.Rank},
                               {QStringLiteral("Club_code"), name.Club_code},
                               {QStringLiteral("Guest"), name.Guest},
                               {QStringLiteral("Post_code"), name.Post_code},
                               {QStringLiteral("Handicap"), double(name.Handicap)}},
                              ScoreDb);
    return key.value_or(0);
}

// ImportNames calls this inside its own transaction, so that an aborted import brings the deleted
// names back.
bool DeleteClubNames(qint64 clubKey)
{
    return ExecuteCommand(QStringLiteral("delete from tblNames where Club_key = ?"), ScoreDb, true,
                          {clubKey});
}

namespace {
// One statement per list: each (first, surname) column pair that holds the old name takes the
// new one. SET reads the row as it was, so a pair is tested before any column changes.
bool renameIn(const QString& table, const QStringList& firstColumns, const QStringList& surColumns,
              const QString& oldFirst, const QString& oldSur, const QString& newFirst,
              const QString& newSur)
{
    QStringList sets;
    QStringList tests;
    SqlParams params;
    SqlParams testParams;
    const auto matches = [](const QString& first, const QString& sur) {
        return QStringLiteral("(trim(%1) = ? collate nocase and trim(%2) = ? collate nocase)")
            .arg(first, sur);
    };
    // A row is updated when any one of its pairs matches, so each column needs its own case: with
    // Ann Lee and Bob Ray in one row, renaming Ann Lee must send Bob Ray through the else branch
    // unchanged.
    for (qsizetype i = 0; i < firstColumns.size(); ++i) {
        const QString test = matches(firstColumns[i], surColumns[i]);
        sets << QStringLiteral("%1 = case when %2 then ? else %1 end").arg(firstColumns[i], test);
        params << oldFirst << oldSur << newFirst;
        sets << QStringLiteral("%1 = case when %2 then ? else %1 end").arg(surColumns[i], test);
        params << oldFirst << oldSur << newSur;
        tests << test;
        testParams << oldFirst << oldSur;
    }
    // Values bind by position, so they must follow the question marks: those of SET, those of
    // WHERE, then the club. Two column pairs give 12 + 4 + 1 = 17 values, four give 24 + 8 + 1 =
    // 33.
    params << testParams << gCurrentClubKey;
    // The brackets round the joined tests matter: AND binds tighter than OR, so without them the
    // club limit would apply to the last pair only.
    return ExecuteCommand(
        QStringLiteral("update %1 set %2 where (%3) and Event_key in "
                       "(select Event_key from tblEvent where Club_key = ?)")
            .arg(table, sets.join(QStringLiteral(", ")), tests.join(QStringLiteral(" or "))),
        ScoreDb, true, params);
}
}  // namespace

bool RenamePlayerAcrossEvents(const QString& oldFirst, const QString& oldSur,
                              const QString& newFirst, const QString& newSur)
{
    // renameIn trims the stored columns but not its parameters, so the old names are trimmed here.
    // The new names are written exactly as given.
    const QString first = oldFirst.trimmed();
    const QString sur = oldSur.trimmed();
    DbTransaction transaction(ScoreDb);
    // The teams are not touched once the players' update has failed, and no failure reaches the
    // commit.
    if (!transaction.isActive() ||
        !renameIn(QStringLiteral("tblPlayers"),
                  {QStringLiteral("First1"), QStringLiteral("First2")},
                  {QStringLiteral("Sur1"), QStringLiteral("Sur2")}, first, sur, newFirst, newSur) ||
        !renameIn(QStringLiteral("tblTeams"),
                  {QStringLiteral("FirstNS1"), QStringLiteral("FirstNS2"),
                   QStringLiteral("FirstEW1"), QStringLiteral("FirstEW2")},
                  {QStringLiteral("SurNS1"), QStringLiteral("SurNS2"), QStringLiteral("SurEW1"),
                   QStringLiteral("SurEW2")},
                  first, sur, newFirst, newSur)) {
        return false;
    }
    return transaction.commit();
}
