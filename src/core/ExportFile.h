// Handing a finished export file to the user: the values every exporting window fills before it
// hands the file on, and the hand-over itself, which mails the file with the desktop's mail
// program or, where none is set up, leaves it saved and shows its folder.
#pragma once

#include "core/HookList.h"

#include <QString>
#include <QStringList>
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
inline ProgramHook<std::function<void(QWidget* owner)>> gShowExportFileDialog{
    "gShowExportFileDialog"};
void ShowExportFile(QWidget* owner);

// The mail program: the setting Components/MailProgram, "xdg-email" by default.
QString MailProgram();
// Hands the message to the mail program, the file attached when one is given; each value is one
// argument, never seen by a shell, and the body goes with LF line ends. The program's status is
// awaited (RunHandlerProgram); one still running then has the message open and is left to the
// user. False when no mail program took the message, with words for the scorer to follow
// "The mail program " ("did not take the message"); the handler's own words,
// which hold the URL-encoded message, go to the log only.
bool StartMailProgram(const QString& recipient, const QString& subject, const QString& body,
                      const QString& attachment, QString& failure);
// What the scorer reads when no mail program took a message: what could not be mailed and why,
// in plain words, then what to do instead (sendYourself). The handler's own words are in the log.
QString MailNotSentText(const QString& what, const QString& failure, const QString& sendYourself);
// The same with several files attached, in the order given.
bool StartMailProgram(const QString& recipient, const QString& subject, const QString& body,
                      const QStringList& attachments, QString& failure);
// Hands a message made of the hand-over values to the mail program, the file attached. When no
// mail program takes it, the file stays where it is, its folder is shown and the user is told so
// and where it is. True when the mail program took the message.
bool SendExportMail();
