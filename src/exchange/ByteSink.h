#pragma once

// Where a writer of a format puts its bytes: they gather in one large buffer
// and go out in few writes, to standard output, a file or a string, as the
// owner's drain() takes them. Text is written as UTF-8 and nothing is
// translated, so a "\r\n" asked for is what the file receives on every system.

#include "core/Result.h"

#include <QString>
#include <QStringView>

#include <string>

class ByteSink {
public:
    ByteSink();
    virtual ~ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    void put(char c)
    {
        m_buffer.push_back(c);
        drainIfFull();
    }
    void put(const char* ascii);
    // The UTF-8 form of the text; a lone surrogate becomes U+FFFD.
    void put(QStringView text);

    // Reserves room for `bytes` more bytes and returns where they go; commit()
    // then says how many were written. For writers that encode in place.
    char* reserve(std::size_t bytes);
    void commit(char* end);

    // Hands what is held to drain(). The first failure is kept: later bytes
    // are dropped, and flush() reports it again.
    Result<void> flush();

protected:
    // Takes the bytes away; a failure gives the system's reason.
    virtual Result<void> drain(const std::string& bytes) = 0;

private:
    void drainIfFull()
    {
        if (m_buffer.size() >= flushAt)
            (void)flush();
    }

    static constexpr std::size_t flushAt = std::size_t(1) << 20;
    std::string m_buffer;
    Result<void> m_failed;
};

// The bytes kept in a string, for tests and for callers that want them whole.
class StringSink : public ByteSink {
public:
    const std::string& bytes()
    {
        (void)flush();
        return m_bytes;
    }

protected:
    Result<void> drain(const std::string& bytes) override
    {
        m_bytes += bytes;
        return {};
    }

private:
    std::string m_bytes;
};
