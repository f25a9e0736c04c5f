/*
 * Gathers bytes in one buffer and hands them to the subclass's drain() once the buffer reaches
 * flushAt bytes or on flush(); text is encoded straight into the buffer's tail through reserve()
 * and commit().
 */
#include "exchange/ByteSink.h"

#include "core/Utf8.h"

ByteSink::ByteSink()
{
    m_buffer.reserve(flushAt + 4096);
}

void ByteSink::put(const char* ascii)
{
    m_buffer.append(ascii);
    drainIfFull();
}

void ByteSink::put(QStringView text)
{
    const auto* units = reinterpret_cast<const ushort*>(text.utf16());
    // Three bytes per UTF-16 unit is the most UTF-8 needs, and a surrogate pair's four bytes fit
    // in its six; commit() trims the rest, so "é" reserves 3 and keeps 2.
    commit(Utf8::encodeUtf8(units, std::size_t(text.size()), reserve(3 * std::size_t(text.size()))));
}

char* ByteSink::reserve(std::size_t bytes)
{
    const std::size_t used = m_buffer.size();
    m_buffer.resize(used + bytes);
    return m_buffer.data() + used;
}

void ByteSink::commit(char* end)
{
    m_buffer.resize(std::size_t(end - m_buffer.data()));
    drainIfFull();
}

Result<void> ByteSink::flush()
{
    if (m_failed && !m_buffer.empty())
        m_failed = drain(m_buffer);
    // The buffer is cleared even when drain() is skipped, so bytes put after a stored failure are
    // dropped.
    m_buffer.clear();
    return m_failed;
}
