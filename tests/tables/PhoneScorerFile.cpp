/*
 * Builds a scorer file from nothing: an emptied file, the two DDL scripts, then the rows of each
 * section in one transaction. MakePhoneScorerFile turns a session into a Movement whose seat
 * function is PhoneSeatOf, and MakeScorerFileOf writes any Movement by asking that function for
 * every table and round. The first step to fail ends the work, with its reason left in why.
 */
#include "PhoneScorerFile.h"

#include "tables/SqliteFile.h"

#include <QFile>

namespace {
// The DDL's statements, its comment lines left out.
bool runScript(SqliteFile& file, const QString& path, QString& why) {
    QFile script(path);
    if (!script.open(QIODevice::ReadOnly)) {
        why = path + QStringLiteral(": ") + script.errorString();
        return false;
    }
    QString text;
    // Comment lines go before the text is cut at semicolons, since a semicolon in one would split
    // a statement. The cut knows no quoting, so the scripts may hold no semicolon inside a
    // literal.
    for (const QString& line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--"))) {
            text += line + QLatin1Char('\n');
        }
    }
    for (const QString& sql : text.split(QLatin1Char(';'))) {
        if (!sql.trimmed().isEmpty() && !file.run(sql)) {
            why = file.error() + QStringLiteral(" in ") + sql;
            return false;
        }
    }
    return true;
}

bool addSection(SqliteFile& file, const Movement& movement, int section) {
    // Once a statement fails, written stays false and no other runs, so file.error() still tells
    // of that failure when the caller reads it. Section 2 gets the letter 'A' + 1, B; the letters
    // last for 26 sections.
    bool written =
        file.run(QStringLiteral("insert into [Section] (ID, Letter, Tables, Description, "
                                "OrientationVaries, EventType, ScoringType, Winners) values "
                                "(?, ?, ?, 'Phones', 0, '1', 1, ?)"),
                 {section, QString(QLatin1Char(char('A' + section - 1))), movement.tables,
                  movement.twoWinners ? 2 : 1});
    for (int table = 1; written && table <= movement.tables; ++table) {
        written = file.run(QStringLiteral("insert into [Tables] ([Section], [Table], LogOnOff, "
                                          "[Group]) values (?, ?, 2, ?)"),
                           {section, table, section});
        for (const char* seat : {"N", "S", "E", "W"}) {
            written = written && file.run(QStringLiteral("insert into PlayerNumbers ([Section], "
                                                         "[Table], [Direction]) values (?, ?, ?)"),
                                          {section, table, QString::fromLatin1(seat)});
        }
        for (int round = 1; written && round <= movement.rounds; ++round) {
            const RoundSeat seat = movement.seat(table, round);
            written = file.run(QStringLiteral("insert into RoundData values (?, ?, ?, ?, ?, ?, ?)"),
                               {section, table, round, seat.ns, seat.ew, seat.low, seat.high});
        }
    }
    return written;
}
}  // namespace

RoundSeat PhoneSeatOf(const PhoneSession& session, int table, int round) {
    // Twice the table count keeps the dividend positive. With 3 tables and 2 boards a round, table
    // 1 in round 2 has set (1 - 2 + 6) % 3 = 2, boards 5 to 6, against E/W pair (1 + 2 - 2) % 3 +
    // 1 = 2.
    const int set = (table - round + 2 * session.tables) % session.tables;
    return {round, table, (table + round - 2) % session.tables + 1,
            session.boardsPerRound * set + 1, session.boardsPerRound * (set + 1)};
}

bool MakePhoneScorerFile(const QString& path, const QString& ddlFolder, const PhoneSession& session,
                         QString& why) {
    // The lambda holds session by reference, which is enough as the movement lives only for this
    // call.
    const Movement movement{session.tables, session.tables, true, [&](int table, int round) {
                                return PhoneSeatOf(session, table, round);
                            }};
    return MakeScorerFileOf(path, ddlFolder, movement, session.sections, why);
}

bool MakeScorerFileOf(const QString& path, const QString& ddlFolder, const Movement& movement,
                      int sections, QString& why) {
    // Opening for writing creates the file or empties an old one, so the scripts meet no tables
    // from an earlier run.
    QFile made(path);
    if (!made.open(QIODevice::WriteOnly)) {
        why = path + QStringLiteral(": ") + made.errorString();
        return false;
    }
    made.close();
    SqliteFile file;
    if (!file.open(path) ||
        !runScript(file, ddlFolder + QStringLiteral("/scorertables.sql"), why) ||
        !runScript(file, ddlFolder + QStringLiteral("/cleansp.sql"), why)) {
        // runScript gives its own reason, so an empty why means the open failed. Callers pass why
        // in empty, as text already there would be kept.
        why = why.isEmpty() ? file.error() : why;
        return false;
    }
    SqliteTransaction transaction(file);
    for (int section = 1; section <= sections; ++section) {
        if (!addSection(file, movement, section)) {
            why = file.error();
            return false;
        }
    }
    if (!transaction.commit()) {
        why = file.error();
        return false;
    }
    return true;
}
