#include "cli/Output.h"

#include "cli/CommandFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace cli {

Output::Output(std::string* into)
    : m_into(into)
{
#ifdef _WIN32
    // The C runtime would turn every "\n" into "\r\n" on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

Output::~Output()
{
    // A failure was reported by flush(); what is left goes out unchecked.
    (void)ByteSink::flush();
    if (!m_into)
        std::fflush(stdout);
}

Result<void> Output::drain(const std::string& bytes)
{
    if (m_into) {
        m_into->append(bytes);
        return {};
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0)
        return {};
    return Failure{QString::fromLocal8Bit(std::strerror(errno))};
}

void Output::flush()
{
    const Result<void> written = ByteSink::flush();
    if (!written)
        throw CommandFailure{QStringLiteral("standard output"), written.reason()};
}

}
