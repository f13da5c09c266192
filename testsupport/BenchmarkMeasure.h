#pragma once
// Time and peak resident memory of a benchmark step.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <malloc.h>
#include <string>
#include <vector>

// scripts/run-benchmarks.sh runs the benchmarks at full size (ORVANTA_FULL_BENCHMARKS=1) and takes
// the best of three runs of each step. The test build runs the first sizes only, which still show
// how the work grows, and each step once.
inline bool FullBenchmarks()
{
    const char* full = std::getenv("ORVANTA_FULL_BENCHMARKS");
    return full && *full == '1';
}

template <class Size>
std::vector<Size> BenchmarkSizes(std::initializer_list<Size> sizes, std::size_t inTestBuild)
{
    std::vector<Size> chosen(sizes);
    if (!FullBenchmarks() && chosen.size() > inTestBuild)
        chosen.resize(inTestBuild);
    return chosen;
}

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
    const int runs = FullBenchmarks() ? 3 : 1;
    for (int run = 0; run < runs; ++run) {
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
