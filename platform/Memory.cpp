// Sorbelin - hints to the system about large blocks of memory.
#include "Memory.h"

#include <cstdint>

#ifdef __linux__
#include <malloc.h>
#include <sys/mman.h>
#endif

void AdviseLargePages(void* p, size_t n)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // 2 MiB, the large-page size that the alignment below assumes.
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    // Blocks under two large pages (4 MiB) are skipped; only a larger block is sure to hold a
    // whole aligned large page.
    if (!p || n < 2 * kLargePage)
        return;
    // The start is rounded up and the end rounded down to 2 MiB boundaries. For example, p at 1
    // MiB with n of 5 MiB gives first 2 MiB and last 6 MiB, so 4 MiB is advised.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(p) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(p) + n) & ~(kLargePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)p;
    (void)n;
#endif
}

void ConfigureMemory()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // Blocks below 256 MiB come from the heap instead of separate mappings, so freeing them keeps
    // the memory for reuse. Free space at the top is trimmed only past 512 MiB, and each growth
    // asks for 16 MiB extra. Address-sanitizer builds skip this.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}
