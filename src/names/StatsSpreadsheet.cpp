#include "names/StatsSpreadsheet.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "names/NamesHooks.h"
#include "platform/Ui.h"
#include "shell/ConstantTables.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <cmath>

namespace {
QString dmy(const QDate& date)
{
    return date.toString(QStringLiteral("dd-MM-yyyy"));
}
QDate storedDate(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}
QString iso(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

// Dates are stored as ISO text, so the range compares the date part as text in date order.
const QString kInRange = QStringLiteral("substr(e.Event_Date, 1, 10) between ? and ?");

QDate clubEventDate(const QString& aggregate)
{
    const auto value = DbScalar(
        QStringLiteral("select %1(Event_Date) from tblEvent where Club_key = ?").arg(aggregate),
        ScoreDb, {gCurrentClubKey});
    return value ? storedDate(*value) : QDate();
}

void countYear(PlayStats& stats, const QDate& date)
{
    const int year = Today().year();
    if (date.year() == year) {
        ++stats.playedThisYear;
    } else if (date.year() == year - 1) {
        ++stats.playedLastYear;
    } else if (date.year() == year - 2) {
        ++stats.playedYearBefore;
    }
}
}  // namespace

PlayStats GetPlayStats(const QDate& from, const QDate& to, const QString& firstname,
                       const QString& surname)
{
    PlayStats stats;
    const QString first = firstname.toUpper();
    const QString sur = surname.toUpper();
    QDate newest;
    // Event_key is selected so that two events alike in date and score still count twice.
    auto pairs = DbSelect(
        QStringLiteral(
            "select distinct e.Event_key, e.Event_Date, e.Event_qual, e.Scoring, p.Total_percent, "
            "p.Master_points from tblPlayers p join tblEvent e on e.Event_Key = p.Event_Key "
            "where e.Club_key = ? and ") +
            kInRange +
            QStringLiteral(
                " and e.Data_changed = 0 and ((upper(p.First1) = ? and upper(p.Sur1) = ?) or "
                "(upper(p.First2) = ? and upper(p.Sur2) = ?)) order by e.Event_Date desc, "
                "e.Event_key desc"),
        ScoreDb, {gCurrentClubKey, iso(from), iso(to), first, sur, first, sur});
    double sum = 0;
    int counted = 0;
    while (pairs && pairs->next()) {
        const QDate date = storedDate(pairs->value(1));
        if (!newest.isValid()) {
            newest = date;
        }
        ++stats.totalPlayed;
        countYear(stats, date);
        stats.masterPoints += int(std::nearbyint(pairs->value(5).toDouble()));
        if (pairs->value(2).toString().compare(QStringLiteral("Pairs"), Qt::CaseInsensitive) == 0 &&
            pairs->value(3).toInt() == 0) {
            const double percent = pairs->value(4).toDouble();
            sum += percent;
            ++counted;
            if (percent > stats.highestPercent) {
                stats.highestPercent = percent;
                stats.highestDate = dmy(date);
            }
        }
    }
    auto teams = DbSelect(
        QStringLiteral("select distinct e.Event_key, e.Event_Date, t.Master_points from tblTeams t "
                       "join tblEvent e on "
                       "e.Event_Key = t.Event_key where e.Club_key = ? and ") +
            kInRange +
            QStringLiteral(
                " and e.Data_changed = 0 and ((upper(t.FirstNS1) = ? and upper(t.SurNS1) = ?) or "
                "(upper(t.FirstNS2) = ? and upper(t.SurNS2) = ?) or (upper(t.FirstEW1) = ? and "
                "upper(t.SurEW1) = ?) or (upper(t.FirstEW2) = ? and upper(t.SurEW2) = ?)) "
                "order by e.Event_Date desc, e.Event_key desc"),
        ScoreDb,
        {gCurrentClubKey, iso(from), iso(to), first, sur, first, sur, first, sur, first, sur});
    bool firstTeam = true;
    while (teams && teams->next()) {
        const QDate date = storedDate(teams->value(1));
        if (firstTeam && (!newest.isValid() || date > newest)) {
            newest = date;
        }
        firstTeam = false;
        ++stats.totalPlayed;
        countYear(stats, date);
        stats.masterPoints += int(std::nearbyint(teams->value(2).toDouble()));
    }
    stats.averagePercent = counted > 0 ? sum / counted : 0;
    stats.lastPlayed = newest.isValid() ? dmy(newest) : QString();
    return stats;
}

QString GetOpenEvents(const QDate& from, const QDate& to)
{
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

bool WriteStatsSpreadsheet(const QString& path, const QDate* from, const QDate* to)
{
    QFile::remove(path);
    const NameList names = GetNames(gCurrentClubKey, QStringLiteral("Surname asc, Firstname asc"));
    if (names.empty()) {
        return false;
    }
    const bool withStats = from && to;
    const QString body = ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU"));
    QString text;
    QString header = QStringLiteral("First Name,Last Name,") + body +
                     QStringLiteral(" No,Player ID,Master Point Rank,Guest,Post Code,Handicap");
    if (withStats) {
        const auto count = DbScalar(
            QStringLiteral("select count(*) from tblEvent e where e.Club_key = ? and ") + kInRange,
            ScoreDb, {gCurrentClubKey, iso(*from), iso(*to)});
        const int year = Today().year();
        text += QStringLiteral("CREATED ON ") + dmy(Today()) + QStringLiteral("\r\n");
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
    }
    text += header + QStringLiteral("\r\n");
    for (const NameRecord& n : names) {
        QStringList row{n.Firstname,
                        n.Surname,
                        n.EBU_no,
                        QString::number(n.Player_number),
                        GetRankSymbol(n.Rank_code),
                        n.Guest == 1 ? QStringLiteral("Yes") : QString(),
                        n.Post_code,
                        VarToSqlNumber(double(n.Handicap))};
        if (withStats) {
            const PlayStats s = GetPlayStats(*from, *to, n.Firstname, n.Surname);
            if (!s.lastPlayed.isEmpty()) {
                row << s.lastPlayed << QString::number(s.playedThisYear)
                    << QString::number(s.playedLastYear) << QString::number(s.playedYearBefore)
                    << QString::number(s.totalPlayed) << FormatNumberDot(s.highestPercent, 2)
                    << s.highestDate << FormatNumberDot(s.averagePercent, 2)
                    << QString::number(s.masterPoints);
            }
        }
        text += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeWindows1252(text)) < 0 ||
        !file.commit()) {
        ReportError(QStringLiteral(" mnuMakeSpreadsheet"), AppError{file.errorString(), 75});
        WriteLog(QStringLiteral(" mnuMakeSpreadsheet"), AppError{file.errorString(), 75});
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
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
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

void MakeStatsSpreadsheet(QWidget* namesForm)
{
    const bool ask =
        MsgBox(QStringLiteral("Include statistics?"), MsgStyle::YesNo) == MsgResult::Yes;
    const QString path = gClubFolder + QStringLiteral("/VLnames.csv");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDate from;
    QDate to;
    bool withStats = false;
    if (ask && !GetNames(gCurrentClubKey, QStringLiteral("Surname asc")).empty()) {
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
