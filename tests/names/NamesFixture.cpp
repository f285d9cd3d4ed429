/*
 * Builds a small database world for names tests: one club, its folder on disk and the constant
 * tables, with helpers that put rows in and read them back. SetUp keeps the new club's key and
 * folder in gCurrentClubKey and gClubFolder, and the helpers that touch the register take the key
 * from there, so they need SetUp to have run. Seeding goes straight to the tables through
 * DbInsert, while the register is read back through GetNames or a plain select. TearDown clears
 * the hooks before the base environment is taken down.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "names/NamesHooks.h"

#include <QDir>
#include <QFile>

void NamesFixture::SetUp()
{
    TestEnvironment::SetUp();
    const auto club = DbInsert(QStringLiteral("tblClub"),
                               {{QStringLiteral("Club_name"), QStringLiteral("Test Club")},
                                {QStringLiteral("Club_folder"), QStringLiteral("testclub")},
                                {QStringLiteral("Contact_name"), QStringLiteral(" Ann Scorer ")}},
                               ScoreDb);
    // A failed assertion leaves SetUp here, so the key is not read from an empty optional on the
    // next line.
    ASSERT_TRUE(club);
    gCurrentClubKey = *club;
    // The last part of the path repeats the Club_folder value stored above; a change to one needs
    // the same change to the other.
    gClubFolder = tempPath(QStringLiteral("ClubData/testclub"));
    ASSERT_TRUE(QDir().mkpath(gClubFolder));
    BuildConstantTables();
}

void NamesFixture::TearDown()
{
    // Hooks outlive a single test, so a default object replaces whatever a test has set and the
    // next test starts without it.
    GetNamesHooks() = NamesHooks{};
    TestEnvironment::TearDown();
}

qint64 NamesFixture::addName(const QString& first, const QString& sur, const QString& nick,
                             int playerNo, float handicap, int guest)
{
    const auto key = DbInsert(QStringLiteral("tblNames"),
                              {{QStringLiteral("Club_key"), gCurrentClubKey},
                               {QStringLiteral("Firstname"), first},
                               {QStringLiteral("Surname"), sur},
                               {QStringLiteral("Nickname"), nick.isEmpty() ? first : nick},
                               {QStringLiteral("Player_number"), playerNo},
                               {QStringLiteral("Handicap"), double(handicap)},
                               {QStringLiteral("Guest"), guest}},
                              ScoreDb);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function;
    // after a failed insert the caller gets key 0.
    EXPECT_TRUE(key);
    return key.value_or(0);
}

QStringList NamesFixture::storedNames() const
{
    QStringList names;
    for (const NameRecord& n : GetNames(gCurrentClubKey, QStringLiteral("Names_key asc"))) {
        names << n.Firstname + QLatin1Char(' ') + n.Surname + QLatin1Char(' ') + n.Nickname;
    }
    return names;
}

QStringList NamesFixture::registerSnapshot() const
{
    QStringList rows;
    for (const NameRecord& n : GetNames(gCurrentClubKey, QStringLiteral("Names_key asc"))) {
        // The key comes first so that a test can cut it off when it compares rows across an
        // import, which gives new keys.
        rows << QStringList{QString::number(n.Names_key),
                            n.Firstname,
                            n.Surname,
                            n.Nickname,
                            n.EBU_no,
                            QString::number(n.Player_number),
                            QString::number(n.Rank_code),
                            n.Rank,
                            n.Club_code,
                            QString::number(n.Guest),
                            n.Post_code,
                            QString::number(n.Handicap)}
                    .join(QLatin1Char('|'));
    }
    return rows;
}

float NamesFixture::handicapOf(const QString& first, const QString& sur) const
{
    // A query without a value gives -999, which cannot be mistaken for the -100 that addName
    // stores by default.
    return DbScalar(QStringLiteral("select Handicap from tblNames where Club_key = ? and Firstname "
                                   "= ? and Surname = ?"),
                    ScoreDb, {gCurrentClubKey, first, sur})
        .value_or(QVariant(-999))
        .toFloat();
}

void NamesFixture::setUnion(const QString& code, bool withClubNumber)
{
    const qsizetype country = gUnionCodes.indexOf(code);
    // indexOf gives -1 for an unknown code, and the assertion keeps that from being stored as a
    // country. It leaves only this helper: the calling test runs on.
    ASSERT_GE(country, 0) << code.toStdString();
    ASSERT_TRUE(UpdateClub(
        {{QStringLiteral("Club_country"), int(country)},
         {QStringLiteral("Club_union_id"), withClubNumber ? QStringLiteral("1234") : QString()}},
        gCurrentClubKey));
}

qint64 NamesFixture::addEvent(const QString& date, const QString& kind, qint64 clubKey)
{
    // A clubKey of 0 stands for the current club; another key puts the event under a different
    // club.
    const auto key = DbInsert(QStringLiteral("tblEvent"),
                              {{QStringLiteral("Club_key"), clubKey ? clubKey : gCurrentClubKey},
                               {QStringLiteral("Event_Date"), date},
                               {QStringLiteral("Description"), kind + QLatin1Char(' ') + date},
                               {QStringLiteral("Event_qual"), kind}},
                              ScoreDb);
    EXPECT_TRUE(key);
    return key.value_or(0);
}

void NamesFixture::addPair(qint64 eventKey, int pairNo, const QString& first1, const QString& sur1,
                           const QString& first2, const QString& sur2, double percent,
                           int masterPoints)
{
    // First names double as nicknames and the direction is fixed, so tests must not rely on either
    // to tell pairs apart.
    EXPECT_TRUE(DbInsert(QStringLiteral("tblPlayers"),
                         {{QStringLiteral("Event_Key"), eventKey},
                          {QStringLiteral("Pair_Number"), pairNo},
                          {QStringLiteral("Pair_Direction"), QStringLiteral("N/S")},
                          {QStringLiteral("First1"), first1},
                          {QStringLiteral("Sur1"), sur1},
                          {QStringLiteral("Nick1"), first1},
                          {QStringLiteral("First2"), first2},
                          {QStringLiteral("Sur2"), sur2},
                          {QStringLiteral("Nick2"), first2},
                          {QStringLiteral("Total_percent"), percent},
                          {QStringLiteral("Master_points"), masterPoints}},
                         ScoreDb)
                    .has_value());
}

QString NamesFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = tempPath(name);
    QFile file(path);
    // Opened without text mode, so line ends reach the disk exactly as given. An existing file is
    // overwritten, and the file is closed on return, so the caller can read the path at once.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray NamesFixture::readFile(const QString& path) const
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
