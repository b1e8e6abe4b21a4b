// Sorbelin benchmarks - timing helpers.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Best of `runs` wall-clock timings of fn, in seconds. `before` runs
// untimed ahead of each timing.
inline double BestSeconds(int runs, const std::function<void()>& fn, const std::function<void()>& before = {})
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
    {
        if (before)
            before();
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    return best;
}

// Best timings of a and b, in seconds, taken in turns (a, b, a, b, ...), so
// that a change in the machine's speed during the run (other work, memory
// management) weighs on both alike.
struct PairSeconds
{
    double a;
    double b;
};

inline PairSeconds BestSecondsInTurns(int runs, const std::function<void()>& a, const std::function<void()>& b,
                                      const std::function<void()>& before = {})
{
    PairSeconds best{1e300, 1e300};
    for (int i = 0; i < runs; ++i)
    {
        best.a = std::min(best.a, BestSeconds(1, a, before));
        best.b = std::min(best.b, BestSeconds(1, b, before));
    }
    return best;
}

// Pushes the data of earlier work out of the processor's caches, so that
// small and large inputs are both measured from memory.
inline void EvictCaches()
{
    static std::vector<char> buffer(256u << 20);
    for (size_t i = 0; i < buffer.size(); i += 64)
        buffer[i] = static_cast<char>(buffer[i] + 1);
}
