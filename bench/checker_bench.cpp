// Sorbelin benchmark: sorbelin-check on a pack of 1,000 small schedules,
// and on single large ones.
//
// Prints the time the checker takes for the whole pack (one run of the
// program, start-up included) and per file, against the editor's own Load
// of the same files into the real dialog (offscreen). Target: the checker
// takes no more time per file than the editor's load. Then, for files of
// 10^5 and 10^6 waypoints, the whole run of `sorbelin-check FILE` against a
// program that only loads the file with TinyXML and walks it (target <=
// 1.10 at 10^6).
#include "BenchUtil.h"
#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"
#include "platform/Prompt.h"
#include "schedule/LoadScheduleFile.h"
#include "schedule/ScheduleWriter.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    char tmpl[] = "/tmp/sorbelin-pack-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    std::vector<std::string> files;
    std::string args;
    for (int f = 0; f < 1000; ++f)
    {
        CScheduleDocument doc;
        doc.m_startTimes = {"06.15", "07.15", "08.15"};
        for (int i = 0; i < 20; ++i)
            doc.m_waypoints.push_back({FormatDecimal(i ? i % 9 + 1 : 0), FormatDecimal(100 + i), "2.00"});
        files.push_back(dir + "/line" + std::to_string(f) + ".sch");
        FILE* out = std::fopen(files.back().c_str(), "wb");
        const CString text = BuildScheduleText(doc);
        std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), out);
        std::fclose(out);
        args += " " + files.back();
    }

    const std::string command = std::string(SORBELIN_CHECK) + " --quiet" + args;
    const double check = BestSeconds(5, [&] {
        if (std::system(command.c_str()) != 0)
            std::abort();
    });

    CVelmoraDlg dlg;
    dlg.Create();
    const double load = BestSeconds(5, [&] {
        for (const std::string& file : files)
        {
            dlg.ClearSchedule();
            LoadScheduleFile(dlg, file.c_str());
        }
    });
    dlg.EndDialog(IDCANCEL);
    std::filesystem::remove_all(dir);

    std::printf("sorbelin-check on 1,000 files of 20 waypoints\n");
    std::printf("  checker: %.1f ms for the pack, %.1f us a file\n", check * 1e3, check * 1e3);
    std::printf("  editor load: %.1f us a file\n", load * 1e3);
    std::printf("  ratio checker / editor load, per file: %.2f (target <= 1) %s\n", check / load,
                check <= load ? "ok" : "OVER");

    std::printf("sorbelin-check FILE against a program that only loads FILE with TinyXML and walks it\n");
    for (int n : {100000, 1000000})
    {
        CScheduleDocument doc;
        for (int i = 0; i < 24; ++i)
            doc.m_startTimes.push_back(FormatDecimal(i) + ".15");
        for (int i = 0; i < n; ++i)
            doc.m_waypoints.push_back({FormatDecimal(i ? i % 9 + 1 : 0), FormatDecimal(1000 + i), "2.00"});
        const std::string path = "/tmp/sorbelin-bench-check-" + std::to_string(n) + ".sch";
        FILE* out = std::fopen(path.c_str(), "wb");
        const CString text = BuildScheduleText(doc);
        std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), out);
        std::fclose(out);
        const std::string checker = std::string(SORBELIN_CHECK) + " --quiet " + path;
        const std::string tiny = std::string(TINYXML_WALK) + " " + path;
        const int runs = n > 200000 ? 5 : 9;
        // Alternating runs, so that both see the machine in the same state.
        double best[2] = {1e300, 1e300};
        for (int r = 0; r < runs; ++r)
            for (int which = 0; which < 2; ++which)
                best[which] = std::min(best[which], BestSeconds(1, [&] {
                    if (std::system((which ? tiny : checker).c_str()) != 0)
                        std::abort();
                }));
        std::printf("  %7d waypoints: checker %7.1f ms, TinyXML load+walk %7.1f ms: ratio %.2f%s\n", n,
                    best[0] * 1e3, best[1] * 1e3, best[0] / best[1],
                    n == 1000000 ? (best[0] / best[1] <= 1.10 ? " (target <= 1.10) ok" : " (target <= 1.10) OVER")
                                 : "");
        std::remove(path.c_str());
    }
    return 0;
}
