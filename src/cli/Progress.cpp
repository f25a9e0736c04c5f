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

Progress::Progress(const QString& label)
    : m_label(label)
    , m_onTerminal(isatty(fileno(stderr)) != 0)
{
}

Progress::~Progress()
{
    if (m_onTerminal && m_shown >= 0) {
        // Blanks rather than an escape sequence: not every console reads those.
        std::fprintf(stderr, "\r%*s\r", m_label.size() + 5, "");
        std::fflush(stderr);
    }
}

void Progress::show(qint64 done, qint64 total)
{
    if (!m_onTerminal || total <= 0)
        return;
    const int percent = int(100 * done / total);
    if (percent == m_shown)
        return;
    m_shown = percent;
    std::fprintf(stderr, "\r%s %3d%%", m_label.toLocal8Bit().constData(), percent);
    std::fflush(stderr);
}

}
