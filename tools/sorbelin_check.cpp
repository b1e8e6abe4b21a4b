// sorbelin-check: checks schedule files in batch with the editor's own
// reader and rules, or prints a file as the editor would save it.
#include "References.h"
#include "Timetable.h"
#include "checks/Validation.h"
#include "platform/Memory.h"
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"


#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Main writes this text to standard output for --help, and to standard error, with exit status 2,
// after an unknown option or a combination of arguments it refuses.
const char kUsage[] =
    "Usage: sorbelin-check [--quiet] [--references] FILE...\n"
    "       sorbelin-check --print FILE\n"
    "       sorbelin-check --timetable [--csv] FILE\n"
    "       sorbelin-check --graph FILE > FILE.svg\n"
    "\n"
    "Checks schedule files (.sch) with the rules the Sorbelin editor applies\n"
    "before saving, and lists every problem of each file as FILE: PROBLEM.\n"
    "\n"
    "  --quiet       print nothing; the exit status tells\n"
    "  --references  also check that each MapFile and NextScheduleFile names\n"
    "                a file (looked up from the folder that holds Strings,\n"
    "                ignoring case)\n"
    "  --print       write FILE to standard output as the editor saves it\n"
    "  --timetable   print when each start time reaches each waypoint\n"
    "  --csv         with --timetable: as CSV, for spreadsheets\n"
    "  --graph       write a time-distance graph of FILE as SVG\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Exit status: 0 all files are valid (every time of the timetable is\n"
    "known), 1 a file has a problem (a time is not known), 2 a file cannot\n"
    "be read (or the command line is wrong).\n";

// Read fills doc from path; when it fails it names the reason on messages, or stays silent when
// messages is null, as Check arranges under --quiet, and the caller turns false into status 2.
bool Read(const char* path, CScheduleDocument& doc, FILE* messages)
{
    std::string reason;
    if (ReadScheduleFile(path, doc, &reason))
        return true;
    if (messages)
        std::fprintf(messages, "%s: could not open: %s\n", path, reason.c_str());
    return false;
}

int Write(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Only the flush result decides the status, so output that cannot be delivered maps to 2, the
    // same status as an unreadable file.
    return std::fflush(stdout) == 0 ? 0 : 2;
}

// The timetable as text or CSV, or the graph; unreadable values are named
// on standard error.
int PrintTimetable(const char* path, bool csv, bool graph)
{
    CScheduleDocument doc;
    if (!Read(path, doc, stderr))
        return 2;
    const Timetable table = BuildTimetable(doc);
    for (const std::string& problem : table.problems)
        std::fprintf(stderr, "%s: %s\n", path, problem.c_str());
    const std::string title = "Line " + doc.m_strLineNumber.str() + ", tour " + doc.m_strTourID.str() + ": " +
                              doc.m_strStartName.str() + " - " + doc.m_strDestinationName.str();
    // Graph wins over csv here, but Main already refuses --csv without --timetable and --graph
    // together with --timetable, so at most one of the two is set.
    const int written = Write(graph ? TimetableSvg(table, title) : csv ? TimetableCsv(table) : TimetableText(table));
    // A failed write outranks the table: 2, else 0 when every cell is known, else 1, so a table
    // with unreadable times is still printed in full but the exit status is 1.
    return written != 0 ? 2 : table.complete() ? 0 : 1;
}

int Print(const char* path)
{
    CScheduleDocument doc;
    if (!Read(path, doc, stderr))
        return 2;
    // No rules are checked here, so a file that reads but breaks the rules still prints with
    // status 0.
    return Write(BuildScheduleText(doc).str());
}

// 0 valid, 1 problems, 2 unreadable.
int Check(const char* path, bool quiet, bool references)
{
    CScheduleDocument doc;
    // Open errors go to standard output with the other findings, unlike the single-file modes,
    // which report them on standard error.
    if (!Read(path, doc, quiet ? nullptr : stdout))
        return 2;
    // Display names as a load gives them: Waypoint_0, Waypoint_1, ...
    const auto problems = FindScheduleProblems(static_cast<int>(doc.m_waypoints.size()),
                                               static_cast<int>(doc.m_startTimes.size()), doc.m_waypoints, false);
    // The problems are found even under --quiet, so the exit status does not depend on it.
    if (!quiet)
        for (const ScheduleProblem& p : problems)
            std::printf("%s: %s\n", path,
                        ProblemSummary(p, "Waypoint_" + FormatDecimal(static_cast<long long>(p.waypoint))).GetString());
    std::vector<std::string> unresolved;
    // Without --references, unresolved stays empty and cannot raise the status.
    if (references)
        unresolved = CheckReferences(path, doc);
    if (!quiet)
        for (const std::string& problem : unresolved)
            std::printf("%s: %s\n", path, problem.c_str());
    return problems.empty() && unresolved.empty() ? 0 : 1;
}
} // namespace

int Main(int argc, char** argv)
{
    bool quiet = false;
    bool print = false;
    bool timetable = false;
    bool csv = false;
    bool graph = false;
    bool references = false;
    std::vector<const char*> files;
    // After "--", every argument, even "--help" or "-x", is taken as a file name.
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
        else if (options && std::strcmp(arg, "--timetable") == 0)
            timetable = true;
        else if (options && std::strcmp(arg, "--csv") == 0)
            csv = true;
        else if (options && std::strcmp(arg, "--graph") == 0)
            graph = true;
        else if (options && std::strcmp(arg, "--references") == 0)
            references = true;
        else if (options && arg[0] == '-' && arg[1] != '\0')
        {
            // A lone "-" does not reach this branch, since its second character is the terminator,
            // and is kept as a file name.
            std::fprintf(stderr, "sorbelin-check: unknown option %s\n%s", arg, kUsage);
            return 2;
        }
        else
            files.push_back(arg);
    }
    // Each flag adds one, so modes counts how many of --print, --timetable and --graph were given,
    // and only 0 or 1 is accepted.
    const int modes = int{print} + int{timetable} + int{graph};
    const bool single = modes > 0;
    // E.g. "--timetable --csv a.sch b.sch" fails because a single mode needs exactly one file, and
    // "--references --graph a.sch" fails because references apply only to checking; --quiet passes
    // with any mode but only Check reads it.
    if (files.empty() || modes > 1 || (single && files.size() != 1) || (csv && !timetable) ||
        (references && single))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (print)
        return Print(files[0]);
    if (timetable || graph)
        return PrintTimetable(files[0], csv, graph);
    int status = 0;
    // Every file is checked even after a failure, and statuses combine by maximum, so one
    // unreadable file (2) outweighs problems (1) found in others.
    for (const char* file : files)
        status = std::max(status, Check(file, quiet, references));
    return status;
}

#ifdef _WIN32
#include "platform/CommandLine.h"

#include <fcntl.h>
#include <io.h>

// The arguments as UTF-16 from the system, passed on as UTF-8; standard
// output in binary, so that --print writes CR LF as it stands.
int wmain(int argc, wchar_t** wargv)
{
    ConfigureMemory();
    // Binary mode covers all standard output, so the CR LF line ends of the CSV also reach the
    // file without text-mode translation.
    _setmode(_fileno(stdout), _O_BINARY);
    return RunWithUtf8Arguments(argc, wargv, Main);
}
#else
int main(int argc, char** argv)
{
    ConfigureMemory();
    return Main(argc, argv);
}
#endif
