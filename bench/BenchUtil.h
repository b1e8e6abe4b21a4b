// Sorbelin benchmarks - timing helpers.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

// Best of `runs` wall-clock timings of fn, in seconds.
inline double BestSeconds(int runs, const std::function<void()>& fn)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}
