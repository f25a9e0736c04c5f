#pragma once

// Standard output for large listings, through the buffer every writer of a
// format fills.

#include "exchange/ByteSink.h"

#include <QString>

#include <string>

namespace cli {

// "1 card", "2 cards": a number of things, singular where it is one.
inline QString counted(qint64 number, const char* thing)
{
    return QStringLiteral("%1 %2%3").arg(number).arg(QLatin1String(thing), QLatin1String(number == 1 ? "" : "s"));
}

class Output : public ByteSink {
public:
    // Into standard output, or, given `into`, appended to that string.
    explicit Output(std::string* into = nullptr);
    ~Output() override;

    // Writes out what is held. Throws CommandFailure when standard output
    // refuses the bytes (a full disk, a closed pipe).
    void flush();

protected:
    Result<void> drain(const std::string& bytes) override;

private:
    std::string* m_into = nullptr;
};

}
