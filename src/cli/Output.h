#pragma once

// Standard output for large listings: bytes gather in one large buffer and
// go out in few writes. Text is written as UTF-8 and nothing is translated,
// so a "\r\n" asked for is what the file receives on every system.

#include <QString>
#include <QStringView>

#include <string>

namespace cli {

// "1 card", "2 cards": a number of things, singular where it is one.
inline QString counted(qint64 number, const char* thing)
{
    return QStringLiteral("%1 %2%3").arg(number).arg(QLatin1String(thing), QLatin1String(number == 1 ? "" : "s"));
}

class Output {
public:
    // Into standard output, or, given `into`, appended to that string.
    explicit Output(std::string* into = nullptr);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void put(char c)
    {
        m_buffer.push_back(c);
        flushIfFull();
    }
    void put(const char* ascii);
    // The UTF-8 form of the text; a lone surrogate becomes U+FFFD.
    void put(QStringView text);

    // Reserves room for `bytes` more bytes and returns where they go; commit()
    // then says how many were written. For writers that encode in place.
    char* reserve(std::size_t bytes);
    void commit(char* end);

    // Writes out what is held. Throws CommandFailure when standard output refuses
    // the bytes (a full disk, a closed pipe).
    void flush();

private:
    void flushIfFull()
    {
        if (m_buffer.size() >= flushAt)
            flush();
    }

    static constexpr std::size_t flushAt = std::size_t(1) << 20;
    std::string m_buffer;
    std::string* m_into = nullptr;
};

}
