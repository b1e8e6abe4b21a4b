// Sorbelin benchmark: building the file text of large schedules.
//
// Prints, for 10^5 and 10^6 waypoints, the throughput of BuildScheduleText,
// the ratio of its time to one memcpy of the finished text (target <= 3),
// and the growth of its time from 10^5 to 10^6 waypoints (linear growth
// gives about 10; the target is at most 12). Twice: with the heap as the
// editor sets it up, where a later Save reuses the memory of the one
// before; and with every text in memory new from the system, as on the
// first Save of a session.
#include "BenchUtil.h"
#include "platform/Memory.h"
#include "schedule/ScheduleWriter.h"

#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{
CScheduleDocument MakeDocument(int waypoints)
{
    CScheduleDocument doc;
    doc.m_strStartName = "Hauptbahnhof & \"Markt\"";
    for (int i = 0; i < 24; ++i)
        doc.m_startTimes.push_back(FormatDecimal(i) + ".15");
    doc.m_waypoints.reserve(static_cast<size_t>(waypoints));
    for (int i = 0; i < waypoints; ++i)
        doc.m_waypoints.push_back({FormatDecimal(i % 7 + 1), FormatDecimal(1000 + i), "2.00"});
    return doc;
}

struct Result
{
    double build;
    double copy;
    size_t bytes;
};

Result Measure(int waypoints)
{
    const CScheduleDocument doc = MakeDocument(waypoints);
    const int runs = 7;
    size_t bytes = 0;
    const double build = BestSeconds(runs, [&] { bytes = BuildScheduleText(doc).str().size(); }, EvictCaches);
    const CString text = BuildScheduleText(doc);
    std::vector<char> dst(text.str().size());
    const double copy = BestSeconds(runs, [&] {
        std::memcpy(dst.data(), text.GetString(), dst.size());
        asm volatile("" : : "r"(dst.data()) : "memory");
    });
    return {build, copy, bytes};
}

void Report(const char* heading)
{
    std::printf("BuildScheduleText, %s\n", heading);
    const Result small = Measure(100000);
    const Result large = Measure(1000000);
    for (const auto& [n, r] : {std::pair{100000, small}, std::pair{1000000, large}})
        std::printf("  %8d waypoints: %9zu bytes, %8.2f ms, %7.1f MB/s, %6.1fx one memcpy%s\n", n, r.bytes,
                    r.build * 1e3, r.bytes / r.build / 1e6, r.build / r.copy,
                    n == 1000000 ? (r.build / r.copy <= 3 ? " (target <= 3) ok" : " (target <= 3) OVER") : "");
    const double growth = large.build / small.build;
    std::printf("  growth 10^6 / 10^5: %.2f (target <= 12) %s\n", growth, growth <= 12 ? "ok" : "OVER");
}
} // namespace

int main()
{
    // Every large text gets fresh memory from the system, as the first Save
    // of a session does.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    Report("new memory for every text (the first Save)");
    ConfigureMemory();
    Report("the editor's heap (a later Save)");
    return 0;
}
