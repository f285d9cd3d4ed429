/*
 * Checks the rules for entering a name, the member number formats of two bodies, and the renaming
 * of a player in the stored events. The validators report through message boxes as well as their
 * return value, so the tests script the boxes and check both. Renaming is checked by reading the
 * pairs and teams tables back, including rows that must not change and a run that fails halfway.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/NameRegister.h"

namespace {
class NameRegisterTest : public NamesFixture {};

QStringList pairNames(qint64 eventKey)
{
    // Gives one text per pair, such as John/Smith/John/Ann/Lee: first name, surname and nickname
    // of the first player, then first name and surname of the second. If the query fails the list
    // is empty, so a comparison fails instead of crashing.
    QStringList names;
    auto rows =
        DbSelect(QStringLiteral(
                     "select First1, Sur1, Nick1, First2, Sur2 from tblPlayers where Event_Key = ? "
                     "order by Pair_Number"),
                 ScoreDb, {eventKey});
    while (rows && rows->next()) {
        names << QStringList{rows->value(0).toString(), rows->value(1).toString(),
                             rows->value(2).toString(), rows->value(3).toString(),
                             rows->value(4).toString()}
                     .join(QLatin1Char('/'));
    }
    return names;
}
}  // namespace

TEST_F(NameRegisterTest, IsNameValidRefusesWithTheRightMessage)
{
    addName(QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Johnny"), 7);
    // Key 0 stands for a name that is not in the register yet. The messages must match in number,
    // order and full text.
    struct Case {
        qint64 key;
        QString first;
        QString sur;
        QString nick;
        int playerNo;
        bool valid;
        bool duplicate;
        QStringList messages;
    };
    // Each case differs from John Smith, number 7, just enough to trip one rule. The duplicate
    // uses number 8, so that the number rule stays out of it; Mary Jones uses 7, and a number
    // already taken does not count as a duplicate name.
    const Case cases[] = {
        {0,
         QString(),
         QStringLiteral("Smith"),
         QString(),
         1,
         false,
         false,
         {QStringLiteral("Name entry is blank - please enter First Name and Surname")}},
        // Each bad box is named, then the summary.
        {0,
         QStringLiteral("J{n"),
         QStringLiteral("S~m"),
         QStringLiteral("ok"),
         1,
         false,
         false,
         {QStringLiteral("This string 'J{n' is invalid."),
          QStringLiteral("This string 'S~m' is invalid."),
          QStringLiteral("Invalid characters in the name J{n S~m")}},
        // Case does not make a name new.
        {0,
         QStringLiteral("john"),
         QStringLiteral("SMITH"),
         QStringLiteral("johnny"),
         8,
         false,
         true,
         {QStringLiteral("Duplicate name - john SMITH already exists in the database.")}},
        {0,
         QStringLiteral("Mary"),
         QStringLiteral("Jones"),
         QString(),
         7,
         false,
         false,
         {QStringLiteral("Player number 7 Mary Jones is already used by John Smith.")}},
        {0, QStringLiteral("Se\u00e1n"), QStringLiteral("O'Brien"), QString(), 8, true, false, {}},
    };
    for (const Case& c : cases) {
        UiScript script;
        // Any text is accepted while the call runs; the wording is compared afterwards as one
        // list.
        for (qsizetype i = 0; i < c.messages.size(); ++i) {
            script.answerMessage(MsgResult::Ok);
        }
        // A copy, because IsNameValid may change the nickname it is given.
        QString nick = c.nick;
        // Starts as true, so the cases expecting false pass only if the function sets it itself.
        bool duplicate = true;
        EXPECT_EQ(IsNameValid(c.key, c.first, c.sur, nick, c.playerNo, duplicate), c.valid)
            << c.first.toStdString();
        EXPECT_EQ(duplicate, c.duplicate) << c.first.toStdString();
        EXPECT_EQ(script.messages(), c.messages);
        if (c.valid) {
            EXPECT_EQ(nick, c.first);  // an empty nickname takes the first name
        }
    }
    // The name's own row is no duplicate of itself, nor its own player number.
    const qint64 john =
        GetNames(gCurrentClubKey, QStringLiteral("Names_key asc")).front().Names_key;
    QString nick = QStringLiteral("Johnny");
    bool duplicate = false;
    EXPECT_TRUE(
        IsNameValid(john, QStringLiteral("John"), QStringLiteral("Smith"), nick, 7, duplicate));
}

TEST_F(NameRegisterTest, MemberNumberChecksByBody)
{
    // Under the fixture's default union an empty number is allowed, and otherwise only digits are.
    EXPECT_TRUE(IsValidNBUNo(QString(), QStringLiteral("Byrne")));
    EXPECT_TRUE(IsValidNBUNo(QStringLiteral("123"), QStringLiteral("Byrne")));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid/non-numeric NBU number."));
    EXPECT_FALSE(IsValidNBUNo(QStringLiteral("12A"), QStringLiteral("Byrne")));
    // Too many digits only bring up a warning: nine are reported, yet the number is accepted.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("NBU number too long (>8)"));
    EXPECT_TRUE(IsValidNBUNo(QStringLiteral("123456789"), QStringLiteral("Byrne")));
    // The CBAI check lets everything through as long as the club belongs to another union.
    EXPECT_TRUE(IsValidCBAINo(QStringLiteral("anything"), QStringLiteral("Byrne")));

    // From here on both functions expect a CBAI number: two digits for the region, the first
    // letter of the surname, then digits. 12B345 fits Byrne.
    setUnion(QStringLiteral("CBAI"), false);
    EXPECT_TRUE(IsValidNBUNo(QStringLiteral("12B345"), QStringLiteral("Byrne")));
    EXPECT_TRUE(IsValidCBAINo(QStringLiteral("12B345"), QStringLiteral("Byrne")));
    // Refused without a box, so none is scripted, whereas the NBU function below explains each
    // refusal.
    EXPECT_FALSE(IsValidCBAINo(QStringLiteral("12B34x"), QStringLiteral("Byrne")));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid CBAI number."));
    EXPECT_FALSE(IsValidNBUNo(QStringLiteral("12B"), QStringLiteral("Byrne")));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid region code."));
    EXPECT_FALSE(IsValidNBUNo(QStringLiteral("1XB345"), QStringLiteral("Byrne")));
    // A letter that does not fit the surname is a question in this function, and Cancel turns it
    // into a refusal. IsValidCBAINo below merely reports the same mismatch and accepts the number.
    ui.answerMessage(MsgResult::Cancel,
                     QStringLiteral("Third character in the CBAI number should match"));
    EXPECT_FALSE(IsValidNBUNo(QStringLiteral("12C345"), QStringLiteral("Byrne")));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The letter in the CBAI number should match"));
    EXPECT_TRUE(IsValidCBAINo(QStringLiteral("12C345"), QStringLiteral("Byrne")));
}

TEST_F(NameRegisterTest, RenameReachesEveryListOfTheClubInAnyCase)
{
    const qint64 ours = addEvent(QStringLiteral("2026-01-05"));
    // Both players of this pair are John Smyth, the second with stray spaces and other letter
    // case, so both positions have to be searched and compared loosely.
    addPair(ours, 1, QStringLiteral("John"), QStringLiteral("Smyth"), QStringLiteral(" john "),
            QStringLiteral("SMYTH "));
    // Jane shares only the surname and must keep it.
    addPair(ours, 2, QStringLiteral("Jane"), QStringLiteral("Smyth"), QStringLiteral("JOHN"),
            QStringLiteral("smyth"));
    const qint64 teams = addEvent(QStringLiteral("2026-01-06"), QStringLiteral("Teams"));
    // In a teams event the name can sit in any of several seats; here it is in EW2, with a
    // nickname that is not the first name.
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                         {{QStringLiteral("Event_key"), teams},
                          {QStringLiteral("Team_no"), 1},
                          {QStringLiteral("FirstNS1"), QStringLiteral("Ann")},
                          {QStringLiteral("SurNS1"), QStringLiteral("Lee")},
                          {QStringLiteral("FirstEW2"), QStringLiteral("john")},
                          {QStringLiteral("SurEW2"), QStringLiteral("SMYTH")},
                          {QStringLiteral("NickEW2"), QStringLiteral("Jonno")}},
                         ScoreDb));
    // A second club with a player of the same name, whose events the rename must leave alone.
    const auto other = DbInsert(QStringLiteral("tblClub"),
                                {{QStringLiteral("Club_name"), QStringLiteral("Other")}}, ScoreDb);
    const qint64 theirs =
        addEvent(QStringLiteral("2026-01-05"), QStringLiteral("Pairs"), other.value_or(0));
    addPair(theirs, 1, QStringLiteral("John"), QStringLiteral("Smyth"), QStringLiteral("A"),
            QStringLiteral("B"));

    ASSERT_TRUE(RenamePlayerAcrossEvents(QStringLiteral("John"), QStringLiteral("Smyth"),
                                         QStringLiteral("John"), QStringLiteral("Smith")));
    // Every match takes the new spelling in full, so "JOHN" and " john " both become John, even
    // though the first name itself was not being changed.
    EXPECT_EQ(pairNames(ours), (QStringList{QStringLiteral("John/Smith/John/John/Smith"),
                                            QStringLiteral("Jane/Smyth/Jane/John/Smith")}));
    EXPECT_EQ(pairNames(theirs), QStringList{QStringLiteral("John/Smyth/John/A/B")});
    auto team =
        DbSelect(QStringLiteral(
                     "select FirstEW2, SurEW2, NickEW2, SurNS1 from tblTeams where Event_key = ?"),
                 ScoreDb, {teams});
    ASSERT_TRUE(team && team->next());
    EXPECT_EQ(team->value(0).toString(), QStringLiteral("John"));
    EXPECT_EQ(team->value(1).toString(), QStringLiteral("Smith"));
    // A nickname of the player's own survives the rename.
    EXPECT_EQ(team->value(2).toString(), QStringLiteral("Jonno"));
    EXPECT_EQ(team->value(3).toString(), QStringLiteral("Lee"));
}

TEST_F(NameRegisterTest, RenameIsAllOrNothing)
{
    const qint64 ours = addEvent(QStringLiteral("2026-01-05"));
    addPair(ours, 1, QStringLiteral("John"), QStringLiteral("Smyth"), QStringLiteral("A"),
            QStringLiteral("B"));
    // The teams list cannot be written: the pairs already renamed must come back.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger noTeams before update on tblTeams begin select "
                       "raise(abort, 'locked'); end"),
        ScoreDb));
    // The trigger blocks updates but not inserts, so this row can still be added. It has to hold
    // John Smyth, since a row trigger fires only when a matching row is updated.
    const qint64 teams = addEvent(QStringLiteral("2026-01-06"), QStringLiteral("Teams"));
    ASSERT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                         {{QStringLiteral("Event_key"), teams},
                          {QStringLiteral("FirstNS1"), QStringLiteral("John")},
                          {QStringLiteral("SurNS1"), QStringLiteral("Smyth")}},
                         ScoreDb));
    EXPECT_FALSE(RenamePlayerAcrossEvents(QStringLiteral("John"), QStringLiteral("Smyth"),
                                          QStringLiteral("John"), QStringLiteral("Smith")));
    // The old surname in the pairs table shows that the failed teams update undid the whole rename
    // and not just its own part.
    EXPECT_EQ(pairNames(ours), QStringList{QStringLiteral("John/Smyth/John/A/B")});
}
