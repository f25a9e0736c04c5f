#include "objectstream/HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#define QUILLORY_GLIBC_HEAP 1
#endif

namespace objectstream::detail {

void adviseHugePages(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    if (bytes < 2 * hugePage)
        return;
    // Only whole huge pages inside the buffer: the advice must not reach
    // memory that belongs to someone else.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

#if defined(QUILLORY_GLIBC_HEAP)
namespace {
constexpr std::size_t heapStep = 32 * 1024 * 1024;
constexpr std::size_t glibcDefaultTopPad = 128 * 1024;
}

HugePageHeap::HugePageHeap(std::size_t expectedBytes)
{
    if (expectedBytes < heapStep)
        return;
    m_break = static_cast<char*>(sbrk(0));
    if (m_break == reinterpret_cast<char*>(-1))
        return;
    // The heap then grows by 32 MiB at a time, so that each new stretch holds
    // whole huge pages that nothing has touched yet.
    m_active = mallopt(M_TOP_PAD, int(heapStep)) == 1;
}

HugePageHeap::~HugePageHeap()
{
    if (!m_active)
        return;
    poll();
    mallopt(M_TOP_PAD, int(glibcDefaultTopPad));
}

void HugePageHeap::poll()
{
    if (!m_active)
        return;
    char* now = static_cast<char*>(sbrk(0));
    if (now > m_break) {
        adviseHugePages(m_break, std::size_t(now - m_break));
        m_break = now;
    }
}
#else
HugePageHeap::HugePageHeap(std::size_t) {}
HugePageHeap::~HugePageHeap() = default;
void HugePageHeap::poll() {}
#endif

}
