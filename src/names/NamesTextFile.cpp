#include "names/NamesTextFile.h"

#include "core/AppContext.h"
#include "core/CsvFields.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/HandicapFileReader.h"
#include "core/NameReaders.h"
#include "core/TableIndexes.h"
#include "core/TextFileLines.h"
#include "core/TextHelpers.h"
#include "platform/AsciiText.h"
#include "platform/MemoryPages.h"
#include "names/NameRegister.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

void FillBlankNameParts(QString& firstname, QString& surname, QString& nickname)
{
    if (firstname.isEmpty()) {
        firstname = surname.isEmpty() ? nickname : surname;
    }
    if (surname.isEmpty()) {
        surname = firstname.isEmpty() ? nickname : firstname;
    }
    if (nickname.isEmpty()) {
        nickname = firstname.isEmpty() ? surname : firstname;
    }
}

void SplitNameFields(const QString& text, QString& firstname, QString& surname, QString& nickname,
                     const QString& delimiter, bool fill)
{
    const QStringList parts = text.split(delimiter);
    firstname = parts.value(0);
    surname = parts.value(1);
    nickname = parts.value(2);
    if (fill) {
        FillBlankNameParts(firstname, surname, nickname);
    }
}

QString JoinNamesFileFields(const QStringList& fields)
{
    return CsvLine(fields);
}

namespace {
QString handicapText(float handicap)
{
    return VarToSqlNumber(double(handicap));
}

// A whole number of the file, a fraction rounded; an empty field reads as 0. A field that is no
// number, or one beyond the 32-bit range the register keeps, is nullopt: it is never taken as 0.
std::optional<int> wholeField(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return 0;
    }
    // Nearly every field is a few plain digits, read here for a fraction of the number reader's
    // cost; nine digits stay well inside the range.
    if (trimmed.size() <= 9 && std::all_of(trimmed.begin(), trimmed.end(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int digits = 0;
        for (QChar c : trimmed) {
            digits = digits * 10 + (c.unicode() - u'0');
        }
        return digits;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(value);
    if (rounded < double(std::numeric_limits<int>::min()) ||
        rounded > double(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return int(rounded);
}

constexpr int kNumberField = 6;
const QStringList kNamesColumns = kNamesFileHeader.split(QLatin1Char(','));

// The player number of a line, as its split fields give it. Most lines hold no quote: their
// field is found without splitting the line.
std::optional<int> playerNumberField(const QString& line) {
    if (line.contains(QLatin1Char('"'))) {
        // A line whose quote is never closed is refused where it is read.
        return wholeField(SplitCsvLine(line.trimmed()).value_or(QStringList()).value(kNumberField));
    }
    qsizetype start = 0;
    for (int field = 0; field < kNumberField; ++field) {
        start = line.indexOf(QLatin1Char(','), start);
        if (start < 0) {
            return 0;
        }
        ++start;
    }
    const qsizetype end = line.indexOf(QLatin1Char(','), start);
    return wholeField(QStringView(line).mid(start, end < 0 ? -1 : end - start));
}

// Why the line's number field at the index cannot be kept, under its heading in the file.
QString unreadableNumber(const QStringList& fields, qsizetype index) {
    return kNamesColumns.value(index) + QStringLiteral(" \"") + fields.value(index).trimmed() +
           QStringLiteral("\" is not a whole number the names database can keep.");
}

// The register as an import has built it so far. An import starts from an empty register, so
// its own names are all that the checks of each line need to see; asking the database for
// each line would cost a search of the growing register per line.
class ImportedNames {
public:
    // Room for as many names as the file has lines, so that the tables are not rebuilt as
    // they grow.
    explicit ImportedNames(qsizetype lines) {
        m_names.reserve(lines);
        m_numbers.reserve(lines);
    }
    bool contains(const QString& firstname, const QString& surname, const QString& nickname) const
    {
        return m_names.contains(nameKey(firstname, surname, nickname));
    }
    bool isEmpty() const { return m_names.isEmpty(); }
    void add(qint64 namesKey, const NameRecord& name)
    {
        m_names.insert(nameKey(name.Firstname, name.Surname, name.Nickname), namesKey);
        // The first holder of a number is the one the register reports, as by key order. A stored
        // name's key is never 0, so an entry still 0 is one made here: one search, not two.
        NameHolder& holder = m_numbers[name.Player_number];
        if (holder.namesKey == 0) {
            holder = NameHolder{namesKey, name.Firstname, name.Surname};
        }
    }
    NameLookup lookup() const
    {
        NameLookup lookup;
        lookup.sameName = [this](const QString& firstname, const QString& surname,
                                 const QString& nickname) -> std::optional<qint64> {
            const auto it = m_names.constFind(nameKey(firstname, surname, nickname));
            return it == m_names.cend() ? std::nullopt : std::optional<qint64>(*it);
        };
        lookup.numberHolder = [this](int playerNumber) -> std::optional<NameHolder> {
            const auto it = m_numbers.constFind(playerNumber);
            return it == m_numbers.cend() ? std::nullopt : std::optional<NameHolder>(*it);
        };
        return lookup;
    }

private:
    // One text per name: a line of the file cannot hold the line feed that parts it. A line's
    // name is asked about three times (whether the file repeats it, the name checks, adding
    // it), so the last one made is kept: comparing the parts costs less than folding them.
    const QString& nameKey(const QString& firstname, const QString& surname,
                           const QString& nickname) const {
        if (!m_keyParts || *m_keyParts != std::array{firstname, surname, nickname}) {
            m_keyParts = std::array{firstname, surname, nickname};
            m_key = FoldNoCase(firstname + QLatin1Char('\n') + surname + QLatin1Char('\n') +
                               nickname);
        }
        return m_key;
    }

    QHash<QString, qint64> m_names;
    QHash<int, NameHolder> m_numbers;
    mutable std::optional<std::array<QString, 3>> m_keyParts;
    mutable QString m_key;
};

// The room a line of the file is given before it is written: a name's line is seldom longer.
constexpr qsizetype kLineRoom = 80;

// A text field of the row, as CsvField writes it. Nearly every field is plain ASCII without
// anything to quote, and goes in as it is stored, with no text of its own between.
void appendTextField(QString& line, const DbRow& row, int col) {
    const QByteArrayView bytes = row.utf8(col);
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return uchar(c) < 0x80 && c != ',' && c != '"' && c != '\n' && c != '\r';
    });
    if (plain) {
        line += QLatin1StringView(bytes.data(), bytes.size());
    } else {
        AppendCsvField(line, TextOfUtf8(bytes));
    }
}

void appendNumber(QString& line, int value) {
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    line += QLatin1StringView(digits.data(), end - digits.data());
}

// One name's line of the file, the columns as the header names them, from a row of Firstname,
// Surname, Nickname, EBU_no, Player_number, Rank_code, Guest, Post_code, Rank, Club_code and
// Handicap.
void appendNameLine(QString& text, const DbRow& n) {
    const QLatin1Char comma(',');
    for (int col = 0; col < 4; ++col) {
        appendTextField(text, n, col);
        text += comma;
    }
    text += QLatin1StringView(",,");
    appendNumber(text, int(n.integer(4)));
    text += comma;
    appendNumber(text, int(n.integer(5)));
    text += QLatin1StringView(",,,");
    appendNumber(text, int(n.integer(6)));
    text += comma;
    for (int col = 7; col < 10; ++col) {
        appendTextField(text, n, col);
        text += comma;
    }
    AppendCsvField(text, handicapText(float(n.real(10))));
    text += QLatin1StringView("\r\n");
}

// reason, when given, says what was wrong with the line.
bool abortImport(DbTransaction& transaction, qsizetype lineNo, const QString& reason = QString()) {
    transaction.rollback();
    MsgBox((reason.isEmpty() ? QString() : reason + QStringLiteral("\r\n\r\n")) +
               QStringLiteral("Names import aborted at line ") + QString::number(lineNo + 1) +
               QStringLiteral(". The names database has been left as it was."),
           MsgStyle::Exclamation);
    return false;
}
}  // namespace

void ExportNamesFile(const QString& path) {
    // Each name goes into the file's text field by field as it is read: a national register runs
    // to tens of thousands of names, and a list of fields a line, or a text grown by copying,
    // would cost more than the file itself. The room's pages are asked for at once.
    QString text = kNamesFileHeader + QStringLiteral("\r\n");
    if (const auto count = DbScalar(
            QStringLiteral("select count(*) from tblNames where Club_key = ?"), ScoreDb,
            {gCurrentClubKey})) {
        const qsizetype start = text.size();
        text.reserve(start + std::max<qsizetype>(count->toLongLong(), 0) * kLineRoom);
        PrefaultForWriting(text.data() + start,
                           (text.capacity() - start) * qsizetype(sizeof(QChar)));
    }
    bool any = false;
    const bool read = DbReadRows(
        QStringLiteral("select Firstname,Surname,Nickname,EBU_no,Player_number,Rank_code,Guest,"
                       "Post_code,Rank,Club_code,Handicap from tblNames where Club_key = ? "
                       "order by Surname asc, Firstname asc"),
        ScoreDb, {gCurrentClubKey}, [&](const DbRow& n) {
            appendNameLine(text, n);
            any = true;
        });
    // A register that could not be read whole is not written as if it were the whole of it.
    if (!read || !any) {
        QFile::remove(path);
        return;
    }
    SaveWholeFile(path, EncodeOutsideFile(QFileInfo(path).fileName(), text));
}

bool ImportNames(const QString& path, bool restoring)
{
    if (!restoring) {
        const auto count =
            DbScalar(QStringLiteral("select count(*) from tblNames where Club_key = ?"), ScoreDb,
                     {gCurrentClubKey});
        if (count && count->toLongLong() > 0) {
            const QString backup = gClubFolder + QStringLiteral("/namesbackup.txt");
            ExportNamesFile(backup);
            MsgBox(QStringLiteral("Your names database has been backed up to ") + backup +
                       QLatin1Char('.'),
                   MsgStyle::Information, QStringLiteral("Backup Names Database"));
        }
    }
    const TextFileLines read = ReadTextFileLines(path);
    if (!read.opened) {
        ReportError(QStringLiteral("ImportNames - Import names text file"),
                    AppError{QStringLiteral("File not found: ") + path, 53});
        return false;
    }
    if (!read.refusal.isEmpty()) {
        MsgBox(read.refusal + QStringLiteral("\r\n\r\nThe names database has been left as it was."),
               MsgStyle::Exclamation);
        return false;
    }
    const QStringList& lines = read.lines;
    // The whole file goes in as one transaction: an abort rolls back to the register as it was,
    // whether or not a backup could be written.
    DbTransaction transaction(ScoreDb);
    if (!transaction.isActive()) {
        return false;
    }
    // The register is written anew, so its indexes are built once at the end rather than kept
    // up to date name by name; an abort's rollback brings them back with the old names.
    TableIndexesSetAside indexes(QStringLiteral("tblNames"), ScoreDb);
    if (!indexes.isSetAside() || !DeleteClubNames(gCurrentClubKey)) {
        return false;
    }
    // The player numbers of the lines still to come are counted first: an unnumbered name is
    // given the next number that none of them holds, so a number given here never makes a
    // numbered line further down a duplicate.
    // A player number is never below 0, which stands for none: a line's number is -1 when its
    // field cannot be kept, and the line is refused if it comes to be stored.
    std::vector<int> lineNumbers(size_t(lines.size()), 0);
    QHash<int, int> numbersToCome;
    for (qsizetype lineNo = 1; lineNo < lines.size(); ++lineNo) {
        const int number = std::max(playerNumberField(lines.at(lineNo)).value_or(-1), -1);
        lineNumbers[size_t(lineNo)] = number;
        if (number > 0) {
            ++numbersToCome[number];
        }
    }
    const QString fileName = QFileInfo(path).fileName();
    ImportedNames imported(lines.size());
    const NameLookup lookup = imported.lookup();
    int running = 0;
    QStringList unreadHandicaps;  // the line numbers of names left out for their handicap
    for (qsizetype lineNo = 1; lineNo < lines.size(); ++lineNo) {
        if (const int number = lineNumbers[size_t(lineNo)]; number > 0) {
            const auto left = numbersToCome.find(number);
            if (--*left == 0) {
                numbersToCome.erase(left);
            }
        }
        const QString line = lines.at(lineNo).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const std::optional<QStringList> split = SplitCsvLine(line);
        if (!split) {
            return abortImport(transaction, lineNo,
                               QStringLiteral("A double quote of this line opens a field that is "
                                              "never closed."));
        }
        const QStringList& fields = *split;
        if (const std::optional<QString> refusal =
                LongFieldRefusal(fields, lineNo + 1, fileName, kNamesColumns)) {
            return abortImport(transaction, lineNo, *refusal);
        }
        NameRecord name;
        name.Firstname = fields.value(0);
        name.Surname = fields.value(1);
        name.Nickname = fields.value(2);
        FillBlankNameParts(name.Firstname, name.Surname, name.Nickname);
        if (name.Surname.isEmpty()) {
            continue;
        }
        if (imported.contains(name.Firstname, name.Surname, name.Nickname)) {
            continue;
        }
        const int playerNumber = lineNumbers[size_t(lineNo)];
        const std::optional<int> rankCode = wholeField(fields.value(7));
        const std::optional<int> guest = wholeField(fields.value(10));
        if (playerNumber < 0 || !rankCode || !guest) {
            const qsizetype field = playerNumber < 0 ? kNumberField : !rankCode ? 7 : 10;
            return abortImport(transaction, lineNo, unreadableNumber(fields, field));
        }
        name.EBU_no = fields.value(3);
        name.Player_number = playerNumber;
        name.Rank_code = *rankCode;
        name.Guest = *guest;
        name.Post_code = fields.value(11);
        name.Rank = fields.value(12);
        name.Club_code = fields.value(13);
        const QString handicap = fields.value(14).trimmed();
        if (name.Player_number == 0) {
            do {
                ++running;
            } while (numbersToCome.contains(running));
            name.Player_number = running;
        }
        running = std::max(running, name.Player_number);
        bool duplicate = false;
        if (!IsNameValid(0, name.Firstname, name.Surname, name.Nickname, name.Player_number,
                         duplicate, lookup)) {
            return abortImport(transaction, lineNo);
        }
        const std::optional<double> number =
            handicap.isEmpty() ? std::optional<double>(-100) : HandicapNumber(handicap);
        if (!number) {
            WriteLog(QStringLiteral("ImportNames - handicap is not a number - ") + line,
                     AppError{QStringLiteral("Type mismatch"), 13});
            unreadHandicaps << QString::number(lineNo + 1);
            continue;
        }
        name.Handicap = float(*number);
        // A name that cannot be stored aborts like one that fails the checks: the import is
        // whole or not at all.
        const qint64 key = InsertName(name);
        if (key == 0) {
            return abortImport(transaction, lineNo);
        }
        imported.add(key, name);
    }
    if (imported.isEmpty()) {
        // A file without a single name would only empty the register.
        transaction.rollback();
        MsgBox(QStringLiteral("No names were found in ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(". The names database has been left as it was."),
               MsgStyle::Exclamation);
        return false;
    }
    if (!indexes.restore() || !transaction.commit()) {
        return false;
    }
    if (!unreadHandicaps.isEmpty()) {
        MsgBox(QString::number(unreadHandicaps.size()) +
                   QStringLiteral(" names have not been imported, as their handicap is not a "
                                  "number: line ") +
                   unreadHandicaps.join(QStringLiteral(", ")) + QLatin1Char('.'),
               MsgStyle::Exclamation);
    }
    return true;
}
