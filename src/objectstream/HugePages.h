#pragma once

#include <cstddef>

namespace objectstream::detail {

// Asks the system to back a large buffer of ours with huge pages where it
// offers them on request (Linux transparent huge pages in "madvise" mode).
// Filling a fresh buffer of a hundred megabytes otherwise costs one page
// fault per 4 KiB, which on some machines costs more than the work done in
// it. A hint only: small buffers and other systems are left as they are.
void adviseHugePages(void* data, std::size_t bytes);

}
