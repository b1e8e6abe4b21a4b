// Sorbelin benchmark: loading and saving large schedules in the editor.
//
// For files of 10^5 and 10^6 waypoints it prints, in one run:
//  - the time of LoadScheduleFile into the real dialog (offscreen) against
//    TinyXML's own LoadFile plus a walk over the elements (target <= 1.2
//    at 10^6);
//  - the time of Save against one plain write of the same bytes, both
//    flushed to disk (target <= 1.3 at 10^6);
//  - the peak memory of the load against TinyXML's own peak on the same
//    file, each measured in a process of its own (target <= 1.2);
//  - Preview File, until its window is up, against the load (target <= 1);
//  - the worst shapes the reader accepts (the deepest nesting, the most
//    attributes) against a flat schedule of as many elements, or of as
//    many bytes where the elements differ in size (target <= 2).
#include "BenchUtil.h"
#include "app/VelmoraApp.h"
#include "dialog/VelmoraDlg.h"
#include "platform/Memory.h"
#include "platform/Prompt.h"
#include "schedule/LoadScheduleFile.h"
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
// Answers Save's file dialog with a fixed file and records messages.
class BenchPrompt : public CPrompt
{
public:
    void ShowMessage(QWidget*, const CString&, const CString& text) override { last = text.str(); }
    void ShowError(QWidget*, const CString&, const CString& text) override { last = text.str(); }
    bool RunFileDialog(QWidget*, const FileDialogRequest&, FileDialogResult& result) override
    {
        result = {folder, name};
        return true;
    }
    CString folder, name;
    std::string last;
};

std::string MakeFile(int waypoints)
{
    CScheduleDocument doc;
    for (int i = 0; i < 24; ++i)
        doc.m_startTimes.push_back(FormatDecimal(i) + ".15");
    for (int i = 0; i < waypoints; ++i)
        doc.m_waypoints.push_back({FormatDecimal(i % 9 + 1), FormatDecimal(1000 + i), "2.00"});
    const std::string path = "/tmp/sorbelin-bench-" + std::to_string(waypoints) + ".sch";
    FILE* f = std::fopen(path.c_str(), "wb");
    const CString text = BuildScheduleText(doc);
    std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), f);
    std::fclose(f);
    return path;
}

size_t TinyXmlLoadAndWalk(const std::string& path)
{
    TiXmlDocument xml;
    if (!xml.LoadFile(path.c_str()))
        std::abort();
    size_t n = 0;
    const TiXmlElement* root = xml.FirstChildElement("Root");
    for (const TiXmlElement* e = root->FirstChildElement("Node"); e; e = e->NextSiblingElement("Node"))
        n += std::strlen(e->Attribute("ID")) + std::strlen(e->Attribute("TravelTime")) +
             std::strlen(e->Attribute("Price"));
    return n;
}

void EditorLoad(CVelmoraDlg& dlg, const std::string& path)
{
    dlg.ClearSchedule();
    LoadScheduleFile(dlg, path.c_str());
    if (theApp.m_waypoints.empty())
        std::abort();
}

// This process's peak resident memory in KiB.
long PeakKiB()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    if (f)
        std::fclose(f);
    return kib;
}

// Peak resident memory (KiB) of this program run as a child with args; the
// child reports its own peak, which a new program image starts afresh.
long ChildPeakKiB(const char* self, const char* mode, const std::string& path)
{
    const std::string command = std::string("'") + self + "' " + mode + " '" + path + "'";
    FILE* child = ::popen(command.c_str(), "r");
    long kib = -1;
    if (!child || std::fscanf(child, "%ld", &kib) != 1)
        kib = -1;
    if (child)
        ::pclose(child);
    return kib;
}

// Best seconds that this program run as a child with args reports.
double ChildSeconds(const char* self, const char* mode, const std::string& path)
{
    const std::string command = std::string("'") + self + "' " + mode + " '" + path + "'";
    FILE* child = ::popen(command.c_str(), "r");
    double seconds = 1e300;
    if (!child || std::fscanf(child, "%lf", &seconds) != 1)
        seconds = 1e300;
    if (child)
        ::pclose(child);
    return seconds;
}

std::string WriteText(const std::string& name, const std::string& text)
{
    const std::string path = "/tmp/sorbelin-bench-" + name + ".sch";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

double ReaderSeconds(const std::string& path)
{
    return BestSeconds(3, [&] {
        CScheduleDocument doc;
        std::string reason;
        if (!ReadScheduleFile(path.c_str(), doc, &reason))
        {
            std::printf("  refused %s: %s\n", path.c_str(), reason.c_str());
            std::abort();
        }
    });
}

// A file whose n elements `element` stand inside `depth` levels in all.
std::string Nested(int depth, int n, const std::string& element)
{
    std::string s = "<?xml version=\"1.0\" ?>\n<Root>";
    for (int i = 2; i < depth; ++i)
        s += "<a>";
    for (int i = 0; i < n; ++i)
        s += element;
    for (int i = 2; i < depth; ++i)
        s += "</a>";
    return s + "</Root>";
}

void WorstShapes()
{
    const int n = 300000;
    const std::string node = "<Node ID=\"1000\" TravelTime=\"3\" Price=\"2.00\" />\n";
    std::printf("Worst shapes the reader accepts, %d elements (target <= 2)\n", n);
    const std::string flatPath = WriteText("flat", Nested(2, n, node));
    const double flat = ReaderSeconds(flatPath);
    const double deep = ReaderSeconds(WriteText("deep", Nested(kMaxScheduleNesting, n, node)));
    std::printf("    %d levels deep %8.1f ms, flat %8.1f ms: ratio %.2f\n", kMaxScheduleNesting, deep * 1e3,
                flat * 1e3, deep / flat);
    const double smallFlat = ReaderSeconds(WriteText("small-flat", Nested(2, n, "<b/>")));
    const double smallDeep = ReaderSeconds(WriteText("small-deep", Nested(kMaxScheduleNesting, n, "<b/>")));
    std::printf("    empty elements %d levels deep %8.1f ms, flat %8.1f ms: ratio %.2f\n", kMaxScheduleNesting,
                smallDeep * 1e3, smallFlat * 1e3, smallDeep / smallFlat);
    std::string wide = "<Node";
    for (int i = 0; i < kMaxScheduleAttributes; ++i)
        wide += " a" + std::to_string(i) + "=\"1\"";
    wide += " />\n";
    const int wideCount = static_cast<int>(static_cast<size_t>(n) * node.size() / wide.size());
    const double widest = ReaderSeconds(WriteText("wide", Nested(kMaxScheduleNesting, wideCount, wide)));
    std::printf("    %d elements of %d attributes, %d levels deep, as many bytes: %8.1f ms, flat %8.1f ms: "
                "ratio %.2f\n",
                wideCount, kMaxScheduleAttributes, kMaxScheduleNesting, widest * 1e3, flat * 1e3, widest / flat);
    for (const char* name : {"flat", "deep", "small-flat", "small-deep", "wide"})
        std::remove(("/tmp/sorbelin-bench-" + std::string(name) + ".sch").c_str());
}

void PlainWrite(const std::string& path, const CString& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, text.GetString(), static_cast<size_t>(text.GetLength())) != text.GetLength())
        std::abort();
    ::fsync(fd);
    ::close(fd);
}
} // namespace

int main(int argc, char** argv)
{
    // The heap as the editor sets it up at start-up.
    ConfigureMemory();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc == 3 && std::strcmp(argv[1], "--time-tinyxml") == 0)
    {
        TinyXmlLoadAndWalk(argv[2]); // the heap grows to its size once, as in a session
        std::printf("%.9f\n", BestSeconds(3, [&] { TinyXmlLoadAndWalk(argv[2]); }));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--tinyxml") == 0)
    {
        TinyXmlLoadAndWalk(argv[2]);
        std::printf("%ld\n", PeakKiB());
        return 0;
    }

    QApplication app(argc, argv);
    BenchPrompt prompt;
    AfxSetPrompt(&prompt);
    CVelmoraDlg dlg;
    dlg.Create();
    theApp.m_pMainWnd = &dlg;

    if (argc == 3 && std::strcmp(argv[1], "--time-editor") == 0)
    {
        EditorLoad(dlg, argv[2]);
        std::printf("%.9f\n", BestSeconds(3, [&] { EditorLoad(dlg, argv[2]); }));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--editor") == 0)
    {
        EditorLoad(dlg, argv[2]);
        std::printf("%ld\n", PeakKiB());
        return 0;
    }

    if (argc == 2 && std::strcmp(argv[1], "--shapes") == 0)
    {
        WorstShapes();
        return 0;
    }
    WorstShapes();
    std::printf("Loading and saving large schedules\n");
    for (int n : {100000, 1000000})
    {
        const std::string path = MakeFile(n);
        const int runs = 5;
        // Each in a process of its own, from the same start, in turns: the
        // one's heap never holds what the other left, and a change in the
        // machine's speed weighs on both alike.
        double tiny = 1e300;
        double load = 1e300;
        for (int round = 0; round < runs; ++round)
        {
            tiny = std::min(tiny, ChildSeconds(argv[0], "--time-tinyxml", path));
            load = std::min(load, ChildSeconds(argv[0], "--time-editor", path));
        }
        const long tinyKiB = ChildPeakKiB(argv[0], "--tinyxml", path);
        const long loadKiB = ChildPeakKiB(argv[0], "--editor", path);

        // Save needs a valid schedule: give every waypoint a valid id.
        EditorLoad(dlg, path);
        prompt.folder = "/tmp";
        prompt.name = "sorbelin-bench-saved.sch";
        auto* save = dynamic_cast<QPushButton*>(dlg.GetDlgItem(IDC_SAVE));
        const CString text = BuildScheduleText();
        // Each write starts with the disk at rest, as a user's Saves do:
        // what the one before left to the system (its data and journal to
        // write) is done first, untimed.
        const auto atRest = [] { ::sync(); };
        const PairSeconds saves = BestSecondsInTurns(
            runs, [&] { save->click(); }, [&] { PlainWrite("/tmp/sorbelin-bench-plain.sch", text); }, atRest);
        const double saveTime = saves.a;
        const double plain = saves.b;
        if (!prompt.last.empty())
            std::printf("  save said: %s\n", prompt.last.c_str());
        const double build = BestSeconds(runs, [&] { (void)BuildScheduleText(); });

        std::printf("  %7d waypoints (%zu MB)\n", n, static_cast<size_t>(text.GetLength()) >> 20);
        std::printf("    load %8.1f ms, TinyXML load+walk %8.1f ms: ratio %.2f (target <= 1.2 at 10^6)\n",
                    load * 1e3, tiny * 1e3, load / tiny);
        std::printf("    save %8.1f ms (of which building the text %.1f ms), plain write+fsync %8.1f ms: ratio %.2f "
                    "(target <= 1.3 at 10^6)\n",
                    saveTime * 1e3, build * 1e3, plain * 1e3, saveTime / plain);
        std::printf("    peak memory: load %ld MiB, TinyXML %ld MiB: ratio %.2f (target <= 1.2)\n", loadKiB >> 10,
                    tinyKiB >> 10, static_cast<double>(loadKiB) / static_cast<double>(tinyKiB));

        // Preview File with the real message window, from the click until
        // the window with the text is up and waiting for the user.
        AfxSetPrompt(nullptr);
        auto* preview = dynamic_cast<QPushButton*>(dlg.GetDlgItem(IDC_PREVIEW));
        const double previewTime = BestSeconds(runs, [&] {
            QTimer::singleShot(0, [] {
                if (QWidget* shown = QApplication::activeModalWidget())
                    shown->close();
            });
            preview->click();
        });
        AfxSetPrompt(&prompt);
        std::printf("    preview %8.1f ms, load %8.1f ms: ratio %.2f (target <= 1)\n", previewTime * 1e3, load * 1e3,
                    previewTime / load);
        std::remove(path.c_str());
    }
    std::remove("/tmp/sorbelin-bench-saved.sch");
    std::remove("/tmp/sorbelin-bench-plain.sch");
    dlg.EndDialog(IDCANCEL);
    AfxSetPrompt(nullptr);
    return 0;
}
