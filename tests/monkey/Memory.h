#pragma once
// What the monkey's process holds, read once a minute and at every relaunch.

namespace monkey {

struct MemorySample {
    double residentMegabytes = 0;   // RSS, allocator caches and the sanitizer's quarantine included
    double heapInUseMegabytes = 0;  // what the program itself holds allocated; negative if unknown
};

MemorySample sampleMemory();

}  // namespace monkey
