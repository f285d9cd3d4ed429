/*
 * Puts the simultaneous-pairs files on disk and hands them to the mail program. MailEcatsFiles
 * attaches whatever lies in the ecats folder, so WriteEcatsFiles must have succeeded first.
 * SendEcatsFilesStep runs the two in that order, after checking the club's details and the
 * address, and turns each result into a StepOutcome instead of a message box.
 */
#include "transfer/EcatsSend.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ExportFile.h"
#include "shell/OutsideServices.h"

#include <QDir>
#include <QStringList>

// The closing slash is needed, as file names are appended to the result directly.
QString EcatsFolder() {
    return gClubFolder + QStringLiteral("/ecats/");
}

// The whole set is made in memory before the folder is touched, so a missing player leaves the
// files already there as they were.
EcatsWrite WriteEcatsFiles(const EcatsClubDetails& club, QString& message) {
    const std::optional<EcatsFileSet> files = MakeEcatsFileSet(club, message);
    if (!files) {
        return EcatsWrite::NameMissing;
    }
    const QString folder = EcatsFolder();
    if (!QDir().mkpath(folder) || !SaveEcatsFiles(folder, *files, message)) {
        // mkpath gives no reason when it fails, so the folder's name serves as the message.
        if (message.isEmpty()) {
            message = folder;
        }
        return EcatsWrite::NotWritten;
    }
    return EcatsWrite::Written;
}

// The names are spelled out here and do not come from EcatsFileNames, so a renamed file must be
// changed in both places.
bool MailEcatsFiles(const QString& address, QString& failure) {
    QStringList attachments;
    for (const char* name : {"c.txt", "p.txt", "r.txt", "e.txt"}) {
        attachments << EcatsFolder() + QString::fromLatin1(name);
    }
    return StartMailProgram(address,
                            QStringLiteral("Simpairs files for session ") +
                                GetClub(gCurrentClubKey).Ecats_session,
                            QString(), attachments, failure);
}

StepOutcome SendEcatsFilesStep() {
    const ClubRecord club = GetClub(gCurrentClubKey);
    QStringList missing;
    // The references point into club, which outlives the table.
    const struct {
        const QString& value;
        const char* label;
    } compulsory[] = {{club.Ecats_session, "session number"},
                      {club.Club_name, "club name"},
                      {club.Ecats_country, "country"},
                      {club.Phone_no, "telephone"}};
    // Every blank detail is collected before the answer, so the scorer can fill them all in at one
    // go. A value of only spaces counts as blank.
    for (const auto& detail : compulsory) {
        if (detail.value.trimmed().isEmpty()) {
            missing << QString::fromLatin1(detail.label);
        }
    }
    if (!missing.isEmpty()) {
        return StepOutcome::NotSetUp(
            QStringLiteral("The club's simultaneous pairs details lack the ") +
            missing.join(QStringLiteral(", ")) +
            QStringLiteral(". Fill them in with Upload, Ecats Files in the results window."));
    }
    // Looked up before the files are made, so an address not set leaves the folder untouched.
    const QString addressField = QStringLiteral("txtEcatsMailAddress");
    const QString address = RequiredServiceSetting(addressField, true);
    if (address.isEmpty()) {
        return StepOutcome::NotSetUp(ServiceSettingNotSetText(addressField));
    }
    QString message;
    // The values follow the member order of EcatsClubDetails; all are strings, so a swap would
    // compile. Contact name and email may be blank, as they are not among the compulsory details.
    switch (WriteEcatsFiles({club.Club_name.trimmed(), club.Ecats_country, club.Contact_name,
                             club.Phone_no.trimmed(), club.Contact_email,
                             club.Ecats_session.trimmed()},
                            message)) {
        case EcatsWrite::NameMissing:
            return StepOutcome::Failed(message);
        case EcatsWrite::NotWritten:
            return StepOutcome::Failed(
                QStringLiteral("The simultaneous pairs files could not be written: ") + message);
        case EcatsWrite::Written:
            break;
    }
    QString failure;
    if (!MailEcatsFiles(address, failure)) {
        return StepOutcome::Failed(QStringLiteral("The mail program ") + failure +
                                   QStringLiteral(". The files are in ") + EcatsFolder() +
                                   QStringLiteral(": send them to ") + address +
                                   QStringLiteral(" yourself."));
    }
    // Done means that the mail program took the message, not that it was sent, hence the closing
    // words.
    return StepOutcome::Done(QStringLiteral("The four files of session ") +
                                 club.Ecats_session.trimmed() +
                                 QStringLiteral(" are in a message to ") + address +
                                 QStringLiteral(" in your mail program: send it there."),
                             EcatsFolder() + QStringLiteral("r.txt"));
}
