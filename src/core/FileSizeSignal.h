#pragma once

// Where the system limits the size of a file a process may write (ulimit -f),
// a write past the limit sends a signal that ends the process without a
// word, unsaved scores and half-written files and all. Both programs call
// this first: the write then fails as on a full disk, with the system's
// reason ("File too large"), and the failure is reported like any other.
namespace FileSizeSignal {

void failWritesInstead();

}
