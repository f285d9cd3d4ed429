/*
 * Turns the award records of a date range into one file per colour and a report of all of them,
 * then saves the set and tells the scorer the outcome. BuildAbfRangeFiles works in memory and
 * returns everything it found, including the colours left empty and the numbers refused.
 * MakeABFFiles looks up the club's names, passes in the colour lookup, and hands the result to
 * SaveAdminFiles together with the marks for the selected events. The grid is changed and the
 * upload page offered only after a successful save.
 */
#include "admin/AbfRangeFiles.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/EventStore.h"
#include "national/UnionPages.h"
#include "nationalfiles/AbfAwardFile.h"
#include "nationalfiles/ResultFileNames.h"
#include "platform/Messages.h"

#include <algorithm>
#include <map>

AbfRangeFiles BuildAbfRangeFiles(const AwardRecords& records, const QString& rangeText,
                                 const QString& stem, const QString& clubName,
                                 const std::function<QString(qint64 eventKey)>& colourOf) {
    const QString base = stem + QLatin1Char('_') + rangeText;
    // The order here is the order of the files in the result and in the closing message.
    const std::vector<std::pair<QString, QString>> kColours{
        {QStringLiteral("green"), QStringLiteral(".grn")},
        {QStringLiteral("red"), QStringLiteral(".red")},
        {QStringLiteral("gold"), QStringLiteral(".gld")}};
    std::map<QString, QStringList> lines;
    AbfRangeFiles out;
    out.report = {base + QStringLiteral(".csv"),
                  {QStringLiteral("ABF No.,Surname,Forename,Date,MP Type,Award"),
                   CsvField(QStringLiteral("Master Points Awarded for ") + clubName),
                   CsvField(QStringLiteral("Between ") +
                            QString(rangeText).replace(QLatin1String("-"), QLatin1String("and")))}};
    std::map<qint64, QString> colours;
    for (const PlayerAwardRecord& r : records) {
        // An event usually has several players' records, so its colour is looked up once and kept,
        // an empty answer included.
        if (!colours.count(r.eventKey)) {
            colours[r.eventKey] = colourOf(r.eventKey);
        }
        QString type = colours[r.eventKey];
        if (!r.number.isEmpty()) {
            // Blue has no file of its own, so a numbered player's blue award goes into the green
            // file. The changed word is also what the report line below shows.
            if (type == QLatin1String("blue")) {
                type = QStringLiteral("green");
            }
            const bool hasFile =
                std::any_of(kColours.begin(), kColours.end(),
                            [&](const auto& colour) { return colour.first == type; });
            // An award of zero or less, or a colour word without a file, is left out of the award
            // files but still reported.
            if (r.award > 0 && hasFile) {
                if (const auto line = AbfAwardLine(r.number, int(r.award))) {
                    lines[type] << *line;
                } else {
                    out.refusedNumbers << r.number + QStringLiteral(" ") + r.fullName;
                }
            }
        }
        out.report.lines << CsvLine(
            {r.number, r.surname, r.firstname, r.eventDate, type, QString::number(r.award)});
    }
    for (const auto& [colour, extension] : kColours) {
        // A colour that no record used gets an empty list here, so its name goes to
        // emptyColourNames.
        AdminFile file{base + extension, lines[colour]};
        if (file.lines.isEmpty()) {
            out.emptyColourNames << file.name;
        } else {
            out.colours.push_back(file);
        }
    }
    return out;
}

void MakeABFFiles(ListGrid& grid, const AwardRecords& records, const QString& rangeText) {
    const QString folder = ClubSubfolder(QStringLiteral("MasterPoints"));
    const auto built =
        BuildAbfRangeFiles(records, rangeText, GetClubFileStem(gCurrentClubKey),
                           GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")),
                           [](qint64 key) { return GetAbfMpColour(GetMpScale(key, 0)); });
    std::vector<AdminFile> files = built.colours;
    files.push_back(built.report);
    // A colour without lines leaves no file, not even one from an earlier run of the same range.
    const EventMarks marks = SpreadsheetMarks(grid);
    const bool saved = SaveAdminFiles(folder, files, built.emptyColourNames, marks);
    if (saved) {
        ShowSpreadsheetDate(grid, marks);
    }
    // Comes before the check of saved, so the scorer learns of refused numbers even when the files
    // could not be written.
    if (!built.refusedNumbers.isEmpty()) {
        MsgBox(QStringLiteral(
                   "These players' numbers are not ABF numbers of 1 to 7 digits, so their awards "
                   "are not in the award files:\r\n\r\n") +
               built.refusedNumbers.join(QStringLiteral("\r\n")));
    }
    if (!saved) {
        return;
    }
    QStringList colourFiles;
    for (const AdminFile& file : built.colours) {
        colourFiles << file.name;
    }
    const QString message = QStringLiteral("The ABF masterpoint award file(s) \r\n\r\n") +
                            colourFiles.join(QStringLiteral("\r\n")) +
                            QStringLiteral("\r\n\r\nand the report \r\n\r\n") + built.report.name;
    MsgBox(message + QStringLiteral("\r\n\r\nhave been saved in the folder ") + folder);
    OpenUnionUploadPage(QStringLiteral("Open the ABF Upload Page Now?"));
}
