// A handicap file of any of the three kinds, as the look-up and the import read it: its data
// lines and the number fields of each.
#include "FuzzSupport.h"

#include "core/CsvFields.h"
#include "core/HandicapFileReader.h"
#include "core/NumberLimits.h"

#include <cmath>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzSession();
    const QString path = WriteFuzzInput(data, size, "handicaps.csv");
    // An implication written as an or: it fails only for a file accepted with false and refused
    // with true.
    FuzzCheck(IsHandicapFile(path, true) || !IsHandicapFile(path, false),
              "the own format is one of the formats allowed with foreign ones");
    bool isHanFile = false;
    bool isClubSiteCsv = false;
    std::vector<qsizetype> lineNumbers;
    const std::optional<QStringList> lines =
        ReadHandicapFile(path, isHanFile, isClubSiteCsv, nullptr, &lineNumbers);
    // A refused file ends this input here, as the checks below are about lines that were given.
    if (!lines) {
        return 0;
    }
    FuzzCheck(!(isHanFile && isClubSiteCsv), "a file is of one kind");
    FuzzCheck(size_t(lines->size()) == lineNumbers.size(), "each data line has its line number");
    for (const QString& line : *lines) {
        FuzzCheck(!line.trimmed().isEmpty(), "no blank line is given as data");
        FuzzCheck(line.size() <= kMostLineChars, "no line kept is longer than the limit");
        const std::optional<QStringList> fields = SplitCsvLine(line);
        // A line that cannot be split is let pass; only its length and its not being blank are
        // checked.
        if (!fields) {
            continue;
        }
        for (const QString& field : *fields) {
            const std::optional<double> number = HandicapNumber(field);
            // Being finite is not enough: 1e300 is a finite double but lies beyond the largest
            // float, about 3.4e38, and would not fit the column.
            FuzzCheck(!number || (std::isfinite(*number) &&
                                  std::abs(*number) <= std::numeric_limits<float>::max()),
                      "a handicap read fits a single-precision column");
        }
    }
    return 0;
}
