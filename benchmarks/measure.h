// Timing and reporting for the benchmarks.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace varo::bench {

template <class Work> double time_ms(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The middle one of several figures, which one disturbed run cannot move.
template <class Figure> double median_of(int runs, Figure&& figure) {
    std::vector<double> figures(runs);
    std::generate(figures.begin(), figures.end(), figure);
    std::sort(figures.begin(), figures.end());
    return figures[runs / 2];
}

template <class Work> double median_ms(int runs, Work&& work) {
    return median_of(runs, [&] { return time_ms(work); });
}

inline void report(const char* name, double figure, const char* unit) {
    std::printf("%s %.3f %s\n", name, figure, unit);
}

} // namespace varo::bench
