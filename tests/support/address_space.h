#pragma once
// A ceiling on the address space of the calling process, `headroom` bytes
// above what it maps now. Run in a death-test child, it turns an allocation
// sized from a hostile header into std::bad_alloc, which ends the child,
// where the code under test must allocate nothing of the kind.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

inline void LimitAddressSpace(size_t headroom) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit ceiling{limit, limit};
    setrlimit(RLIMIT_AS, &ceiling);
}
