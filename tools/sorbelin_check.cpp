// sorbelin-check: checks schedule files in batch with the editor's own
// reader and rules, or prints a file as the editor would save it.
#include "checks/Validation.h"
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char kUsage[] =
    "Usage: sorbelin-check [--quiet] FILE...\n"
    "       sorbelin-check --print FILE\n"
    "\n"
    "Checks schedule files (.sch) with the rules the Sorbelin editor applies\n"
    "before saving, and lists every problem of each file as FILE: PROBLEM.\n"
    "\n"
    "  --quiet    print nothing; the exit status tells\n"
    "  --print    write FILE to standard output as the editor saves it\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 all files are valid, 1 a file has a problem,\n"
    "2 a file cannot be read (or the command line is wrong).\n";

int Print(const char* path)
{
    CScheduleDocument doc;
    std::string reason;
    if (!ReadScheduleFile(path, doc, &reason))
    {
        std::fprintf(stderr, "%s: could not open: %s\n", path, reason.c_str());
        return 2;
    }
    const CString text = BuildScheduleText(doc);
    std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}

// 0 valid, 1 problems, 2 unreadable.
int Check(const char* path, bool quiet)
{
    CScheduleDocument doc;
    std::string reason;
    if (!ReadScheduleFile(path, doc, &reason))
    {
        if (!quiet)
            std::printf("%s: could not open: %s\n", path, reason.c_str());
        return 2;
    }
    // Display names as a load gives them: Waypoint_0, Waypoint_1, ...
    const auto problems = FindScheduleProblems(static_cast<int>(doc.m_waypoints.size()),
                                               static_cast<int>(doc.m_startTimes.size()), doc.m_waypoints, false);
    if (!quiet)
        for (const ScheduleProblem& p : problems)
            std::printf("%s: %s\n", path,
                        ProblemSummary(p, "Waypoint_" + FormatDecimal(static_cast<long long>(p.waypoint))).GetString());
    return problems.empty() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    bool quiet = false;
    bool print = false;
    std::vector<const char*> files;
    bool options = true;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if (options && std::strcmp(arg, "--") == 0)
            options = false;
        else if (options && std::strcmp(arg, "--help") == 0)
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        else if (options && std::strcmp(arg, "--version") == 0)
        {
            std::printf("sorbelin-check %s\n", SORBELIN_VERSION);
            return 0;
        }
        else if (options && std::strcmp(arg, "--quiet") == 0)
            quiet = true;
        else if (options && std::strcmp(arg, "--print") == 0)
            print = true;
        else if (options && arg[0] == '-' && arg[1] != '\0')
        {
            std::fprintf(stderr, "sorbelin-check: unknown option %s\n%s", arg, kUsage);
            return 2;
        }
        else
            files.push_back(arg);
    }
    if (files.empty() || (print && files.size() != 1))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (print)
        return Print(files[0]);
    int status = 0;
    for (const char* file : files)
        status = std::max(status, Check(file, quiet));
    return status;
}
