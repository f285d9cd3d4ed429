// Handing a finished export file to the user: the values every exporting window fills before it
// hands the file on, and the hand-over itself, which mails the file with the desktop's mail
// program or, where none is set up, leaves it saved and shows its folder.
#pragma once

#include <QString>
#include <functional>

class QWidget;

inline QString gMailRecipient;        // empty: the user fills in the address
inline QString gMailSubject;
inline QString gExportFilePath;       // the finished file: attached or saved
inline QString gMailNoteText;         // the mail body
inline QString gExportKindName;       // " Event ", " Movement ": the dialog caption's kind word
inline QString gExportFileExtension;  // ".otx"

// The "Export File" dialog, registered by the window that offers Save As and Email; while none
// is registered the file is mailed straight away (SendExportMail).
inline std::function<void(QWidget* owner)> gShowExportFileDialog;
void ShowExportFile(QWidget* owner);

// The mail program: the setting Components/MailProgram, "xdg-email" by default.
QString MailProgram();
// Starts the mail program with the message, the file attached when one is given; each value is
// one argument, never seen by a shell. False with the reason (also logged) when the program
// cannot be started or fails.
bool StartMailProgram(const QString& recipient, const QString& subject, const QString& body,
                      const QString& attachment, QString& failure);
// Starts the mail program with a message made of the hand-over values, the file attached; each
// value is one argument, never seen by a shell. The program runs on its own, so the call returns
// at once. When it cannot be started, the file stays where it is, its folder is shown and the
// user is told where it is. True when the mail program started.
bool SendExportMail();
