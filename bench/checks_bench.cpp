// Sorbelin benchmark: validation and the total travel time on long routes.
//
// Prints the time of each on 10^5 and 10^6 waypoints and its growth from
// one to the other (linear growth gives about 10; the target is <= 12).
#include "BenchUtil.h"
#include "checks/TotalTime.h"
#include "checks/Validation.h"

#include <cstdio>

namespace
{
std::vector<Waypoint> MakeRoute(int n)
{
    std::vector<Waypoint> route;
    route.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        route.push_back({FormatDecimal(i % 9 + 1), FormatDecimal(i), "2.00"});
    return route;
}

void Report(const char* what, double small, double large)
{
    const double growth = large / small;
    std::printf("  %-18s 10^5: %8.3f ms  10^6: %8.3f ms  growth %.2f (target <= 12) %s\n", what, small * 1e3,
                large * 1e3, growth, growth <= 12 ? "ok" : "OVER");
}
} // namespace

int main()
{
    const auto small = MakeRoute(100000);
    const auto large = MakeRoute(1000000);
    volatile size_t sink = 0;
    auto validate = [&](const std::vector<Waypoint>& r) {
        return BestSeconds(5, [&] { sink = sink + FindScheduleProblems(static_cast<int>(r.size()), 1, r, true).size(); }, EvictCaches);
    };
    auto total = [&](const std::vector<Waypoint>& r) {
        return BestSeconds(5, [&] { sink = sink + static_cast<size_t>(ComputeTotalTime(r)); }, EvictCaches);
    };
    std::printf("Checks on long routes\n");
    Report("Validate", validate(small), validate(large));
    Report("Total travel time", total(small), total(large));
    return 0;
}
