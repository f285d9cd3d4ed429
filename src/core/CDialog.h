// The Open and Save As file dialogs as the windows use them: public values mirroring the
// dialog's settings (title, initial name and folder, filter pairs, option flags), a few
// properties that set groups of flags, and the chosen file or files afterwards. The dialogs are
// shown through the Ui layer, so tests answer them from their script.
#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// What LoadInto and SaveFrom read or write: a list, a text control or a plain text value.
struct CDialogTarget {
    QListWidget* list = nullptr;
    QLineEdit* line = nullptr;
    QPlainTextEdit* text = nullptr;
    QString* value = nullptr;

    bool isEmpty() const { return !list && !line && !text && !value; }
};

class CDialog {
public:
    // Option flag bits, with the values the windows were written against.
    enum Flag : quint32 {
        ReadOnly = 0x1,
        OverwritePrompt = 0x2,
        HideReadOnly = 0x4,
        NoChangeDir = 0x8,
        ShowHelp = 0x10,
        AllowMultiSelect = 0x200,
        PathMustExist = 0x800,
        FileMustExistFlag = 0x1000,
        CreatePrompt = 0x2000,
        NoReadOnlyReturn = 0x8000,
        Explorer = 0x80000,
        LongNames = 0x200000,
    };

    bool CancelError = false;  // kept for callers: a cancel never raises an error
    bool Cancelled = false;
    quint32 Flags = 0;
    QString DialogTitle;
    QString Filename;
    QString FileTitle;
    QString InitDir;
    int FilterIndex = 1;
    QString DefaultExt;
    int MaxFileSize = 256;
    QString CustomFilter;
    QString CustomFilterFilespec;
    int Error = 0;

    int multiSelect() const;
    void setMultiSelect(int value);
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);
    void AddFilter(const QString& description, const QString& pattern, bool isDefault = false);
    int fileReadOnly() const;
    void setFileReadOnly(int value);
    int fileMustExist() const;
    void setFileMustExist(int value);
    bool FileMustBeWritable() const { return Flags & NoReadOnlyReturn; }
    void setFileMustBeWriteable(bool value);
    void AddDefaultFilters(const CDialogTarget& target);
    int SelectedFileCount() const { return int(m_selected.size()); }
    QString SelectedFile(int index) const;  // 1-based; "" outside 1 to the count

    bool ShowOpen(const CDialogTarget& target = {});
    bool ShowSave(const CDialogTarget& target = {});
    // Write the target into the chosen file after a Save dialog / read the chosen file into it
    // after an Open dialog; only when exactly one file was chosen. False when the file failed.
    bool SaveFrom(const CDialogTarget& target);
    bool LoadInto(const CDialogTarget& target);

private:
    enum class Kind { None, Open, Save };
    bool showDialog();
    QString qtFilter() const;
    QString startPath() const;

    Kind m_kind = Kind::None;
    QString m_filter;
    QStringList m_selected;
    bool m_filterUsed = false;
};
