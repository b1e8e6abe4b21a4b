// Sorbelin benchmark: building the file text of large schedules.
//
// Prints, for 10^5 and 10^6 waypoints, the throughput of BuildScheduleText,
// the ratio of its time to one memcpy of the finished text (target <= 3),
// and the growth of its time from 10^5 to 10^6 waypoints (linear growth
// gives about 10; the target is at most 12). Twice: with the heap as the
// editor sets it up, where a later Save reuses the memory of the one
// before; and for the first Save of a session, in a new process that has
// just loaded the schedule from its file, as the editor must have done to
// hold a schedule of that size.
#include "BenchUtil.h"
#include "platform/Memory.h"
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <chrono>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
    // Large pages, as the reader gives the list of a schedule it loads.
    AdviseLargePages(doc.m_waypoints.data(), doc.m_waypoints.capacity() * sizeof(Waypoint));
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

// The first Save after a Load, in a new process with the editor's memory
// settings: the text is built once, and one memcpy of it goes to memory
// taken from the same heap. Best of several processes.
Result FirstSave(int waypoints)
{
    const std::string path = "/tmp/sorbelin-bench-writer.sch";
    {
        const CString text = BuildScheduleText(MakeDocument(waypoints));
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), f);
        std::fclose(f);
    }
    Result best{1e300, 1e300, 0};
    for (int run = 0; run < 5; ++run)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            break;
        const pid_t child = ::fork();
        if (child == 0)
        {
            ConfigureMemory();
            CScheduleDocument doc;
            ReadScheduleFile(path.c_str(), doc);
            using Clock = std::chrono::steady_clock;
            const auto t0 = Clock::now();
            const CString text = BuildScheduleText(doc);
            const auto t1 = Clock::now();
            const size_t n = static_cast<size_t>(text.GetLength());
            std::unique_ptr<char[]> dst(new char[n]);
            const auto t2 = Clock::now();
            std::memcpy(dst.get(), text.GetString(), n);
            asm volatile("" : : "r"(dst.get()) : "memory");
            const auto t3 = Clock::now();
            const Result r{std::chrono::duration<double>(t1 - t0).count(),
                           std::chrono::duration<double>(t3 - t2).count(), n};
            (void)!::write(fds[1], &r, sizeof r);
            ::_exit(0);
        }
        ::close(fds[1]);
        Result r{};
        const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::close(fds[0]);
        ::waitpid(child, nullptr, 0);
        if (got)
            best = {std::min(best.build, r.build), std::min(best.copy, r.copy), r.bytes};
    }
    std::remove(path.c_str());
    return best;
}

void Report(const char* heading, Result (*measure)(int))
{
    std::printf("BuildScheduleText, %s\n", heading);
    const Result small = measure(100000);
    const Result large = measure(1000000);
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
    Report("the first Save of a session, after the Load", FirstSave);
    ConfigureMemory();
    Report("the editor's heap (a later Save)", Measure);
    return 0;
}
