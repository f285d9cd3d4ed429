// A national result file built in memory line by line (every line ended by CR LF), and the one
// way such a file reaches the disk: whole, or not at all.
#pragma once

#include <QByteArray>
#include <QString>

class ResultFileText {
public:
    // Blanks to the indent, the text as it stands, CR LF.
    void line(int indent, const QString& text);
    void emptyLine() { line(0, QString()); }
    // "<name>" + content escaped for XML + "</name>".
    void element(int indent, const QString& name, const QString& content);
    const QString& text() const { return m_text; }

private:
    void startLine(int indent);

    QString m_text;
};

// ISO-8859-1 bytes as the XML declaration names them; a character outside that set becomes a
// numeric character reference, so that every name reads back whole.
QByteArray EncodeLatin1Xml(const QString& text);
// Writes the bytes as the whole file at path, replacing an earlier file only once the new one is
// complete. False with the reason in problem when it cannot.
bool SaveResultFile(const QString& path, const QByteArray& bytes, QString& problem);

// Writes the national file name into folder (made when missing) and tells the user when it
// cannot; with purgePattern set, the folder's other files of that pattern are removed once the
// new file is in place. True when the file was written.
bool SaveNationalFile(const QString& folder, const QString& name, const QByteArray& bytes,
                      const QString& purgePattern = QString());
