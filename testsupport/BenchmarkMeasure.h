#pragma once
// Time and peak resident memory of a benchmark step.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return 0;
}

struct Measured {
    double ms = 0;
    double peakMb = 0;  // resident memory the step added at its peak
};

// The best time of three runs of a step, and the resident memory it adds at its peak: freed
// memory goes back to the system and the kernel's high-water mark is reset before each run.
inline Measured Measure(const std::function<void()>& step)
{
    Measured best;
    for (int run = 0; run < 3; ++run) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double peakMb = static_cast<double>(StatusKb("VmHWM") - before) / 1024.0;
        if (run == 0 || ms < best.ms)
            best.ms = ms;
        best.peakMb = std::max(best.peakMb, peakMb);
    }
    return best;
}
