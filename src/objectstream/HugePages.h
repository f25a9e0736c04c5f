#pragma once

#include <cstddef>

namespace objectstream::detail {

// Asks the system to back a large buffer of ours with huge pages where it
// offers them on request (Linux transparent huge pages in "madvise" mode).
// Filling a fresh buffer of a hundred megabytes otherwise costs one page
// fault per 4 KiB, which on some machines costs more than the work done in
// it. A hint only: small buffers and other systems are left as they are.
void adviseHugePages(void* data, std::size_t bytes);

// While alive, lets the heap grow in large steps and asks for huge pages
// for each new stretch of it, for reading a deck of many small texts, each
// a heap allocation of its own. Restores the heap's growth step when done.
// Only where glibc's malloc runs on Linux; elsewhere it does nothing.
class HugePageHeap {
public:
    explicit HugePageHeap(std::size_t expectedBytes);
    ~HugePageHeap();
    HugePageHeap(const HugePageHeap&) = delete;
    HugePageHeap& operator=(const HugePageHeap&) = delete;

    // Call now and then while allocating: advises what the heap gained.
    void poll();

private:
    bool m_active = false;
    char* m_break = nullptr;
};

}
