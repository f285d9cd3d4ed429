// How the administration's jobs put their files on disk: each file built whole in memory and
// written whole in the Windows-1252 code page with CR LF line ends (a page's foreign letters as
// character references, a spreadsheet's as their nearest letters, the scorer told which; a file
// the program reads back in UTF-8 when that page cannot hold it); a file that cannot be written
// is reported, and then none of the job's files is made. Their fields go through CsvFields.
#pragma once

#include "core/CsvFields.h"
#include "core/FileSet.h"

#include <QString>
#include <QStringList>
#include <vector>

struct AdminFile {
    QString name;  // in the job's folder
    QStringList lines;
    // A file the program reads back by name (the club's handicap file) keeps every letter: in
    // UTF-8 when Windows-1252 cannot hold them.
    bool readBack = false;
};

// The club's folder for the job ("MasterPoints", "Handicaps", "P2P"), with a trailing separator.
QString ClubSubfolder(const QString& name);

// Writes the files into folder (made when missing) as one set, removing the earlier files named in
// dropped and making the marks on the events the files report as the set goes in: all of it, or
// after a message none, so that a job stopped at any moment never leaves some of its files new
// and others old, nor its files without their marks. False when nothing was written.
bool SaveAdminFiles(const QString& folder, const std::vector<AdminFile>& files,
                    const QStringList& dropped = {}, const EventMarks& marks = {});
