/*
 * Finds the separator by running CsvReader over the sample once for each candidate and accepting
 * the first whose leading lines all split into the same count of fields, at least two.
 */
#include "exchange/CsvDelimiter.h"

#include "exchange/CsvTable.h"

#include <vector>

namespace Formats {

namespace {

// Enough lines to tell, few enough to be quick on any file.
constexpr int sampledLines = 20;

bool splitsEvenly(QStringView sample, bool wholeFile, QChar candidate)
{
    std::vector<int> counts;
    CsvReader reader(
        [&counts](TableLine& line) {
            // A line that is one blank field is not counted, so blank lines cannot spoil an even
            // split.
            if (line.fields.size() > 1 || !line.fields.front().trimmed().isEmpty())
                counts.push_back(line.fields.size());
        },
        1 << 12, candidate);
    try {
        reader.feed(sample);
        // Without finish() an unended last line is never handed over, which leaves out a line cut
        // short by the sample.
        if (wholeFile)
            reader.finish();
    } catch (const TableError&) {
        // An unclosed quote, text after a quote, or more than 4096 fields rules this candidate
        // out.
        return false;
    }
    if (counts.empty() || counts.front() < 2)
        return false;
    const int lines = std::min<int>(int(counts.size()), sampledLines);
    for (int i = 1; i < lines; ++i) {
        if (counts[std::size_t(i)] != counts.front())
            return false;
    }
    return true;
}

}

QChar detectedDelimiter(QStringView sample, bool wholeFile)
{
    for (const char candidate : {'\t', ';', ','}) {
        if (splitsEvenly(sample, wholeFile, QLatin1Char(candidate)))
            return QLatin1Char(candidate);
    }
    return QLatin1Char(',');
}

}
