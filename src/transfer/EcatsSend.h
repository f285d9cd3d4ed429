// The simultaneous-pairs files written from the club's details and sent to the organiser by the
// mail program: what the club details window and the step of finishing a session both take.
#pragma once

#include "core/StepOutcome.h"
#include "transfer/EcatsFiles.h"

#include <QString>

// The club's ecats folder, ending with a separator.
QString EcatsFolder();

enum class EcatsWrite { Written, NameMissing, NotWritten };
// Writes the four files into the ecats folder; message is the missing player's message or why
// the files could not be written.
EcatsWrite WriteEcatsFiles(const EcatsClubDetails& club, QString& message);

// The four files handed to the mail program addressed to the organiser, the subject naming the
// club's session; false with the failure in words that follow "The mail program ".
bool MailEcatsFiles(const QString& address, QString& failure);

// The step of finishing a session, asked for by the scorer: the files from the club's stored
// details, mailed to the organiser's address; nothing asked, a missing detail or address named.
StepOutcome SendEcatsFilesStep();
