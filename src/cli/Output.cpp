#include "cli/Output.h"

#include "cli/CommandFailure.h"
#include "core/Utf8.h"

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
    m_buffer.reserve(flushAt + 4096);
}

Output::~Output()
{
    if (m_into) {
        m_into->append(m_buffer);
        return;
    }
    // A failure was reported by flush(); what is left goes out unchecked.
    if (!m_buffer.empty())
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout);
    std::fflush(stdout);
}

void Output::put(const char* ascii)
{
    m_buffer.append(ascii);
    flushIfFull();
}

void Output::put(QStringView text)
{
    const auto* units = reinterpret_cast<const ushort*>(text.utf16());
    commit(Utf8::encodeUtf8(units, std::size_t(text.size()), reserve(3 * std::size_t(text.size()))));
}

char* Output::reserve(std::size_t bytes)
{
    const std::size_t used = m_buffer.size();
    m_buffer.resize(used + bytes);
    return m_buffer.data() + used;
}

void Output::commit(char* end)
{
    m_buffer.resize(std::size_t(end - m_buffer.data()));
    flushIfFull();
}

void Output::flush()
{
    if (m_into) {
        m_into->append(m_buffer);
        m_buffer.clear();
        return;
    }
    const bool written
        = std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout) == m_buffer.size() && std::fflush(stdout) == 0;
    m_buffer.clear();
    if (!written)
        throw CommandFailure{QStringLiteral("standard output"), QString::fromLocal8Bit(std::strerror(errno))};
}

}
