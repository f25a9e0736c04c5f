/*
 * Ignores SIGXFSZ on Unix builds and does nothing on other systems.
 */
#include "core/FileSizeSignal.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <csignal>
#endif

namespace FileSizeSignal {

void failWritesInstead()
{
#if defined(Q_OS_UNIX)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}
