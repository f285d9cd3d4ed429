// The one seam through which the code below the windows tells or asks the user. Whoever owns the
// process installs it once at start: the program its message boxes, tests and fuzz targets their
// own answers, any other program without windows that links a library reporting through it its
// own. The table server and the solver link none.
#pragma once

#include "platform/Messages.h"

#include <QString>
#include <functional>
#include <optional>

struct Reporter {
    // A message box: its text, buttons and icon, title, and the help its Help button runs (empty
    // for a box without one); returns the button chosen.
    std::function<MsgResult(const QString& text, MsgStyles style, const QString& title,
                            const std::function<void()>& help)>
        message;
    // An input box: the value given, or nullopt when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& title,
                                         const QString& defaultText, bool masked)>
        input;
};

// The installed reporter; a field left empty is answered, unseen by anyone, with the cautious
// answer (CautiousAnswer, a cancelled input) and a warning on the process's message output.
Reporter& InstalledReporter();
// Installs the reporter and returns the one installed before.
Reporter InstallReporter(Reporter reporter);

// The answer that risks nothing for a box of the style: Cancel, No or Abort where the box offers
// it, else OK.
MsgResult CautiousAnswer(MsgStyles style);
