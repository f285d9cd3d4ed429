/*
 * Checks the names of an event's players against the register and words the result for the scorer.
 * UnregisteredPlayers walks the teams or pairs in their given order and passes each name with its
 * seat to Finder, which collects those the register does not find. UnregisteredPlayersText turns
 * such a list into one message. The register's rows come with the input, so the check itself reads
 * nothing from the database.
 */
#include "nationalfiles/UnregisteredPlayers.h"

#include "core/CountOf.h"
#include "core/AppContext.h"
#include "core/TextHelpers.h"
#include "nationalfiles/PlayerLists.h"

namespace {

// Keeps one PlayerRegister for the whole walk. found grows in the order of the checks and is not
// filtered, so a missing player who is named twice is listed twice.
class Finder {
public:
    explicit Finder(const NameList& names) : m_register(names) {}

    void check(const QString& first, const QString& surname, const QString& typed,
               const QString& seat) {
        if (!m_register.find(first, surname)) {
            found << PlayerAndSeat(PlayerNameAsTyped(first, surname, typed), seat);
        }
    }
    QStringList found;

private:
    PlayerRegister m_register;
};

}  // namespace

QString PlayerNameAsTyped(const QString& firstname, const QString& surname, const QString& typed) {
    // Trimming lets a lone surname stand without a leading blank and makes two empty names count
    // as none.
    const QString registered = (firstname + QLatin1Char(' ') + surname).trimmed();
    if (!registered.isEmpty()) {
        return registered;
    }
    const QString asTyped = typed.trimmed();
    return asTyped.isEmpty() ? QStringLiteral("no name") : asTyped;
}

QString PairSeatText(const PairRecord& pair, bool twoWinners, bool firstPlayer) {
    const QString number = QStringLiteral("pair %1").arg(pair.Pair_Number);
    if (!twoWinners) {
        return number +
               (firstPlayer ? QStringLiteral(", first player") : QStringLiteral(", second player"));
    }
    // Any direction other than "E/W" is worded as N-S.
    if (pair.Pair_direction == QLatin1String("E/W")) {
        return number + (firstPlayer ? QStringLiteral(" E-W, East") : QStringLiteral(" E-W, West"));
    }
    return number + (firstPlayer ? QStringLiteral(" N-S, North") : QStringLiteral(" N-S, South"));
}

QString PlayerAndSeat(const QString& name, const QString& seat) {
    return name + QStringLiteral(" (") + seat + QLatin1Char(')');
}

QStringList UnregisteredPlayers(const ResultFileInput& in) {
    Finder finder(in.names);
    if (in.event.isAnyTeams()) {
        for (const TeamRecord& team : in.teams) {
            const QString where = QStringLiteral("team %1, ").arg(team.Team_no);
            const PairNames& ns = team.NS_pair;
            const PairNames& ew = team.EW_pair;
            finder.check(ns.First1, ns.Sur1, ns.Nick1, where + QStringLiteral("North"));
            finder.check(ns.First2, ns.Sur2, ns.Nick2, where + QStringLiteral("South"));
            finder.check(ew.First1, ew.Sur1, ew.Nick1, where + QStringLiteral("East"));
            finder.check(ew.First2, ew.Sur2, ew.Nick2, where + QStringLiteral("West"));
        }
        return finder.found;
    }
    // Any value but "One" counts as two winners, an empty one too; here this affects the seat
    // wording only.
    const bool twoWinners = in.event.row.Winners != QLatin1String("One");
    for (const PairRecord& pair : in.pairs) {
        // A results-only event is not tested for boards played, so its pairs stay in even with a
        // count of 0.
        if (in.event.row.Results_only != 1 && pair.Boards_played <= 0) {
            continue;
        }
        const PairNames& n = pair.Names;
        finder.check(n.First1, n.Sur1, n.Nick1, PairSeatText(pair, twoWinners, true));
        finder.check(n.First2, n.Sur2, n.Nick2, PairSeatText(pair, twoWinners, false));
    }
    return finder.found;
}

QStringList UnregisteredPlayersOfCurrentEvent() {
    return UnregisteredPlayers(ReadResultFileInput(gCurrentClubKey, gCurrentEventKey));
}

QString UnregisteredPlayersText(const QString& notMade, const QStringList& players,
                                PlayersLayout layout, const QString& then) {
    const bool lines = layout == PlayersLayout::Lines;
    const QString lineEnd = QStringLiteral("\r\n");
    // With Lines a blank line follows the players; OneLine puts "; " between them and ". " after
    // the last. The argument then completes the closing sentence, so it has to bring its own full
    // stop.
    return notMade + QStringLiteral(": ") +
           CountOf(players.size(), QStringLiteral("player is"), QStringLiteral("players are")) +
           QStringLiteral(" not in the names register:") + (lines ? lineEnd : QStringLiteral(" ")) +
           players.join(lines ? lineEnd : QStringLiteral("; ")) +
           (lines ? lineEnd + lineEnd : QStringLiteral(". ")) +
           QStringLiteral(
               "Add each one to the register with Names on the front screen, or choose "
               "the name from the register's list in the Players window (its Add Name "
               "button adds a name as typed); then ") +
           then;
}
