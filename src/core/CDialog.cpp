/*
 * Turns the dialog settings into calls to the Ui layer's file dialogs and keeps the choice for the
 * caller. ShowOpen and ShowSave set m_kind, and showDialog uses it to pick the dialog, then stores
 * the path, title, folder and selection. LoadInto and SaveFrom rely on that state: they work only
 * after the matching kind of dialog and with exactly one selected file. The grouped properties are
 * views of Flags, with no storage of their own.
 */
#include "core/CDialog.h"

#include "core/Files.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSaveFile>

namespace {
// The code the Open dialog gives when the chosen names do not fit in MaxFileSize characters.
constexpr int kBufferTooSmall = 0x3003;

// With no separator the cut is -1 and the whole text is returned; "C:a.txt" gives "a.txt".
QString titleOf(const QString& path)
{
    const qsizetype cut = std::max({path.lastIndexOf(QLatin1Char('/')),
                                    path.lastIndexOf(QLatin1Char('\\')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(cut + 1);
}

// QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed or
// short write leaves an existing file as it was.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
}  // namespace

int CDialog::multiSelect() const
{
    if (!(Flags & AllowMultiSelect)) {
        return 0;
    }
    return (Flags & Explorer) ? 2 : 1;
}

void CDialog::setMultiSelect(int value)
{
    switch (value) {
    case 0: Flags &= ~quint32(AllowMultiSelect | Explorer); break;
    case 1: Flags = (Flags | AllowMultiSelect) & ~quint32(Explorer); break;
    case 2: Flags |= AllowMultiSelect | Explorer; break;
    default: break;
    }
}

void CDialog::setFilter(const QString& filter)
{
    m_filter = filter;
    m_filterUsed = false;
}

void CDialog::AddFilter(const QString& description, const QString& pattern, bool isDefault)
{
    // A filter that a dialog has already shown is finished: the next AddFilter starts a new list
    // instead of adding to it.
    if (m_filterUsed) {
        setFilter(QString());
    }
    if (!m_filter.isEmpty() && !m_filter.endsWith(QLatin1Char('|'))) {
        m_filter += QLatin1Char('|');
    }
    m_filter += description;
    if (!pattern.contains(QLatin1Char(';'))) {
        m_filter += QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    m_filter += QLatin1Char('|') + pattern;
    // Each pair is two parts, so the pair just added has the number (bars + 1) / 2: two pairs hold
    // 3 bars, which gives 2.
    if (isDefault) {
        FilterIndex = int((m_filter.count(QLatin1Char('|')) + 1) / 2);
    }
}

int CDialog::fileReadOnly() const
{
    if (Flags & HideReadOnly) {
        return 2;
    }
    return (Flags & ReadOnly) ? 1 : 0;
}

void CDialog::setFileReadOnly(int value)
{
    switch (value) {
    case 0: Flags &= ~quint32(ReadOnly | HideReadOnly); break;
    case 1: Flags = (Flags | ReadOnly) & ~quint32(HideReadOnly); break;
    case 2: Flags |= HideReadOnly; break;
    default: break;
    }
}

// Tests run from the strongest rule down: file must exist, then create prompt, then overwrite
// prompt. The path bit makes the difference within each pair, so CreatePrompt with PathMustExist
// (0x2800) reads as 4 and CreatePrompt alone as 3.
int CDialog::fileMustExist() const
{
    const bool path = Flags & PathMustExist;
    if ((Flags & FileMustExistFlag) && path) {
        return 1;
    }
    if (Flags & CreatePrompt) {
        return path ? 4 : 3;
    }
    if (Flags & OverwritePrompt) {
        return path ? 6 : 5;
    }
    return path ? 2 : 0;
}

// 0 clears every bit the other values set, so that it reads back as 0.
void CDialog::setFileMustExist(int value)
{
    switch (value) {
    case 0:
        Flags &= ~quint32(OverwritePrompt | PathMustExist | FileMustExistFlag | CreatePrompt);
        break;
    case 1: Flags |= PathMustExist | FileMustExistFlag; break;
    case 2: Flags |= PathMustExist; break;
    case 3: Flags = (Flags & ~quint32(PathMustExist | FileMustExistFlag)) | CreatePrompt; break;
    // The file bit has to go, because the getter tests it first: going from 1 to 4 would otherwise
    // still read back as 1.
    case 4: Flags = (Flags & ~quint32(FileMustExistFlag)) | PathMustExist | CreatePrompt; break;
    case 5: Flags = (Flags & ~quint32(PathMustExist)) | OverwritePrompt; break;
    case 6: Flags |= OverwritePrompt | PathMustExist; break;
    default: break;
    }
}

void CDialog::setFileMustBeWriteable(bool value)
{
    if (value) {
        Flags |= NoReadOnlyReturn;
    } else {
        Flags &= ~quint32(NoReadOnlyReturn);
    }
}

void CDialog::AddDefaultFilters(const CDialogTarget& target)
{
    if (target.list) {
        AddFilter(QStringLiteral("Data Files"), QStringLiteral("*.dat;*.lst"));
    } else if (target.line || target.text || target.value) {
        AddFilter(QStringLiteral("Text files "), QStringLiteral("*.txt"));
    } else {
        return;
    }
    // All Files takes first place, so the target's own pair, the only other one when ShowOpen or
    // ShowSave calls this, becomes number 2.
    if (!m_filter.isEmpty()) {
        m_filter = QStringLiteral("All Files (*.*)|*.*|") + m_filter;
        FilterIndex = 2;
    }
}

QString CDialog::SelectedFile(int index) const
{
    return index >= 1 && index <= m_selected.size() ? m_selected.at(index - 1) : QString();
}

// The filter pairs in the form of Qt's file dialogs: "Description (*.a *.b)" joined by ";;".
QString CDialog::qtFilter() const
{
    const QStringList parts = m_filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by whole pairs, so a last description without a pattern is dropped. "Data
    // Files|*.dat;*.lst" becomes "Data Files (*.dat *.lst)"; a description already ending in a
    // bracket stays as it is.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts.at(i).trimmed();
        if (!description.endsWith(QLatin1Char(')'))) {
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}

QString CDialog::startPath() const
{
    // A Filename with a folder, as left by an earlier choice, wins over InitDir; a bare name is
    // placed inside InitDir.
    if (InitDir.isEmpty() || Filename.contains(QLatin1Char('/'))) {
        return Filename.isEmpty() ? InitDir : Filename;
    }
    return QDir(InitDir).filePath(Filename);
}

bool CDialog::showDialog()
{
    Error = 0;
    m_filterUsed = true;
    QStringList chosen;
    if (m_kind == Kind::Save) {
        chosen << GetSaveFileName(DialogTitle, startPath(), qtFilter());
    } else if (Flags & AllowMultiSelect) {
        chosen = GetOpenFileNames(DialogTitle, startPath(), qtFilter());
    } else {
        chosen << GetOpenFileName(DialogTitle, startPath(), qtFilter());
    }
    // An empty name stands for no choice. Returning here leaves Filename and m_selected from an
    // earlier dialog in place, so callers must go by the result or Cancelled.
    chosen.removeAll(QString());
    if (chosen.isEmpty()) {
        return false;
    }
    QString raw = chosen.first();
    if (chosen.size() > 1) {
        QStringList names;
        for (const QString& path : chosen) {
            names << QFileInfo(path).fileName();
        }
        // Several files are packed as the folder, then the bare names, separated by null
        // characters: "/d", "a.txt", "b.txt".
        raw = QFileInfo(chosen.first()).absolutePath() + QChar(0) + names.join(QChar(0));
    }
    // With the default 256, at most 255 characters fit. ShowOpen and ShowSave report this as
    // Cancelled too; a nonzero Error tells it from a real cancel.
    if (raw.size() >= MaxFileSize) {
        Error = kBufferTooSmall;
        return false;
    }
    // DefaultExt is given without its dot. The selection is replaced as well, so that SelectedFile
    // and Filename name the same file.
    if (m_kind == Kind::Save && !DefaultExt.isEmpty() && QFileInfo(raw).suffix().isEmpty()) {
        raw += QLatin1Char('.') + DefaultExt;
        chosen = {raw};
    }
    Filename = raw;
    FileTitle = titleOf(chosen.size() > 1 ? chosen.last() : raw);
    if (!(Flags & NoChangeDir)) {
        InitDir = QFileInfo(chosen.first()).absolutePath();
    }
    m_selected = chosen;
    return true;
}

bool CDialog::ShowOpen(const CDialogTarget& target)
{
    Cancelled = false;
    if (!target.isEmpty() && m_filter.isEmpty()) {
        AddDefaultFilters(target);
    }
    m_kind = Kind::Open;
    if (!showDialog()) {
        Cancelled = true;
        return false;
    }
    // With multiple selection allowed nothing is loaded here, even for one file; the caller can
    // still call LoadInto. True means a file was chosen, not that it was read.
    if (!(Flags & AllowMultiSelect) && !target.isEmpty()) {
        LoadInto(target);
    }
    return true;
}

bool CDialog::ShowSave(const CDialogTarget& target)
{
    Cancelled = false;
    if (!target.isEmpty() && m_filter.isEmpty()) {
        AddDefaultFilters(target);
    }
    Flags |= HideReadOnly;
    m_kind = Kind::Save;
    if (!showDialog()) {
        Cancelled = true;
        return false;
    }
    if (!target.isEmpty()) {
        SaveFrom(target);
    }
    return true;
}

bool CDialog::SaveFrom(const CDialogTarget& target)
{
    if (m_kind != Kind::Save || m_selected.size() != 1) {
        return false;
    }
    QString text;
    if (target.list) {
        // Every item ends with a line break, the last one too; an empty list gives an empty text.
        for (int i = 0; i < target.list->count(); ++i) {
            text += target.list->item(i)->text() + QStringLiteral("\r\n");
        }
    } else if (target.line) {
        text = target.line->text();
    } else if (target.text) {
        text = target.text->toPlainText();
    } else if (target.value) {
        text = *target.value;
    } else {
        return false;
    }
    return writeWhole(Filename, EncodeOutsideFile(QFileInfo(Filename).fileName(), text));
}

bool CDialog::LoadInto(const CDialogTarget& target)
{
    if (m_kind != Kind::Open || m_selected.size() != 1) {
        return false;
    }
    QFile file(SelectedFile(1));
    // The target is changed only after the file has opened, so a failure here keeps its old
    // contents.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString text = DecodeOutsideText(file.readAll());
    if (target.list) {
        target.list->clear();
        target.list->addItems(SplitTextLines(text));
        if (target.list->count() > 0) {
            target.list->setCurrentRow(0);
        }
    } else if (target.line) {
        target.line->setText(text);
    } else if (target.text) {
        target.text->setPlainText(text);
    } else if (target.value) {
        *target.value = text;
    }
    return true;
}
