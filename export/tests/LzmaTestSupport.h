#pragma once
// Helpers of the tests of "current.tlz" and its compression on a thread of its own.
#include <lzma.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>

// The threads the test program runs now.
inline std::size_t ThreadCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// An allocator without memory: the encoder cannot start.
inline void* NoMemory(void*, std::size_t, std::size_t)
{
    return nullptr;
}
inline void FreeMemory(void*, void* address)
{
    std::free(address);
}
inline const lzma_allocator kNoMemory = {NoMemory, FreeMemory, nullptr};
