// The lines of a names, handicap or member list file: the one reader every such file goes
// through, which refuses a file, a line or a field too large for the program before keeping it.
#include "FuzzSupport.h"

#include "core/NumberLimits.h"
#include "core/TextFileLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    const TextFileLines read = ReadTextFileLines(WriteFuzzInput(data, size, "names.txt"));
    FuzzCheck(read.opened, "a file just written opens");
    if (!read.isRead()) {
        FuzzCheck(read.lines.isEmpty(), "a refused file gives no lines");
        return 0;
    }
    for (const QString& line : read.lines) {
        FuzzCheck(line.size() <= kMostLineChars, "no line kept is longer than the limit");
        FuzzCheck(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                  "a line holds no line end");
    }
    return 0;
}
