// The player statistics spreadsheet: the register as a comma-separated file, optionally with
// each player's events, percentages and masterpoints over a range of dates.
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QFrame;
class QPushButton;
class QRadioButton;

// The statistics of one player over the range; lastPlayed is empty when no counted event.
struct PlayStats {
    int playedThisYear = 0;
    int playedLastYear = 0;
    int playedYearBefore = 0;
    int totalPlayed = 0;
    double highestPercent = 0;
    QString highestDate;  // dd-mm-yyyy
    int masterPoints = 0;
    double averagePercent = 0;
    QString lastPlayed;  // dd-mm-yyyy
};

// Events are counted one by one, even two on the same day with the same score; events whose
// results need scoring again are left out. Names compare as the register's do, A to Z without
// regard to case.
PlayStats GetPlayStats(const QDate& from, const QDate& to, const QString& firstname,
                       const QString& surname);
// CR LF, date, two blanks and description of each event of the range whose results are not
// current, newest first.
QString GetOpenEvents(const QDate& from, const QDate& to);

// Writes <club folder>/VLnames.csv for the given range (no range: without statistics). False
// when the club has no names (nothing written) or the file failed.
bool WriteStatsSpreadsheet(const QString& path, const QDate* from, const QDate* to);

// The date range dialog.
class frmStatsRange : public QDialog {
    Q_OBJECT
public:
    explicit frmStatsRange(QWidget* parent = nullptr);
    bool dbCancel = false;
    QDate dstrMinEventDate;
    QDate dstrMaxEventDate;
    QRadioButton* optAll;
    QRadioButton* optRange;
    QFrame* fraDateRange;
    QDateEdit* ctlFromDate;
    QDateEdit* ctlToDate;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// The names window's command: asks, writes the file and says where it is.
void MakeStatsSpreadsheet(QWidget* namesForm);
