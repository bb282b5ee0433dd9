#include "tests/monkey/Memory.h"

#include <unistd.h>
#include <cstddef>
#include <fstream>

// The sanitizer build tells what the program itself holds allocated.
#if defined(__SANITIZE_ADDRESS__)
#define PB_HEAP_IN_USE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PB_HEAP_IN_USE 1
#endif
#endif

#ifdef PB_HEAP_IN_USE
// The sanitizer runtime's allocator interface (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace monkey {
namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Without the allocator's free lists (and the sanitizer's quarantine) that RSS holds too.
double heapInUseMegabytes() {
#ifdef PB_HEAP_IN_USE
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1e6;
#elif defined(__GLIBC__)
    return static_cast<double>(mallinfo2().uordblks) / 1e6;
#else
    return -1;
#endif
}

}  // namespace

MemorySample sampleMemory() {
    return {residentMegabytes(), heapInUseMegabytes()};
}

}  // namespace monkey
