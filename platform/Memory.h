// Sorbelin - hints to the system about large blocks of memory.
#pragma once

#include <cstddef>

// Asks the system to back the block at p (n bytes, not yet written) with
// large pages where it can: filling a block of tens of megabytes then takes
// a few hundred page faults instead of tens of thousands. A hint only;
// small blocks, and systems without large pages, are left as they are.
void AdviseLargePages(void* p, size_t n);

// Sets up the heap for a program that loads and saves texts of tens of
// megabytes, once at start-up: memory freed by one load or save is kept
// (up to 512 MiB) for the next, instead of being handed back to the system
// and faulted in again page by page, and such blocks come from the heap.
void ConfigureMemory();
