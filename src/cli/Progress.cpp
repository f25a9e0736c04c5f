/*
 * Draws the progress line on standard error and blanks it again.
 */
#include "cli/Progress.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace cli {

Progress::Progress()
    : m_onTerminal(isatty(fileno(stderr)) != 0)
{
}

Progress::~Progress()
{
    if (m_width > 0) {
        // Blanks rather than an escape sequence: not every console reads those.
        std::fprintf(stderr, "\r%*s\r", m_width, "");
        std::fflush(stderr);
    }
}

void Progress::show(int table, qint64 done, qint64 total)
{
    // A table with no rows counts as done; 50 of 200 rows gives 25.
    const int percent = total > 0 ? int(100 * done / total) : 100;
    if (table == m_table && percent == m_percent)
        return;
    m_table = table;
    m_percent = percent;
    // The width leaves out the leading carriage return, and the destructor overwrites that many
    // characters with blanks.
    m_width = std::fprintf(stderr, "\rreading table %d: %3d%%", table + 1, percent) - 1;
    std::fflush(stderr);
}

}
