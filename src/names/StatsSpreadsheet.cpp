#include "names/StatsSpreadsheet.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ConstantTables.h"
#include "core/CsvFields.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "names/NamesHooks.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <span>
#include <tuple>
#include <vector>

namespace {
QString dmy(const QDate& date) {
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}
QDate storedDate(const QVariant& value) {
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
QString iso(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Dates are stored as ISO text, so the range compares the date part as text in date order.
const QString kInRange = QStringLiteral("substr(e.Event_Date, 1, 10) between ? and ?");

QDate clubEventDate(const QString& aggregate) {
    const auto value = DbScalar(
        QStringLiteral("select %1(Event_Date) from tblEvent where Club_key = ?").arg(aggregate),
        ScoreDb, {gCurrentClubKey});
    return value ? storedDate(*value) : QDate();
}

// year: this year, taken once per sheet rather than per event played.
void countYear(PlayStats& stats, int eventYear, int year) {
    if (eventYear == year) {
        ++stats.playedThisYear;
    } else if (eventYear == year - 1) {
        ++stats.playedLastYear;
    } else if (eventYear == year - 2) {
        ++stats.playedYearBefore;
    }
}

// A name as the register's columns compare it: the UTF-8 of both parts with A to Z folded, as
// the columns' NOCASE compares them. Written into a buffer of the caller's, since every seat of
// every event is folded.
using FoldedName = QVarLengthArray<char, 128>;
void foldName(QByteArrayView firstname, QByteArrayView surname, FoldedName& key) {
    key.clear();
    key.append(firstname.data(), firstname.size());
    key.append(char(0x1f));
    key.append(surname.data(), surname.size());
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c + ('a' - 'A'));
        }
    }
}

// The stored date's day as the number yyyymmdd, 0 when it is not a date.
int dayNumber(QByteArrayView stored) {
    const QDate date = QDate::fromString(
        QString::fromLatin1(stored.first(std::min<qsizetype>(stored.size(), 10))), Qt::ISODate);
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}
// The day as the sheet shows it (dd-mm-yyyy), empty for no date; written by hand, since the
// sheet shows two for every player.
QString dayText(int day) {
    if (day == 0) {
        return QString();
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day % 100, day / 100 % 100, day / 10000);
    return QString::fromLatin1(text);
}

// The most a name's statistics add to its line: nine fields (two dates, five counts of events
// and points, two percentages) and their commas and line end.
constexpr qsizetype kLongestStatsFields = 2 * 10 + 5 * 11 + 2 * 8 + 10 + 2;

// One event a player played in, as counted: an event counts once for each different score
// the player has in it (a player entered in two pairs of one event with the same score counts
// once). Its fields are in the order that packs it in 32 bytes, since a sheet of twenty years
// holds hundreds of thousands of them.
struct Played {
    qint64 eventKey = 0;
    double percent = 0;
    double masterPoints = 0;
    int day = 0;  // yyyymmdd of the stored date
    bool matchpointPairs = false;
    bool pairs = true;

    auto order() const { return std::tie(day, eventKey); }
    auto identity() const { return std::tie(eventKey, pairs, percent, masterPoints); }
};

// The events of the names the sheet asks for, gathered per name as the register compares names:
// names written alike share one list, and a seat of anyone else is passed over. Each pair's or
// team's event is kept once for all its seats; the seats, naming it, are kept in one array and
// put in their lists' order once all are read, since a list of its own per name costs an
// allocation at every few seats.
class PlayedByName {
public:
    // The list of the name, made when it is new.
    int add(QByteArrayView firstname, QByteArrayView surname) {
        foldName(firstname, surname, m_key);
        const QByteArray key(m_key.constData(), m_key.size());
        const auto found = m_lists.constFind(key);
        if (found != m_lists.cend()) {
            return *found;
        }
        return *m_lists.insert(key, int(m_lists.size()));
    }
    // The event of a pair or team read, which its seats then count.
    void addEntry(const Played& event) { m_entries.push_back(event); }
    // Counts the last entry's event for the seat's player, when the sheet asks for the name.
    void addSeat(QByteArrayView firstname, QByteArrayView surname) {
        foldName(firstname, surname, m_key);
        const auto found =
            m_lists.constFind(QByteArray::fromRawData(m_key.constData(), m_key.size()));
        if (found != m_lists.cend()) {
            m_seats.push_back({*found, int(m_entries.size()) - 1});
        }
    }
    // Puts the seats read in their lists' order; before the lists are read.
    void sortSeats() {
        m_starts.assign(size_t(m_lists.size()) + 1, 0);
        for (const Seat& seat : m_seats) {
            ++m_starts[size_t(seat.list) + 1];
        }
        std::partial_sum(m_starts.begin(), m_starts.end(), m_starts.begin());
        m_sorted.resize(m_seats.size());
        std::vector<size_t> next(m_starts.begin(), m_starts.end() - 1);
        for (const Seat& seat : m_seats) {
            m_sorted[next[size_t(seat.list)]++] = seat.entry;
        }
        m_seats = {};
    }
    // The list's events, in a buffer of this class's that the next call reuses.
    std::span<Played> events(int list) {
        m_events.clear();
        if (!m_starts.empty()) {
            for (size_t i = m_starts[size_t(list)]; i < m_starts[size_t(list) + 1]; ++i) {
                m_events.push_back(m_entries[size_t(m_sorted[i])]);
            }
        }
        return m_events;
    }

private:
    // A seat is a list and the entry it played in, which the pair's or team's other seats share.
    struct Seat {
        int list;
        int entry;
    };
    QHash<QByteArray, int> m_lists;
    std::vector<Played> m_entries;
    std::vector<Seat> m_seats;
    // The seats' entries in their lists' order, each list from its start.
    std::vector<int> m_sorted;
    std::vector<size_t> m_starts;
    std::vector<Played> m_events;
    FoldedName m_key;
};

// Every seat of every closed event of the range in one query each for pairs and teams; the rows
// are shared out to the players in memory, read as the statement holds them (a sheet of ten
// years reads a quarter of a million seats).
void readPlayed(const QDate& from, const QDate& to, PlayedByName& played) {
    // An event's rows come together, so its date is read once.
    qint64 lastEvent = -1;
    int lastDay = 0;
    const auto day = [&](const DbRow& row) {
        if (row.integer(0) != lastEvent) {
            lastEvent = row.integer(0);
            lastDay = dayNumber(row.utf8(1));
        }
        return lastDay;
    };
    const auto seat = [&](const DbRow& row, int column) {
        played.addSeat(row.utf8(column), row.utf8(column + 1));
    };
    DbReadRows(
        QStringLiteral(
            "select e.Event_key, e.Event_Date, e.Event_qual, e.Scoring, p.Total_percent, "
            "p.Master_points, p.First1, p.Sur1, p.First2, p.Sur2 from tblPlayers p join tblEvent e "
            "on e.Event_Key = p.Event_Key where e.Club_key = ? and ") +
            kInRange + QStringLiteral(" and e.Data_changed = 0"),
        ScoreDb, {gCurrentClubKey, iso(from), iso(to)}, [&](const DbRow& row) {
            Played p;
            p.eventKey = row.integer(0);
            p.day = day(row);
            const QByteArrayView qual = row.utf8(2);
            p.matchpointPairs =
                qstrnicmp(qual.data(), qual.size(), "Pairs", 5) == 0 && row.integer(3) == 0;
            p.percent = row.real(4);
            p.masterPoints = row.real(5);
            played.addEntry(p);
            for (int column : {6, 8}) {
                seat(row, column);
            }
        });
    lastEvent = -1;
    DbReadRows(
        QStringLiteral(
            "select e.Event_key, e.Event_Date, t.Master_points, t.FirstNS1, t.SurNS1, t.FirstNS2, "
            "t.SurNS2, t.FirstEW1, t.SurEW1, t.FirstEW2, t.SurEW2 from tblTeams t join tblEvent e "
            "on e.Event_Key = t.Event_key where e.Club_key = ? and ") +
            kInRange + QStringLiteral(" and e.Data_changed = 0"),
        ScoreDb, {gCurrentClubKey, iso(from), iso(to)}, [&](const DbRow& row) {
            Played t;
            t.eventKey = row.integer(0);
            t.day = day(row);
            t.masterPoints = row.real(2);
            t.pairs = false;
            played.addEntry(t);
            for (int column : {3, 5, 7, 9}) {
                seat(row, column);
            }
        });
    played.sortSeats();
}

// The statistics of one player's events (put in another order here), newest first as the sheet
// reports them; thisYear is the year the sheet counts back from.
PlayStats statsOf(std::span<Played> seats, int thisYear) {
    std::sort(seats.begin(), seats.end(),
              [](const Played& a, const Played& b) { return a.identity() < b.identity(); });
    const std::span<Played> events = seats.first(size_t(
        std::unique(seats.begin(), seats.end(),
                    [](const Played& a, const Played& b) { return a.identity() == b.identity(); }) -
        seats.begin()));
    std::stable_sort(events.begin(), events.end(),
                     [](const Played& a, const Played& b) { return a.order() > b.order(); });
    PlayStats stats;
    double sum = 0;
    int counted = 0;
    int highestDay = 0;
    for (const Played& e : events) {
        ++stats.totalPlayed;
        countYear(stats, e.day / 10000, thisYear);
        stats.masterPoints += int(std::nearbyint(e.masterPoints));
        if (e.matchpointPairs) {
            sum += e.percent;
            ++counted;
            if (e.percent > stats.highestPercent) {
                stats.highestPercent = e.percent;
                highestDay = e.day;
            }
        }
    }
    stats.highestDate = dayText(highestDay);
    stats.averagePercent = counted > 0 ? sum / counted : 0;
    stats.lastPlayed = events.empty() ? QString() : dayText(events.front().day);
    return stats;
}

// The register's part of a name's line, in the register's order, with the list its events are
// gathered in.
struct RegisterLine {
    QString fields;
    int played = 0;
};

// The club's names as the sheet lists them, by surname and first name, each name's events
// gathered in played.
std::vector<RegisterLine> readRegister(PlayedByName& played) {
    std::vector<RegisterLine> lines;
    DbReadRows(
        QStringLiteral("select Firstname, Surname, EBU_no, Player_number, Rank_code, Guest, "
                       "Post_code, Handicap from tblNames where Club_key = ? "
                       "order by Surname asc, Firstname asc"),
        ScoreDb, {gCurrentClubKey}, [&](const DbRow& row) {
            // Handicaps are single-precision numbers.
            const QStringList fields{row.text(0),
                                     row.text(1),
                                     row.text(2),
                                     QString::number(int(row.integer(3))),
                                     GetRankSymbol(int(row.integer(4))),
                                     int(row.integer(5)) == 1 ? QStringLiteral("Yes") : QString(),
                                     row.text(6),
                                     VarToSqlNumber(double(float(row.real(7))))};
            lines.push_back({CsvLine(fields), played.add(row.utf8(0), row.utf8(1))});
        });
    return lines;
}
}  // namespace

PlayStats GetPlayStats(const QDate& from, const QDate& to, const QString& firstname,
                       const QString& surname) {
    PlayedByName played;
    const int list = played.add(firstname.toUtf8(), surname.toUtf8());
    readPlayed(from, to, played);
    return statsOf(played.events(list), Today().year());
}

QString GetOpenEvents(const QDate& from, const QDate& to) {
    QString list;
    auto open = DbSelect(
        QStringLiteral(
            "select e.Event_Date, e.Description from tblEvent e where e.Club_key = ? and ") +
            kInRange + QStringLiteral(" and e.Data_changed = 1 order by e.Event_Date desc"),
        ScoreDb, {gCurrentClubKey, iso(from), iso(to)});
    while (open && open->next()) {
        list += QStringLiteral("\r\n") + dmy(storedDate(open->value(0))) + QStringLiteral("  ") +
                open->value(1).toString();
    }
    return list;
}

bool WriteStatsSpreadsheet(const QString& path, const QDate* from, const QDate* to) {
    PlayedByName played;
    const std::vector<RegisterLine> names = readRegister(played);
    if (names.empty()) {
        QFile::remove(path);
        return false;
    }
    const bool withStats = from && to;
    const QString body = ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU"));
    QString text;
    QString header = QStringLiteral("First Name,Last Name,") + body +
                     QStringLiteral(" No,Player ID,Master Point Rank,Guest,Post Code,Handicap");
    // The year the statistics count back from is read once: reading the clock per event played
    // cost more than the rest of the sheet.
    const QDate today = Today();
    const int year = today.year();
    if (withStats) {
        const auto count = DbScalar(
            QStringLiteral("select count(*) from tblEvent e where e.Club_key = ? and ") + kInRange,
            ScoreDb, {gCurrentClubKey, iso(*from), iso(*to)});
        text += QStringLiteral("CREATED ON ") + dmy(today) + QStringLiteral("\r\n");
        text += QString::number(count ? count->toLongLong() : 0) +
                QStringLiteral(" EVENTS ANALYSED FROM ") + dmy(*from) + QStringLiteral(" TO ") +
                dmy(*to) + QStringLiteral("\r\n");
        header +=
            QStringLiteral(
                ",Date Last Played,Played in %1,Played in %2,Played in %3,Total Played,Highest %,"
                "Date of Highest %,Average %,Master Points")
                .arg(year)
                .arg(year - 1)
                .arg(year - 2);
        readPlayed(*from, *to, played);
    }
    text += header + QStringLiteral("\r\n");
    // The sheet is one string of some megabytes: made room for once rather than grown line by
    // line, each growth copying what was written so far.
    qsizetype size = text.size();
    for (const RegisterLine& n : names) {
        size += n.fields.size() + (withStats ? kLongestStatsFields : 2);
    }
    text.reserve(size);
    for (const RegisterLine& n : names) {
        text += n.fields;
        if (withStats) {
            const PlayStats s = statsOf(played.events(n.played), year);
            if (!s.lastPlayed.isEmpty()) {
                text += QLatin1Char(',') +
                        CsvLine({s.lastPlayed, QString::number(s.playedThisYear),
                                 QString::number(s.playedLastYear),
                                 QString::number(s.playedYearBefore),
                                 QString::number(s.totalPlayed),
                                 FormatNumberDot(s.highestPercent, 2), s.highestDate,
                                 FormatNumberDot(s.averagePercent, 2),
                                 QString::number(s.masterPoints)});
            }
        }
        text += QStringLiteral("\r\n");
    }
    const QByteArray bytes = EncodeOutsideFile(QFileInfo(path).fileName(), text);
    QString problem;
    if (!SaveWholeFile(path, bytes, &problem)) {
        ReportError(QStringLiteral(" mnuMakeSpreadsheet"), AppError{problem, 75});
        WriteLog(QStringLiteral(" mnuMakeSpreadsheet"), AppError{problem, 75});
        return false;
    }
    return true;
}

frmStatsRange::frmStatsRange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      optAll(new QRadioButton(QStringLiteral("All"), this)),
      optRange(new QRadioButton(QStringLiteral("Date Range"), this)),
      fraDateRange(new QFrame(this)),
      ctlFromDate(new QDateEdit(fraDateRange)),
      ctlToDate(new QDateEdit(fraDateRange)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmStatsRange"));
    setWindowTitle(QStringLiteral("Statistics Date Range"));
    setStyleSheet(
        QStringLiteral("QDialog, QFrame, QRadioButton { background-color: rgb(255, 191, 191); }"));
    for (QDateEdit* picker : {ctlFromDate, ctlToDate}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    ctlFromDate->setDate(clubEventDate(QStringLiteral("min")));
    ctlToDate->setDate(clubEventDate(QStringLiteral("max")));
    auto* range = new QGridLayout(fraDateRange);
    range->addWidget(new QLabel(QStringLiteral("From:"), fraDateRange), 0, 0);
    range->addWidget(ctlFromDate, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("To:"), fraDateRange), 1, 0);
    range->addWidget(ctlToDate, 1, 1);
    auto* choice = new QHBoxLayout;
    choice->addWidget(optAll);
    choice->addWidget(optRange);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(fraDateRange);
    layout->addLayout(buttons);
    optAll->setChecked(true);
    fraDateRange->hide();
    connect(optAll, &QRadioButton::toggled, fraDateRange,
            [this](bool all) { fraDateRange->setVisible(!all); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        dstrMinEventDate = ctlFromDate->date();
        dstrMaxEventDate = ctlToDate->date();
        done(QDialog::Accepted);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        dbCancel = true;
        done(QDialog::Rejected);
    });
    CentreForm(this);
}

void MakeStatsSpreadsheet(QWidget* namesForm) {
    const bool ask =
        MsgBox(QStringLiteral("Include statistics?"), MsgStyle::YesNo) == MsgResult::Yes;
    const QString path = gClubFolder + QStringLiteral("/VLnames.csv");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDate from;
    QDate to;
    bool withStats = false;
    const auto names =
        DbScalar(QStringLiteral("select count(*) from tblNames where Club_key = ?"), ScoreDb,
                 {gCurrentClubKey});
    if (ask && names && names->toLongLong() > 0) {
        frmStatsRange dialog(namesForm);
        QApplication::restoreOverrideCursor();
        RunModal(dialog);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        withStats = !dialog.dbCancel && dialog.dstrMinEventDate.isValid() &&
                    dialog.dstrMaxEventDate.isValid();
        from = dialog.dstrMinEventDate;
        to = dialog.dstrMaxEventDate;
    }
    const bool written =
        WriteStatsSpreadsheet(path, withStats ? &from : nullptr, withStats ? &to : nullptr);
    QApplication::restoreOverrideCursor();
    if (!written) {
        return;
    }
    if (withStats) {
        const QString open = GetOpenEvents(from, to);
        if (!open.isEmpty()) {
            MsgBox(QStringLiteral(
                       "The following events have not been included \r\nas they are not closed: ") +
                   open);
        }
    }
    MsgBox(QStringLiteral("The spreadsheet is in the file ") + path);
}
