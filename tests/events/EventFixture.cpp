/*
 * Gives event tests a club of their own in ScoreDb and helpers to seed, change and read it. SetUp
 * must run first, because it stores the new club's key in gCurrentClubKey, which setClub,
 * seedEvent and clubValue all use.
 */
#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"

#include <QDir>
#include <QWidget>
#include <algorithm>

// The base class goes first, since the temporary paths and the database are needed by the steps
// after it.
void EventFixture::SetUp()
{
    TestEnvironment::SetUp();
    // Deleted events go to the desktop's trash: keep it inside the test's own folder.
    QDir().mkpath(tempPath(QStringLiteral("xdg-data")));
    qputenv("XDG_DATA_HOME", tempPath(QStringLiteral("xdg-data")).toLocal8Bit());
    const auto club = DbInsert(QStringLiteral("tblClub"),
                               {{QStringLiteral("Club_name"), QStringLiteral("Test Club")},
                                {QStringLiteral("Club_folder"), QStringLiteral("testclub")}},
                               ScoreDb);
    ASSERT_TRUE(club);
    gCurrentClubKey = *club;
    gClubFolder = tempPath(QStringLiteral("ClubData/testclub"));
    BuildConstantTables();
}

void EventFixture::setUnion(const QString& code, bool withClubNumber)
{
    // The country is stored as a position in gUnionCodes, or 99 for an empty code. An unknown code
    // gives -1 and stops at the assertion, before the club is changed.
    const qsizetype country = code.isEmpty() ? 99 : gUnionCodes.indexOf(code);
    ASSERT_GE(country, 0) << code.toStdString();
    setClub({{QStringLiteral("Club_country"), int(country)},
             {QStringLiteral("Club_union_id"), withClubNumber ? QStringLiteral("1234") : QString()}});
}

void EventFixture::setClub(const ColumnValues& values)
{
    ASSERT_TRUE(UpdateClub(values, gCurrentClubKey));
}

// Club_key is already set here, so values must not name it again. Returns 0 if the insert fails.
qint64 EventFixture::seedEvent(const ColumnValues& values)
{
    ColumnValues all{{QStringLiteral("Club_key"), gCurrentClubKey}};
    all.insert(all.end(), values.begin(), values.end());
    const auto key = DbInsert(QStringLiteral("tblEvent"), all, ScoreDb);
    EXPECT_TRUE(key);
    return key.value_or(0);
}

QVariant EventFixture::eventValue(qint64 eventKey, const QString& column) const
{
    // The column name is joined into the text because only values can be bound.
    return DbScalar(QStringLiteral("select ") + column +
                        QStringLiteral(" from tblEvent where Event_Key = ?"),
                    ScoreDb, {eventKey})
        .value_or(QVariant());
}

QVariant EventFixture::clubValue(const QString& column) const
{
    return DbScalar(QStringLiteral("select ") + column +
                        QStringLiteral(" from tblClub where Club_key = ?"),
                    ScoreDb, {gCurrentClubKey})
        .value_or(QVariant());
}

int EventFixture::rowCount(const QString& table, qint64 eventKey) const
{
    // A negative key counts the whole table; 0 still filters by event.
    if (eventKey < 0) {
        return DbScalar(QStringLiteral("select count(*) from ") + table).value_or(0).toInt();
    }
    return DbScalar(QStringLiteral("select count(*) from ") + table +
                        QStringLiteral(" where Event_Key = ?"),
                    ScoreDb, {eventKey})
        .value_or(0)
        .toInt();
}

void EventFixture::shot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VS_SHOTS");
    // Without VS_SHOTS the window is never shown.
    if (folder.isEmpty()) {
        return;
    }
    window.show();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Values in extra win and keep the old position: {a 1, b 2} with {b 3, c 4} gives {a 1, b 3, c 4}.
// Names are compared with case, so Event_Key and Event_key count as two columns.
ColumnValues EventFixture::mergedColumns(ColumnValues values, const ColumnValues& extra)
{
    for (const auto& [column, value] : extra) {
        auto same = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == column; });
        if (same != values.end()) {
            same->second = value;
        } else {
            values.emplace_back(column, value);
        }
    }
    return values;
}
