/*
 * Builds the text of the four files in memory from the loaded pair results, the traveller rows and
 * the club's row; nothing here touches the disk. MakeEcatsFileSet works out the offsets of each
 * section once and gives them to both the pairs and the score lines, so a pair has the same number
 * in both. The pairs come first because an unregistered player stops the whole set. The scores
 * come before the club line, which needs their count of boards not played. Everything reads the
 * globals of the current event, so its results must be loaded before the call.
 */
#include "transfer/EcatsFiles.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/CsvFields.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "nationalfiles/UnregisteredPlayers.h"
#include "results/BoardPlayed.h"
#include "results/ResultsContext.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace {
const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");

// The files escape nothing: a tab or line break inside a text would split its line into other
// fields and becomes a blank, and a double quote would end the text early and becomes an
// apostrophe.
QString bare(const QString& text) {
    return UnquotedField(text, QLatin1Char('\t'), QLatin1Char(' '));
}

// Relies on bare to have turned inner double quotes into apostrophes, so the two added here are
// the only ones in the field.
QString quoted(const QString& text) {
    return QLatin1Char('"') + bare(text) + QLatin1Char('"');
}

// The first field of every line is empty, so each line begins with a tab.
QString line(const QStringList& fields) {
    return fields.join(kTab) + kCrLf;
}

QString number(int value) {
    return QString::number(value);
}

// GetPairOffset and GetEcatsOffsets both branch on this test, which keeps the section numbers of
// the one in step with the vectors of the other.
bool isSectioned() {
    return gCurrentSectionKey > 0;
}

// Blank text, 0 and text that is no whole number all count as false, as toInt gives 0 when it
// cannot read a number; 1 and -1 count as true.
bool isFalseFlag(const QString& value) {
    return value.trimmed().isEmpty() || value.toInt() == 0;
}

// Sections count from 1 and the vector from 0. Section 0, which GetPairOffset gives for an event
// outside the current sections, or a section past the end adds nothing instead of reading outside
// the vector.
int offsetOf(const std::vector<int>& offsets, int section) {
    return section >= 1 && section <= int(offsets.size()) ? offsets[size_t(section - 1)] : 0;
}

// A player without a row gets the default 0, and a stored 0 is treated alike: both leave the field
// empty.
QString memberNumber(const QString& first, const QString& sur, const QString& nick) {
    const QString number =
        FindNameValue(gCurrentClubKey, QStringLiteral("EBU_no"), first, sur, nick, 0);
    return number == QLatin1String("0") ? QString() : number;
}

bool isInRegister(const QString& first, const QString& sur, const QString& nick) {
    // The default comes back only when no row has these names; no surname is a lone tab.
    return FindNameValue(gCurrentClubKey, QStringLiteral("Surname"), first, sur, nick, -1) !=
           QLatin1String("-1");
}

// Makes one line for each pair that played, or gives nullopt with the message in missingName.
// After the first missing player no more lines are built, but the loop runs on so that the message
// names all of them at once.
std::optional<QString> pairsFile(const EcatsOffsets& offsets, bool winnersTwo,
                                 QString& missingName) {
    QString text;
    QStringList missing;
    // Each player the register lacks is named, as typed and by seat, before anything is written.
    const auto check = [&missing, winnersTwo](const PairRecord& pair, bool first) {
        const PairNames& n = pair.Names;
        const QString& firstname = first ? n.First1 : n.First2;
        const QString& surname = first ? n.Sur1 : n.Sur2;
        const QString& typed = first ? n.Nick1 : n.Nick2;
        if (!isInRegister(firstname, surname, typed)) {
            missing << PlayerAndSeat(PlayerNameAsTyped(firstname, surname, typed),
                                     PairSeatText(pair, winnersTwo, first));
        }
    };
    int j = 0;
    for (const PairRecord& pair : gPairResults) {
        // Counted before the skip below, so the number is the pair's place in gPairResults: when
        // the second of three pairs did not play, the lines carry 1 and 3.
        ++j;
        if (pair.Boards_played <= 0) {
            continue;
        }
        check(pair, true);
        check(pair, false);
        if (!missing.isEmpty()) {
            continue;
        }
        const PairNames& n = pair.Names;
        const QString number1 = memberNumber(n.First1, n.Sur1, n.Nick1);
        const QString number2 = memberNumber(n.First2, n.Sur2, n.Nick2);
        const bool northSouth = pair.Pair_direction == QLatin1String("N/S");
        const int section = GetPairOffset(pair.Event_key);
        // Every direction other than N/S takes the east-west offset. In a one-winner section both
        // offsets are equal, so the choice matters only with two winners: with an east-west offset
        // of 28, pair 3 goes out as 31.
        const int offset = offsetOf(northSouth ? offsets.ns : offsets.ew, section);
        const QString player1 = n.First1 + QLatin1Char(' ') + n.Sur1;
        const QString player2 = n.First2 + QLatin1Char(' ') + n.Sur2;
        const QString direction =
            winnersTwo ? (northSouth ? QStringLiteral("NS") : QStringLiteral("EW")) : QString();
        text += line({QString(), number(j), number(j), number(pair.Pair_Number + offset),
                      quoted(player1 + QStringLiteral(" & ") + player2), quoted(player1),
                      quoted(player2), quoted(direction), quoted(number1), quoted(number2)});
    }
    if (!missing.isEmpty()) {
        missingName =
            UnregisteredPlayersText(QStringLiteral("The Ecats files were not made"), missing,
                                    PlayersLayout::Lines, QStringLiteral("make the files again."));
        return std::nullopt;
    }
    return text;
}

// Makes one line for each traveller row with a score or an average, board by board. The count in
// boardsNotPlayed starts again at 0 on each call and lets the caller work out the boards played.
QString scoresFile(const EcatsOffsets& offsets, const QString& session, bool showContracts,
                   int& boardsNotPlayed) {
    QString text;
    boardsNotPlayed = 0;
    for (int board = 1; board <= gNoOfBoards; ++board) {
        const TravellerRows rows = GetBoardRows(board);
        if (IsBoardNotPlayed(rows)) {
            ++boardsNotPlayed;
            continue;
        }
        for (const TravellerRecord& row : rows) {
            const bool artificial = !row.Average.isEmpty();
            // A row with an average may lack a score and must still go out, so only a row with
            // neither is dropped.
            if (IsScoreMissing(row.NS_score, row.EW_score) && !artificial) {
                continue;
            }
            const int section = GetPairOffset(row.Event_key);
            const QString code =
                artificial ? FormatPercentCode(row.Average).value_or(QString()) : QString();
            // The offsets are the ones pairsFile used, or the scores would point at other pairs.
            // With contracts hidden, the contract, tricks and declarer become empty quoted fields
            // rather than being left out, so the later fields keep their places.
            text += line({QString(), QStringLiteral("0"), quoted(QString()), quoted(QString()),
                          number(board), number(row.Pair_NS + offsetOf(offsets.ns, section)),
                          number(row.Pair_EW + offsetOf(offsets.ew, section)), number(row.NS_score),
                          number(row.EW_score), QStringLiteral("0"),
                          quoted(showContracts ? row.Contract : QString()),
                          quoted(showContracts ? number(row.Result_tricks) : QString()),
                          quoted(showContracts ? row.Declarer : QString()), QStringLiteral("0"),
                          QStringLiteral("0"), quoted(code), bare(session), QStringLiteral("0"),
                          QStringLiteral("0")});
        }
    }
    return text;
}

QString clubFile(const EcatsClubDetails& club, bool winnersTwo, bool showContracts,
                 int boardsPlayed) {
    const QString version = QStringLiteral("XJ") + QStringLiteral(VS_PROGRAM_VERSION);
    // Only the first ten characters, the yyyy-MM-dd part, are read, so a time after the date does
    // not matter.
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    // The fields count by position, so the blank ones must stay. The last one is empty too, which
    // ends the line with a tab before the CR LF. Without a current event the boards per round are
    // 0.
    return line({QString(),
                 QStringLiteral("1"),
                 quoted(winnersTwo ? QStringLiteral("true") : QStringLiteral("false")),
                 number(boardsPlayed),
                 number(gCurrentEventKey > 0 ? GetBoardsPerRound(gCurrentEventKey) : 0),
                 quoted(showContracts ? QStringLiteral("True") : QStringLiteral("False")),
                 quoted(club.clubName),
                 quoted(QString()),
                 quoted(QString()),
                 quoted(club.country),
                 quoted(club.contactName),
                 quoted(club.phone),
                 quoted(QString()),
                 quoted(club.email),
                 quoted(QStringLiteral("false")),
                 bare(club.session),
                 quoted(version),
                 quoted(FormatDateDMY(date)),
                 quoted(gEventDescription),
                 quoted(GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id"))),
                 QString()});
}
}  // namespace

// Compares each pair of the other direction with the last number seen in the first direction.
// North-south 1 to 8 followed by east-west 1 means the numbering starts again, and 8 tables give
// 8. East-west from 9 never falls to 8 or below, so the loop ends and gives 0. The order of
// gPairResults therefore matters.
int GetEWOffset(qint64 eventKey) {
    QString lastDirection;
    int lastNumber = 0;
    for (const PairRecord& pair : gPairResults) {
        if (pair.Event_key != eventKey) {
            continue;
        }
        if (lastNumber == 0 || pair.Pair_direction == lastDirection) {
            lastDirection = pair.Pair_direction;
            lastNumber = pair.Pair_Number;
        } else if (lastNumber >= pair.Pair_Number) {
            // The extra 1 needs both a rover number above 0 and a blank or 0 Miss_or_rover: 8
            // tables then give 9.
            const bool rover =
                GetEventValue(eventKey, QStringLiteral("Miss_rover_no")).toInt() > 0 &&
                isFalseFlag(GetEventValue(eventKey, QStringLiteral("Miss_or_rover")));
            return GetEventValue(eventKey, QStringLiteral("No_of_tables")).toInt() +
                   (rover ? 1 : 0);
        }
    }
    return 0;
}

// Needs the offset GetEWOffset gave for the same event: both directions numbered 1 to 8 with an
// offset of 8 give 16. Starting from 1 lets a section without pairs still take a range of its own
// in GetEcatsOffsets.
int GetHighestPairNo(qint64 eventKey, int ewOffset) {
    int highest = 1;
    for (const PairRecord& pair : gPairResults) {
        if (pair.Event_key == eventKey) {
            const int raise = pair.Pair_direction == QLatin1String("E/W") ? ewOffset : 0;
            highest = std::max(highest, pair.Pair_Number + raise);
        }
    }
    return highest;
}

// Gives a section's place and not an amount to add; offsetOf turns the place into the amount.
int GetPairOffset(qint64 eventKey) {
    if (!isSectioned()) {
        return 1;
    }
    // The counter stays one above the index, so the unsigned value can stop at 0 and is itself the
    // section number. The search runs from the end, so the last of two equal keys would win.
    for (size_t i = gSectionEventKeys.size(); i > 0; --i) {
        if (gSectionEventKeys[i - 1] == eventKey) {
            return int(i);
        }
    }
    return 0;
}

// Fills both vectors in the order of gSectionEventKeys, the order GetPairOffset counts in. A
// single event gets one element, which the section number 1 reaches.
EcatsOffsets GetEcatsOffsets() {
    EcatsOffsets offsets;
    if (!isSectioned()) {
        offsets.ns.push_back(0);
        offsets.ew.push_back(gEventWinners == QLatin1String("Two") ? GetEWOffset(gCurrentEventKey)
                                                                   : 0);
        return offsets;
    }
    int base = 0;
    for (const qint64 key : gSectionEventKeys) {
        const bool twoWinners =
            GetEventValue(key, QStringLiteral("Winners")) == QLatin1String("Two");
        const int ew = twoWinners ? GetEWOffset(key) : 0;
        offsets.ns.push_back(base);
        offsets.ew.push_back(base + ew);
        // Rounds up to a multiple of ten: a highest number of 16 from base 0 gives (0 + 16 + 9) /
        // 10 * 10 = 20, so the next section's pair 1 becomes 21. A highest number of exactly 20
        // also gives 20, still without a clash.
        base = (base + GetHighestPairNo(key, ew) + 9) / 10 * 10;
    }
    return offsets;
}

std::optional<EcatsFileSet> MakeEcatsFileSet(const EcatsClubDetails& club, QString& missingName) {
    const EcatsOffsets offsets = GetEcatsOffsets();
    const bool winnersTwo = gEventWinners == QLatin1String("Two");
    const std::optional<QString> pairs = pairsFile(offsets, winnersTwo, missingName);
    if (!pairs) {
        return std::nullopt;
    }
    const bool showContracts = gCurrentEventKey > 0 && IsShowContract(gCurrentEventKey);
    // The score lines take the session from the club's row, the club line from the details passed
    // in; the two agree once the caller's session has been stored.
    const QString session = GetClub(gCurrentClubKey).Ecats_session;
    int boardsNotPlayed = 0;
    const QString scores = scoresFile(offsets, session, showContracts, boardsNotPlayed);
    // The encoded files are read back by position below, so this list, EcatsFileNames and the four
    // assignments must keep one order.
    const std::vector<QByteArray> bytes =
        EncodeOutsideFiles({{EcatsFileNames()[0], *pairs},
                            {EcatsFileNames()[1], scores},
                            {EcatsFileNames()[2], clubFile(club, winnersTwo, showContracts,
                                                           gNoOfBoards - boardsNotPlayed)},
                            {EcatsFileNames()[3], QStringLiteral("End") + kCrLf}});
    EcatsFileSet files;
    files.p = bytes[0];
    files.r = bytes[1];
    files.c = bytes[2];
    files.e = bytes[3];
    return files;
}
