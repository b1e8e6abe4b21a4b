// Sorbelin benchmark: sorbelin-check on a pack of 1,000 small schedules.
//
// Prints the time the checker takes for the whole pack (one run of the
// program, start-up included) and per file, against the editor's own Load
// of the same files into the real dialog (offscreen). Target: the checker
// takes no more time per file than the editor's load.
#include "BenchUtil.h"
#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"
#include "platform/Prompt.h"
#include "schedule/LoadScheduleFile.h"
#include "schedule/ScheduleWriter.h"

#include <QApplication>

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
    return 0;
}
