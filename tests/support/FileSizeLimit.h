#pragma once

// A disk that fills up part way, brought about without root or a small file
// system: while a FileSizeLimit lives, no file of this process may grow past
// a number of bytes, and a write past it fails part way as on a full disk
// (with "File too large" as the reason), provided the process turned the
// signal that would end it into that failure, as both programs do first
// (FileSizeSignal): the limit calls the same function. Only where the system has
// such a limit; elsewhere available() is false.

#include "core/FileSizeSignal.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        FileSizeSignal::failWritesInstead();
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = rlim_t(bytes);
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    static bool available() { return true; }
    bool active() const { return m_active; }

private:
    rlimit m_before{};
    bool m_active = false;
};
#else
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) { }
    static bool available() { return false; }
    bool active() const { return false; }
};
#endif
