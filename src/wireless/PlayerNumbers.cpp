#include "wireless/PlayerNumbers.h"

#include "core/AppContext.h"
#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/MemberNumbers.h"
#include "core/RowNumbers.h"
#include "core/TextHelpers.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/SeatsAndNames.h"
#include "wireless/WlSeatMap.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {
constexpr int kBridgemateNameLength = 18;
constexpr int kReadNameLength = 45;
constexpr int kSavedNameLength = 50;

struct RegisterName {
    QString firstname;
    QString surname;
    QString nickname;
};

struct NumberRow {
    WlSeat seat;
    QString stored;  // [Number] exactly as the table left it
};

bool isEnabled(int family) {
    const std::vector<int> families = EnabledWlFamilies();
    return std::find(families.begin(), families.end(), family) != families.end();
}

bool isEastWest(const QString& direction) {
    return direction == QLatin1String("E") || direction == QLatin1String("W");
}

QString fullName(const QString& firstname, const QString& surname) {
    return firstname + QLatin1Char(' ') + surname;
}

// A number is a member or club number: ASCII digits only, after the one letter some clubs put
// in front. Anything else counts as nothing entered, so no text from a table reaches a look-up
// but as digits.
QString cleanNumber(const QString& stored) {
    QString number = stored.trimmed();
    if (!number.isEmpty() &&
        !(number.at(0) >= QLatin1Char('0') && number.at(0) <= QLatin1Char('9'))) {
        number.remove(0, 1);
    }
    if (!number.isEmpty() && !IsDigitsOnly(number)) {
        return QStringLiteral("0");
    }
    return number;
}

// One seat's number (and name, where given) with the row marked processed. The Bridgemate file
// takes short names and is told that the program changed the row.
void writeSeatNumber(int family, const WlSeat& seat, const QString& number,
                     const std::optional<QString>& name) {
    QString sql = QStringLiteral("update PlayerNumbers set [Number]=?");
    SqlParams params{number};
    if (name) {
        sql += QStringLiteral(",[Name]=?");
        params << (family == BridgemateDb ? name->left(kBridgemateNameLength) : *name);
        if (family == BridgemateDb) {
            sql += QStringLiteral(",Updated=1");
        }
    }
    sql += QStringLiteral(",Processed=1 where [Section]=? and [Table]=? and [Direction]=?");
    params << seat.sectionId << seat.table << seat.direction;
    ExecuteWlSqlLocked(sql, params, family);
}

int roundOneValue(const QString& column, const QString& keyColumn, int sectionId, int key,
                  const char* caller) {
    const QString sql = QStringLiteral(
                            "select [%1] from RoundData where [Section]=? and [%2]=? "
                            "and Round=1")
                            .arg(column, keyColumn);
    auto query = WlSelect(sql, {sectionId, key});
    if (!query) {
        WriteLog(QLatin1String(caller) + sql);
        return 1;
    }
    return query->next() ? query->value(0).toInt() : 0;
}

int GetEWTableFromTeam(int team, int sectionId) {
    return roundOneValue(QStringLiteral("Table"), QStringLiteral("EWPair"), sectionId, team,
                         " GetEWTableFromTeam failed, strItem= ");
}

int GetEWTeamFromTable(int table, int sectionId) {
    return roundOneValue(QStringLiteral("EWPair"), QStringLiteral("Table"), sectionId, table,
                         " GetEWTeamFromTable failed, strItem= ");
}

std::optional<RegisterName> GetPlayerNameFromNumber(const QString& number) {
    bool fits = false;
    const qint64 playerNumber = number.toLongLong(&fits);
    // A member number is compared as the number it is (00555 is 555), which no index of the
    // stored texts can serve; the player number is searched on its own index.
    const qint64 member = FindMemberNumberKey(gCurrentClubKey, number);
    const QString sql = QStringLiteral(
        "select Names_key,Firstname,Surname,Nickname from tblNames where Club_key = ? and "
        "Player_number = ? union select Names_key,Firstname,Surname,Nickname from tblNames "
        "where Names_key = ? order by 1 limit 1");
    auto query = DbSelect(sql, ScoreDb, {gCurrentClubKey, fits ? playerNumber : -1, member});
    if (!query) {
        WriteLog(QStringLiteral(" GetPlayerNameFromNumber failed, select string= ") + sql);
        return std::nullopt;
    }
    if (!query->next()) {
        return std::nullopt;
    }
    return RegisterName{query->value(1).toString(), query->value(2).toString(),
                        query->value(3).toString()};
}

std::optional<QString> GetPlayerNumber(const QString& firstname, const QString& surname) {
    const QString sql = QStringLiteral(
        "select Player_number from tblNames where Club_key = ? and Firstname = ? and Surname = ?");
    auto query = DbSelect(sql, ScoreDb, {gCurrentClubKey, firstname, surname});
    if (!query) {
        WriteLog(QStringLiteral(" GetPlayerNumber failed, select string = ") + sql);
        return std::nullopt;
    }
    if (!query->next()) {
        return std::nullopt;
    }
    return query->value(0).toString();
}

// A pair's player at N or E is its player 1, at S or W its player 2.
QString pairPlayer(const QString& direction) {
    return direction == QLatin1String("N") || direction == QLatin1String("E") ? QStringLiteral("1")
                                                                              : QStringLiteral("2");
}

QString teamSeatSuffix(const QString& direction) {
    if (direction == QLatin1String("N")) {
        return QStringLiteral("NS1");
    }
    if (direction == QLatin1String("S")) {
        return QStringLiteral("NS2");
    }
    return direction == QLatin1String("E") ? QStringLiteral("EW1") : QStringLiteral("EW2");
}

QString pairLine(const QString& direction) {
    return isEastWest(direction) ? QStringLiteral("E") : QStringLiteral("N");
}

struct SeatName {
    QString firstname;
    QString surname;
};

// A name as the register compares it: its columns fold the case of ASCII letters only.
QString registerKey(const QString& firstname, const QString& surname) {
    QString key = firstname + QLatin1Char('\n') + surname;
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return key;
}

// The names the event gives its seats (its pairs by round-1 table and line, its teams by
// number) and their register numbers. A seat left blank is tried again at every poll until its
// player is found in the register, so they are read together, once for a reading of a family's
// seats, and again after a number entered at a table has renamed a seat.
class EventSeatNames {
public:
    explicit EventSeatNames(qint64 eventKey)
        : m_eventKey(eventKey),
          m_pairs(IsPairsEvent(eventKey)),
          m_teamsT(!m_pairs && IsTeamsTEvent(eventKey)) {}
    bool pairs() const { return m_pairs; }
    bool teamsT() const { return m_teamsT; }

    // The player the event names at the seat; nothing when a name is missing.
    std::optional<SeatName> at(const QString& direction, int place) {
        load();
        const QString seat =
            m_pairs ? pairLine(direction) + pairPlayer(direction) : teamSeatSuffix(direction);
        const auto it = m_names.find({place, seat});
        if (it == m_names.end() || it->second.firstname.isEmpty() || it->second.surname.isEmpty()) {
            return std::nullopt;
        }
        return it->second;
    }
    // The number of the first register entry of that name, as a look-up of the name finds it.
    std::optional<QString> registerNumber(const SeatName& name) {
        load();
        if (!m_registerRead) {
            return GetPlayerNumber(name.firstname, name.surname);
        }
        const auto it = m_numbers.find(registerKey(name.firstname, name.surname));
        return it == m_numbers.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    // The event's names have changed: they are read again when next asked for.
    void forget() { m_loaded = false; }

private:
    void load() {
        if (m_loaded) {
            return;
        }
        m_loaded = true;
        m_names.clear();
        m_numbers.clear();
        m_registerRead = false;
        if (m_pairs) {
            readPairs();
        } else if (m_teamsT) {
            readTeams();
        }
        readRegister();
    }
    // The first row the event has for a seat names it, as a look-up of that seat alone finds.
    void keep(int place, const QString& seat, const DbRow& row, int firstnameColumn) {
        m_names.emplace(std::pair{place, seat},
                        SeatName{row.text(firstnameColumn), row.text(firstnameColumn + 1)});
    }
    // Both are read at every poll while a seat waits for its player, straight from the rows.
    void readPairs() {
        const QString sql = QStringLiteral(
            "select Table_no,Direction,First1,Sur1,First2,Sur2 from tblPlayers where "
            "Event_key = ?");
        if (!DbReadRows(sql, ScoreDb, {m_eventKey}, [this](const DbRow& row) {
                const int table = IntAt(row, 0);
                const QString line = row.text(1).toUpper();
                keep(table, line + QLatin1Char('1'), row, 2);
                keep(table, line + QLatin1Char('2'), row, 4);
            })) {
            WriteLog(QStringLiteral(" GetPlayerNameAndNumber failed, strItems= ") + sql);
        }
    }
    void readTeams() {
        const QString sql = QStringLiteral(
            "select Team_no,FirstNS1,SurNS1,FirstNS2,SurNS2,FirstEW1,SurEW1,FirstEW2,SurEW2 "
            "from tblTeams where Event_key = ?");
        if (!DbReadRows(sql, ScoreDb, {m_eventKey}, [this](const DbRow& row) {
                const int team = IntAt(row, 0);
                int column = 1;
                for (const char* seat : {"NS1", "NS2", "EW1", "EW2"}) {
                    keep(team, QLatin1String(seat), row, column);
                    column += 2;
                }
            })) {
            WriteLog(QStringLiteral(" GetPlayerNameAndNumber failed, strItems= ") + sql);
        }
    }
    // The register entries with the surnames the event names; of several with one name the
    // first, as the register's own order by name (and then by entry) gives it.
    void readRegister() {
        std::set<QString> surnames;
        for (const auto& [seat, name] : m_names) {
            if (!name.firstname.isEmpty() && !name.surname.isEmpty()) {
                surnames.insert(name.surname);
            }
        }
        if (surnames.empty()) {
            m_registerRead = true;
            return;
        }
        SqlParams params{gCurrentClubKey};
        for (const QString& surname : surnames) {
            params << surname;
        }
        const QString sql = QStringLiteral(
                                "select Firstname,Surname,Player_number from tblNames "
                                "where Club_key = ? and Surname ") +
                            SqlInList(surnames.size()) + QStringLiteral(" order by rowid");
        auto query = DbSelect(sql, ScoreDb, params);
        if (!query) {
            WriteLog(QStringLiteral(" GetPlayerNumber failed, select string = ") + sql);
            return;
        }
        while (query->next()) {
            m_numbers.emplace(registerKey(query->value(0).toString(), query->value(1).toString()),
                              query->value(2).toString());
        }
        m_registerRead = true;
    }

    qint64 m_eventKey;
    bool m_pairs;
    bool m_teamsT;
    bool m_loaded = false;
    bool m_registerRead = false;
    std::map<std::pair<int, QString>, SeatName> m_names;
    std::map<QString, QString> m_numbers;
};

// The register number of the player the event names at the seat.
std::optional<QString> GetPlayerNameAndNumber(EventSeatNames& names, const QString& direction,
                                              int place, QString& firstname, QString& surname) {
    const std::optional<SeatName> player = names.at(direction, place);
    if (!player) {
        return std::nullopt;
    }
    firstname = player->firstname;
    surname = player->surname;
    return names.registerNumber(*player);
}

// The names of a number entered at a table into the event's pair or team.
void writeNamesIntoEvent(qint64 eventKey, const WlSeat& eventSeat, const RegisterName& name) {
    const SqlParams names{name.nickname, name.firstname, name.surname};
    if (IsPairsEvent(eventKey)) {
        if (eventSeat.table == 0) {
            return;
        }
        ExecuteCommand(QStringLiteral("update tblPlayers set Nick%1=?,First%1=?,Sur%1=? where "
                                      "Event_key = ? and Table_no = ? and Direction = ?")
                           .arg(pairPlayer(eventSeat.direction)),
                       ScoreDb, true,
                       names + SqlParams{eventKey, eventSeat.table, pairLine(eventSeat.direction)});
    } else if (IsTeamsTEvent(eventKey)) {
        const QString seat = teamSeatSuffix(eventSeat.direction);
        const int team = isEastWest(eventSeat.direction)
                             ? GetEWTeamFromTable(eventSeat.table, eventSeat.sectionId)
                             : eventSeat.table;
        ExecuteCommand(QStringLiteral("update tblTeams set Nick%1=?,First%1=?,Sur%1=? where "
                                      "Event_key = ? and Team_no = ?")
                           .arg(seat),
                       ScoreDb, true, names + SqlParams{eventKey, team});
    }
}

void takeEnteredNumber(qint64 eventKey, int family, const WlSeatMap& seats, const NumberRow& row,
                       const QString& number) {
    const WlSeat eventSeat = IsPairsEvent(eventKey) ? seats.eventSeat(row.seat) : row.seat;
    const std::optional<RegisterName> name = GetPlayerNameFromNumber(number);
    if (!name) {
        return;  // tried again at the next reading: the number may be added to the register
    }
    writeNamesIntoEvent(eventKey, eventSeat, *name);
    ExecuteWlCommand(QStringLiteral("update PlayerNumbers set Processed=1 where [Section]=? and "
                                    "[Table]=? and [Direction]=? and [Number]=?"),
                     {row.seat.sectionId, row.seat.table, row.seat.direction, row.stored});
    CopyWlPlayerNumber(number, fullName(name->firstname, name->surname), row.seat, family);
}

// A seat where nothing was entered gets the number of the player the event already names
// there. The event names its pairs by round-1 seat, so the scorer's seat is mapped first.
void fillEmptySeat(int family, const WlSeatMap& seats, EventSeatNames& names,
                   const NumberRow& row) {
    WlSeat place = row.seat;
    if (names.pairs()) {
        place = seats.eventSeat(row.seat);
        if (place.table == 0) {
            return;
        }
    } else if (names.teamsT() && isEastWest(row.seat.direction)) {
        place.table = GetEWTeamFromTable(row.seat.table, row.seat.sectionId);
    }
    QString firstname;
    QString surname;
    const std::optional<QString> number =
        GetPlayerNameAndNumber(names, place.direction, place.table, firstname, surname);
    if (!number) {
        return;
    }
    const QString name = fullName(firstname, surname);
    if (family == BridgepadDb) {
        writeSeatNumber(family, row.seat, *number, std::nullopt);
    } else {
        writeSeatNumber(family, row.seat, *number, name.left(kReadNameLength));
    }
    CopyWlPlayerNumber(*number, name, row.seat, family);
}

std::optional<std::vector<NumberRow>> readNumberRows(int family, int sectionId, bool allRows) {
    const QString sql = QStringLiteral(
                            "select [Section],[Table],[Direction],[Number] from PlayerNumbers "
                            "where [Section]=?") +
                        (allRows ? QString() : QStringLiteral(" and Processed=0"));
    std::vector<NumberRow> rows;
    if (!DbReadRows(sql, family, {sectionId}, [&rows](const DbRow& row) {
            rows.push_back({{IntAt(row, 0), IntAt(row, 1), row.text(2).trimmed()}, row.text(3)});
        })) {
        WriteLog(QStringLiteral(" ReadWlPlayersEachDb failed"));
        return std::nullopt;
    }
    return rows;
}
}  // namespace

void ReadWlPlayers(qint64 eventKey, bool allRows) {
    for (int family : EnabledWlFamilies()) {
        ReadWlPlayersEachDb(family, eventKey, allRows);
    }
}

void ReadWlPlayersEachDb(int family, qint64 eventKey, bool allRows) {
    const int sectionId = GetWlSectionId(eventKey);
    const auto rows = readNumberRows(family, sectionId, allRows);
    if (!rows || rows->empty()) {
        return;
    }
    const WlSeatMap seats(eventKey, IsBoardsDealtAtTable(eventKey));
    EventSeatNames names(eventKey);
    // A reading of a full room names every seat: its writes go to each file in one commit. A
    // reading that fails leaves its rows unprocessed, so the next one takes them again.
    DbTransaction eventNames(ScoreDb);
    WlServerLockHold serverLock;
    WlSetUpTransaction scorerFiles;
    for (const NumberRow& row : *rows) {
        const QString number = cleanNumber(row.stored);
        if (number.isEmpty() || number == QLatin1String("0")) {
            fillEmptySeat(family, seats, names, row);
        } else {
            takeEnteredNumber(eventKey, family, seats, row, number);
            names.forget();
        }
    }
    // The event's names first: the tables' rows are marked processed only once they are saved.
    if (eventNames.commit()) {
        scorerFiles.commit();
    } else {
        WriteLog(QStringLiteral(" ReadWlPlayersEachDb - the names could not be saved"));
    }
}

int GetWlPlNotProcessedCount(int family, int sectionId) {
    const QString sql =
        QStringLiteral("select Count(*) from [PlayerNumbers] where [Section]=? and [Processed]=0");
    const auto count = DbScalar(sql, family, {sectionId});
    if (!count) {
        WriteLog(QStringLiteral(" GetWlPlNotProcessedCount failed, strSelect= ") + sql);
        return 1;
    }
    return count->toInt();
}

void UpdateWlPlayerNumber(qint64 eventKey, int& table, const QString& firstname,
                          const QString& surname, const QString& direction) {
    if (!gWlDatabaseOpen || !IsEventInWlSession(eventKey)) {
        return;
    }
    QString number;
    if (!firstname.isEmpty() || !surname.isEmpty()) {
        const std::optional<QString> found = GetPlayerNumber(firstname, surname);
        if (!found) {
            return;
        }
        number = *found;
    }
    const int sectionId = GetWlSectionId(eventKey);
    if (IsTeamsTEvent(eventKey) && isEastWest(direction)) {
        table = GetEWTableFromTeam(table, sectionId);
    }
    const WlSeat seat{sectionId, table, direction};
    const QString name = fullName(firstname, surname);
    for (int family : EnabledWlFamilies()) {
        writeSeatNumber(
            family, seat, number,
            family == BridgepadDb ? std::nullopt : std::optional(name.left(kSavedNameLength)));
    }
}

void CopyWlPlayerNumber(const QString& number, const QString& name, const WlSeat& seat,
                        int sourceFamily) {
    // The Bridgemate file shows names at the table; the others take the number alone.
    for (int target : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
        if (target == sourceFamily || !isEnabled(target)) {
            continue;
        }
        writeSeatNumber(target, seat, number,
                        target == BridgemateDb ? std::optional(name) : std::nullopt);
    }
}
