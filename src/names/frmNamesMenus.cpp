// The names window's Import/Export and Stats Spreadsheet commands.
#include "names/frmNames.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ExportFile.h"
#include "core/FileMoves.h"
#include "core/FileChoosers.h"
#include "core/HandicapFileReader.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"
#include "names/ClubSiteNames.h"
#include "names/HandicapFiles.h"
#include "names/NamesHooks.h"
#include "names/NamesTextFile.h"
#include "names/StatsSpreadsheet.h"
#include "names/WebServiceLogin.h"
#include "platform/ListGrid.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QFile>

namespace {
// Builds the text of the email that goes with an exported file. The advice is followed directly by
// "AFTER", so any line break between them must come from the advice itself, and importHint
// finishes the sentence that stops at "then".
QString mailNote(const QString& kind, const QString& advice, const QString& importHint)
{
    return QStringLiteral("Attached to this email is a Velloscribe ") + kind +
           QStringLiteral(" for ") + GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")) +
           QStringLiteral(". Save it as follows:") + QStringLiteral("\r\n") + advice +
           QStringLiteral("AFTER you have saved the attachment as described above,  ") +
           QStringLiteral(
               "\r\n- Start Velloscribe and click on Names\r\n- Click on 'Import/Export' menu, "
               "then ") +
           importHint;
}

// Hands the written file to the export-file dialog; the menu entries that come here are only
// enabled while that dialog is there.
void showExportFile(QWidget* owner, const QString& subject, const QString& path, const QString& kind,
                    const QString& note)
{
    // The dialog is handed only its owner and takes the rest from these globals, so they are all
    // set before it opens. The recipient is cleared so that one from an earlier mail is not
    // carried over.
    gMailRecipient.clear();
    gMailSubject = subject;
    gExportFilePath = path;
    gExportKindName = kind;
    gExportFileExtension = QStringLiteral(".txt");
    gMailNoteText = note;
    if (gShowExportFileDialog) {
        gShowExportFileDialog(owner);
    }
}

// The club's code and password for the web-site service, asked the same way for both directions.
bool askClubSiteLogin(QString& club, QString& password)
{
    // The login is asked for only if the site's address is usable. On false the callers stop
    // without sending or fetching anything.
    return IsClubSiteAddressUsable() &&
           GetWebServiceLogin(club, password, QStringLiteral("BridgeWebs club code"),
                              QStringLiteral("BridgeWebs Club Code"),
                              QStringLiteral("BridgeWebs password"),
                              QStringLiteral("BridgeWebs Password"), false);
}
}  // namespace

void frmNames::ExportNames()
{
    if (MsgBox(QStringLiteral("Export Names database?"), MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    // The file name is fixed, and the import instructions in the mail text name it, so the two
    // must change together.
    const QString path = gClubFolder + QStringLiteral("/names.txt");
    // The file is written before the dialog opens, because the dialog is only given its path.
    ExportNamesFile(path);
    showExportFile(this, QStringLiteral("Velloscribe Names database"), path, QStringLiteral(" Names "),
                   mailNote(QStringLiteral("Names database file"), GetAttachmentAdvice(false),
                            QStringLiteral("'Import Names from Text File' button and doubleclick the file "
                                           "names.txt.")));
}

void frmNames::ImportNamesCommand()
{
    if (MsgBox(
            QStringLiteral("Do you wish to import names from a text file?\r\n\r\nThis will "
                           "overwrite the names in "
                           "the current \r\n\r\nNames database with the names from the text file."),
            MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    const QString path =
        SelectOpenFile(QStringLiteral("Select the Names Text File"), QStringLiteral("/*.txt"),
                       QStringLiteral("Text Files (*.txt)|*.txt"));
    // An empty path means that no file was chosen, and the register stays as it is.
    if (path.isEmpty()) {
        return;
    }
    // LoadNames also fills the grid again, so the message appears over the new list.
    LoadNames(path);
    MsgBox(QStringLiteral("Done!"));
}

void frmNames::ExportHandicaps()
{
    // Today's file is replaced only once the scorer has said Yes; No leaves it as it was.
    if (MsgBox(QStringLiteral("Export Handicaps to a file?"), MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    const QString path = TodaysHandicapFilePath();
    // Names with a handicap of -100 are left out of the file; the others go in by surname, then
    // first name.
    const NameList names = GetNames(gCurrentClubKey, QStringLiteral("Surname asc, Firstname asc"),
                                    QStringLiteral("and Handicap <> -100"));
    if (names.empty()) {
        // With no handicaps to write, a file made earlier the same day would be out of date, so it
        // is removed rather than offered again.
        QFile::remove(path);
    } else {
        MakeHandicapFile(names, path);
    }
    showExportFile(this, QStringLiteral("Velloscribe Handicaps File"), path, QStringLiteral(" Handicaps "),
                   mailNote(QStringLiteral("Handicaps file"), GetAttachmentAdvice(true),
                            QStringLiteral("'Import Handicaps from File' button and doubleclick the "
                                           "Handicaps*.txt file.")));
}

// Replaces handicaps from a chosen file after a question and a check of the file. The grid is not
// reloaded, as none of its seven columns shows a handicap.
void frmNames::ImportHandicapsCommand()
{
    if (MsgBox(QStringLiteral("Do you wish to import handicaps from a Handicaps file?\r\n\r\nThis "
                              "will replace the "
                              "handicaps in the Names database \r\n\r\nwith the handicaps from the "
                              "Handicaps file."),
               MsgStyle::YesNo) != MsgResult::Yes) {
        return;
    }
    const QString path = SelectOpenFile(
        QStringLiteral("Select the Handicap File"), QStringLiteral("/Handicaps/*.txt"),
        QStringLiteral("Handicap Files (*.txt)|*.txt|Vidovidezud (*.HAN)|*.HAN|Bridgewebs "
                       "(*.csv)|*.csv|All files "
                       "(*.*)|*.*"));
    if (path.isEmpty()) {
        return;
    }
    // The chooser also offers all files, and an extension proves nothing about the content, so the
    // file is checked before any handicap is touched.
    if (!IsHandicapFile(path, true)) {
        MsgBox(QStringLiteral("This is not a Velloscribe handicap file."), MsgStyle::Exclamation);
        return;
    }
    // The wait cursor starts only after the last question or warning, so those boxes show the
    // normal pointer. Each setOverrideCursor needs its restoreOverrideCursor, since Qt keeps them
    // on a stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImportHandicaps(path, false);
    QApplication::restoreOverrideCursor();
}

void frmNames::MakeSpreadsheet()
{
    MakeStatsSpreadsheet(this);
}

// Sends the register to the club's Bridgewebs site in a fixed order: login, question, file,
// upload. Leaving at either of the first two steps writes and sends nothing.
void frmNames::UploadNames()
{
    QString club;
    QString password;
    // The login comes before the question because the question names the club code that was
    // entered.
    if (!askClubSiteLogin(club, password)) {
        return;
    }
    if (MsgBox(QStringLiteral("Do you wish to upload your names database TO ") + club +
                   QStringLiteral(" Bridgewebs website?"),
               MsgStyle::YesNo, QStringLiteral("Upload Names to Bridgewebs")) != MsgResult::Yes) {
        return;
    }
    const QString path = ClubSiteWorkPath(QStringLiteral("namesBweb.csv"));
    // The file is written from the register for this upload, just before it is sent, so it carries
    // the names as they stand now.
    WriteWebsiteNamesCsv(path);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> reply = BridgeWebsNamesUpload(path, club, password);
    QApplication::restoreOverrideCursor();
    // Without a reply nothing is shown here; with one, its text goes to ShowUploadReply.
    if (reply) {
        ShowUploadReply(*reply);
    }
}

// The opposite direction to UploadNames, with the same login and question first.
void frmNames::DownloadNames()
{
    QString club;
    QString password;
    if (!askClubSiteLogin(club, password)) {
        return;
    }
    if (MsgBox(QStringLiteral("Do you wish to import/download names database FROM ") + club +
                   QStringLiteral(" Bridgewebs website?"),
               MsgStyle::YesNo,
               QStringLiteral("Retrieve Names from Bridgewebs")) != MsgResult::Yes) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool imported = BridgeWebsNamesDownload(club, password);
    QApplication::restoreOverrideCursor();
    // Only a successful import reloads the grid; otherwise the rows stay as they were and no
    // completion message appears.
    if (imported) {
        // The reload comes before the message, so the new names are already in the grid behind it.
        LoadNamesGrid();
        fgNames->setFocus();
        MsgBox(QStringLiteral("Download Complete"), MsgStyle::Information, QStringLiteral("Done"));
    }
}
