// What every fuzz target shares: a private data path for the log, a place to write the input as
// the file the program reads, and a check that stops the run on a broken promise of the reader.
#pragma once

#include "platform/Reporter.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// Made once per process: a core application object (no windows), the fuzz reporter installed and
// a temporary data path, so that nothing of the user's is read or written.
void StartFuzzSession();

// What a reader tells or asks under fuzzing: nothing is shown or recorded; every message box is
// answered with its cautious answer (Cancel, No or Abort where offered, else OK) and every input
// box is cancelled, so that an input steers the reader and never a made-up user.
Reporter FuzzReporter();

// The input written whole to a file of that name in the session's folder; its path.
QString WriteFuzzInput(const uint8_t* data, size_t size, const QString& fileName);

QByteArray FuzzBytes(const uint8_t* data, size_t size);

// A promise of the reader that the input broke: said on the error stream and the run stopped, so
// that the fuzzer keeps the input as a crash.
void FuzzCheck(bool holds, const char* promise);
