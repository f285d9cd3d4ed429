/*
 * Makes the current event's result file for the club's national body and leads on to whatever
 * sends it. Two routes share WriteNationalFile: MakeNationalFile talks to the user in message
 * boxes and offers the next step, while MakeNationalFileStep and SendNationalFileStep answer with
 * a StepOutcome. The body's short name from GetClubUnion picks the branch throughout. The club and
 * event come from globals such as gCurrentClubKey, which must be set before these functions are
 * called, and optional services are reached through NationalFilesHooks.
 */
#include "nationalfiles/NationalFileCommand.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/EventStore.h"
#include "core/ExportFile.h"
#include "core/NationalFileCaption.h"
#include "core/TextHelpers.h"
#include "core/YesNo.h"
#include "nationalfiles/NationalFileGenerators.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "nationalfiles/PlayerWarnings.h"
#include "nationalfiles/ResultFileNames.h"
#include "nationalfiles/UnregisteredPlayers.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "results/ResultsContext.h"
#include "shell/OutsideServices.h"

#include <QDate>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kResultFileNotMade = QStringLiteral("The result file was not made");

// Read from the settings on each call and empty when not set, which SendNationalFileStep tests
// before it makes a file.
QString sbuMailAddress() {
    return AppSettings::value(QStringLiteral("NationalFiles"), QStringLiteral("SbuMailAddress"))
        .toString();
}

// For EBU both lists may hold names and are shown one after the other. WBU, NZB and ABF show only
// the players without a number, and other bodies show nothing.
void showPlayerLists(const QString& body, PlayerLists& lists) {
    if (body == QLatin1String("EBU")) {
        if (!lists.withoutNumber.isEmpty()) {
            ShowPlayersToResolveOnUpload(lists.withoutNumber);
        }
        if (!lists.guests.isEmpty()) {
            ShowGuestPlayers(lists.guests);
        }
    } else if (body == QLatin1String("WBU") && !lists.withoutNumber.isEmpty()) {
        ShowPlayersWithoutWBUNumber(lists.withoutNumber);
    } else if (body == QLatin1String("NZB") && !lists.withoutNumber.isEmpty()) {
        ShowPlayersWithoutNumber(lists.withoutNumber, QString());
    } else if (body == QLatin1String("ABF") && !lists.withoutNumber.isEmpty()) {
        const bool bluePoints = GetMpScale(gCurrentEventKey, 0) == 2;
        ShowPlayersWithoutNumber(lists.withoutNumber,
                                 bluePoints ? QStringLiteral("ABF") : QString());
    }
}

// The body's upload page, through the member-data service when it is there.
void offerUploadPage(QWidget* owner, const QString& saved, const QString& question) {
    const NationalFilesHooks& hooks = GetNationalFilesHooks();
    if (hooks.openUnionUploadPage) {
        hooks.openUnionUploadPage(owner, saved, question);
        return;
    }
    MsgBox(saved +
           QStringLiteral(
               "The upload page cannot be opened from this version of the program; upload the "
               "file on the national body's web site."));
}

void offerNzbUpload(QWidget* owner, const QString& folder, const QString& fileName) {
    const QString saved = QStringLiteral("The NZB result file ") + fileName +
                          QStringLiteral(" has been saved in the folder ") + folder +
                          QStringLiteral(".") + kCrLf + kCrLf;
    const NationalFilesHooks& hooks = GetNationalFilesHooks();
    if (!hooks.uploadNZBResultFile) {
        MsgBox(saved +
               QStringLiteral(
                   "This version of the program cannot upload it; send it to the NZB yourself."));
        return;
    }
    // No is the default button, so pressing Enter by habit uploads nothing.
    if (MsgBox(saved + QStringLiteral("Do you wish to upload results now?") + kCrLf + kCrLf,
               MsgStyle::YesNo | MsgStyle::DefaultButton2) == MsgResult::Yes) {
        hooks.uploadNZBResultFile(owner, folder, fileName);
    }
}

// Hands the file to the mail program addressed to the Scottish body; false with the failure.
bool startSbuMail(const QString& folder, const QString& fileName, QString& failure) {
    // The date is read from the first ten characters as yyyy-MM-dd, so a time after it is ignored:
    // 2024-03-05 00:00:00 gives 5 March 2024.
    const QString subject = QStringLiteral("XML file for ") + GetClub(gCurrentClubKey).Club_name +
                            QStringLiteral(", ") + EscapeXmlText(gEventDescription) +
                            QStringLiteral(", ") +
                            FormatDateDMY(QDate::fromString(gEventDate.left(10), Qt::ISODate));
    // The folder and the file name are joined with nothing between them, here and in the other
    // paths below, so a file writer must give a folder that ends in a slash, as the ABF one does.
    return StartMailProgram(sbuMailAddress(), subject, QString(), folder + fileName, failure);
}

void mailToSbu(const QString& folder, const QString& fileName) {
    const QString address = sbuMailAddress();
    QString failure;
    if (startSbuMail(folder, fileName, failure)) {
        return;
    }
    MsgBox(MailNotSentText(QStringLiteral("The result file"), failure,
                           QStringLiteral("It is saved as ") + folder + fileName +
                               QStringLiteral(": attach it to a message to ") + address +
                               QStringLiteral(" in your mail program.")),
           MsgStyle::Exclamation);
}

// MakeNationalFile calls this only for a club with a national number. EBU and WBU share a branch:
// the question is worded for the EBU and goes through ReplaceUnionName with the club's key.
void offerNextStep(QWidget* owner, const QString& body, const QString& folder,
                   const QString& fileName) {
    const QString where = QStringLiteral(" has been saved in the folder ") + folder +
                          QStringLiteral(".") + kCrLf + kCrLf;
    if (body == QLatin1String("NZB")) {
        offerNzbUpload(owner, folder, fileName);
    } else if (body == QLatin1String("EBU") || body == QLatin1String("WBU")) {
        offerUploadPage(
            owner, QStringLiteral("The P2P file ") + fileName + where,
            ReplaceUnionName(gCurrentClubKey,
                             QStringLiteral("Open the EBU Members Area Upload Page Now?")) +
                kCrLf + kCrLf +
                QStringLiteral(
                    "On this page you can use the CTRL and V on the keyboard to Paste the Club "
                    "Number into the 'user' box"));
    } else if (body == QLatin1String("ABF")) {
        offerUploadPage(owner, QStringLiteral("The ABF masterpoint award file ") + fileName + where,
                        QStringLiteral("Open the ABF Upload Page Now?"));
    } else if (body == QLatin1String("SBU")) {
        if (MsgBox(QStringLiteral("P2P file ") + fileName +
                       QStringLiteral(" has been created in ") + folder + QStringLiteral(".") +
                       kCrLf + kCrLf + QStringLiteral("Do you wish to email it to SBU (") +
                       sbuMailAddress() + QStringLiteral(")?"),
                   MsgStyle::YesNo | MsgStyle::Question) == MsgResult::Yes) {
            mailToSbu(folder, fileName);
        }
    } else {
        MsgBox(QStringLiteral("XML file ") + fileName + QStringLiteral(" has been created in ") +
               folder);
    }
}

}  // namespace

StepOutcome WriteNationalFile(bool usebio12, PlayerLists& lists, QString& folder,
                              QString& fileName) {
    const QString body = GetClubUnion(gCurrentClubKey);
    // A writer that refused or failed has said why; a missing player leaves no file either.
    const bool written = GenerateNationalFile(body, usebio12, lists, folder, fileName);
    // Tested before written, because a writer can also return false for a missing player, as
    // P2PGenerateABFFile does. The other way round, the user would get the general failure and not
    // the names to register.
    if (!lists.missing.isEmpty()) {
        return StepOutcome::Failed(
            UnregisteredPlayersText(kResultFileNotMade, UnregisteredPlayersOfCurrentEvent(),
                                    PlayersLayout::OneLine, QStringLiteral("press Retry.")));
    }
    if (!written) {
        return StepOutcome::Failed(QStringLiteral("The result file was not made."));
    }
    QString words = QStringLiteral("The result file ") + fileName +
                    QStringLiteral(" has been saved in the folder ") + folder + QStringLiteral(".");
    // simplified() turns the line breaks into single spaces, so Ann Lee and Bob Ray on two lines
    // become Ann Lee Bob Ray within the sentence. A club without a national number gets no such
    // addition.
    if (HasClubUnionId(gCurrentClubKey) && !lists.withoutNumber.isEmpty()) {
        words += QStringLiteral(" Without a national number: ") + lists.withoutNumber.simplified();
    }
    return StepOutcome::Done(words, folder + fileName);
}

// The lists, the folder and the file name end with this call; the outcome carries the words and
// the path.
StepOutcome MakeNationalFileStep() {
    PlayerLists lists;
    QString folder;
    QString fileName;
    return WriteNationalFile(IsYes(GetClubValue(gCurrentClubKey, QStringLiteral("Usebio_12"))),
                             lists, folder, fileName);
}

// Whatever can rule out sending is checked before the file is made: first the club's number, then
// the body, then the service or address. Skipped means that the step does not apply to this club;
// Failed and NotSetUp mean that it applies but cannot be done.
StepOutcome SendNationalFileStep() {
    const QString body = GetClubUnion(gCurrentClubKey);
    if (!HasClubUnionId(gCurrentClubKey)) {
        return StepOutcome::Skipped(QStringLiteral(
            "The club has no national number: its result file goes to no national body. The "
            "number is set in Club Number in Club Admin (Club Lookup finds it)."));
    }
    if (body != QLatin1String("NZB") && body != QLatin1String("SBU")) {
        return StepOutcome::Skipped(
            QStringLiteral("The ") + body +
            QStringLiteral(" takes the result file only on its own upload page, where you upload "
                           "it: Make, ") +
            NationalFileCaption(body, true) +
            QStringLiteral(" in the results window offers to open the page."));
    }
    const NationalFilesHooks& hooks = GetNationalFilesHooks();
    // Tests sendNZBResultFile, which returns an outcome, and not uploadNZBResultFile, which
    // offerNzbUpload calls with an owner window. The two hooks are separate, and one being set
    // says nothing of the other.
    if (body == QLatin1String("NZB") && !hooks.sendNZBResultFile) {
        return StepOutcome::Failed(QStringLiteral("This version cannot take this step."));
    }
    if (body == QLatin1String("SBU") && sbuMailAddress().isEmpty()) {
        return StepOutcome::NotSetUp(
            ServiceSettingNotSetText(QStringLiteral("txtSbuMailAddress")));
    }
    // The file as the national file step makes it, made again so that it is the one sent.
    PlayerLists lists;
    QString folder;
    QString fileName;
    const StepOutcome made =
        WriteNationalFile(IsYes(GetClubValue(gCurrentClubKey, QStringLiteral("Usebio_12"))),
                          lists, folder, fileName);
    // The outcome of the making is passed on unchanged, so its own reason reaches the user.
    if (!made.IsDone()) {
        return made;
    }
    if (body == QLatin1String("NZB")) {
        return hooks.sendNZBResultFile(folder, fileName);
    }
    QString failure;
    if (!startSbuMail(folder, fileName, failure)) {
        // The failure text is set in mid-sentence after the words The mail program, so it must
        // read on from there and end without a full stop.
        return StepOutcome::Failed(QStringLiteral("The mail program ") + failure +
                                   QStringLiteral(". Send ") + folder + fileName +
                                   QStringLiteral(" to ") + sbuMailAddress() +
                                   QStringLiteral(" yourself."));
    }
    // Done here means that the message was handed to the mail program, not that it was sent, and
    // the words say so.
    return StepOutcome::Done(QStringLiteral("The result file ") + fileName +
                                 QStringLiteral(" is in a message to the SBU (") +
                                 sbuMailAddress() +
                                 QStringLiteral(") in your mail program: send it there."),
                             folder + fileName);
}

void MakeNationalFile(QWidget* owner, bool usebio12) {
    const QString body = GetClubUnion(gCurrentClubKey);
    PlayerLists lists;
    QString folder;
    QString fileName;
    const StepOutcome made = WriteNationalFile(usebio12, lists, folder, fileName);
    // Two cases go on from here: a file that was made, and missing players, who are reported
    // below. Any other failure ends without a second message.
    if (!made.IsDone() && lists.missing.isEmpty()) {
        return;
    }
    const bool numbered = HasClubUnionId(gCurrentClubKey);
    if (numbered) {
        showPlayerLists(body, lists);
    }
    if (!lists.missing.isEmpty()) {
        // The same report as in WriteNationalFile, but laid out in lines and ending with the
        // advice to make the file again, where the step's text speaks of Retry.
        MsgBox(
            UnregisteredPlayersText(kResultFileNotMade, UnregisteredPlayersOfCurrentEvent(),
                                    PlayersLayout::Lines, QStringLiteral("make the file again.")),
            MsgStyle::Exclamation);
        return;
    }
    // A club without a national number is offered no upload or mail and is told only where the
    // file lies.
    if (numbered) {
        offerNextStep(owner, body, folder, fileName);
    } else {
        MsgBox(QStringLiteral("XML file ") + fileName + QStringLiteral(" has been created in ") +
               folder);
    }
}
