// How the administration's jobs put their files on disk: each file built whole in memory and
// written whole in the Windows-1252 code page with CR LF line ends; a file that cannot be
// written is reported and never named as made.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct AdminFile {
    QString name;  // in the job's folder
    QStringList lines;
};

// The club's folder for the job ("MasterPoints", "Handicaps", "P2P"), with a trailing separator.
QString ClubSubfolder(const QString& name);

// Writes every file into folder (made when missing). The names written are returned; those
// that could not be are reported in one message.
QStringList SaveAdminFiles(const QString& folder, const std::vector<AdminFile>& files);

// A comma-separated field as another program reads it: quoted (quotes doubled) only when it
// holds a comma, a quote or a line break, so a name can never shift the columns after it.
QString CsvField(const QString& text);
QString CsvLine(const QStringList& fields);
