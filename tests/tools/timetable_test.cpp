// The timetable, its graph and the reference check of sorbelin-check, and
// the editor's own command line.
#include "References.h"
#include "RunProgram.h"
#include "Timetable.h"

#ifndef _WIN32
#include <QXmlStreamReader>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Builds a document with the given start times and one waypoint per travel text. The brace order
// puts the travel text first, then an ID of 100+i, then price 2.00.
CScheduleDocument Doc(std::vector<CString> starts, std::vector<CString> travels)
{
    CScheduleDocument doc;
    doc.m_startTimes = std::move(starts);
    for (size_t i = 0; i < travels.size(); ++i)
        doc.m_waypoints.push_back({travels[i], FormatDecimal(static_cast<long long>(100 + i)), "2.00"});
    return doc;
}

// Cell c of each row, top to bottom. Rows are waypoints and cell c belongs to start time c, so the
// result is one tour's times.
std::vector<std::string> Column(const Timetable& t, size_t c)
{
    std::vector<std::string> cells;
    for (const auto& row : t.rows)
        cells.push_back(row[c].text);
    return cells;
}

// Write also creates the parent folders and builds the path through Utf8Path, so names with
// non-ASCII letters work on Windows as well.
class TempTree : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = NewTempFolder("sorbelin-timetable-");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(Utf8Path(dir + "/" + name).parent_path());
        std::ofstream(Utf8Path(dir + "/" + name), std::ios::binary) << bytes;
        return dir + "/" + name;
    }
    std::string dir;
};

// Three start times, the last unreadable, and four waypoints. The first waypoint has a travel time
// that is not a number, and the last has an ID containing a comma, which the CSV must quote.
const char kLine[] = "<?xml version=\"1.0\" ?>\r\n<Root>\r\n"
                     "<General LineNumber=\"5\" TourID=\"1\" StartName=\"Markt\" DestinationName=\"Zoo &amp; Park\"/>\r\n"
                     "<Time value=\"6.05\"/><Time value=\"23.50\"/><Time value=\"x\"/>\r\n"
                     "<Node ID=\"1\" TravelTime=\"abc\"/><Node ID=\"2\" TravelTime=\"7\"/>"
                     "<Node ID=\"3\" TravelTime=\"15\"/><Node ID=\"a,b\" TravelTime=\"2880\"/></Root>";
} // namespace

// Times: the start, then each travel time added; days beyond the start's
// are counted; unreadable values make their part unknown.
TEST(Timetable, AddsTravelTimesAcrossDays)
{
    // columns holds the expected cells for each start time, and problems holds the expected count
    // of unreadable values.
    const struct Case
    {
        const char* name;
        CScheduleDocument doc;
        std::vector<std::vector<std::string>> columns;
        size_t problems;
    } cases[] = {
        {"one day", Doc({"6.05"}, {"99", "7", "15"}), {{"06.05", "06.12", "06.27"}}, 0},
        {"past midnight", Doc({"23.50"}, {"", "10", "1440"}), {{"23.50", "00.00+1", "00.00+2"}}, 0},
        {"hours of one or two digits", Doc({"0.00", "09.59", "23.59"}, {"0", "1"}),
         {{"00.00", "00.01"}, {"09.59", "10.00"}, {"23.59", "00.00+1"}}, 0},
        {"unreadable starts", Doc({"24.00", "7.5", "07.60", "-1.00", " 7.00", "7.00"}, {"0", "5"}),
         {{"?", "?"}, {"?", "?"}, {"?", "?"}, {"?", "?"}, {"?", "?"}, {"07.00", "07.05"}}, 5},
        {"unreadable travel time", Doc({"8.00", "x"}, {"", "5", "5 ", "5", "abc"}),
         {{"08.00", "08.05", "?", "?", "?"}, {"?", "?", "?", "?", "?"}}, 3},
        {"any number of digits", Doc({"12.00"}, {"", "1000000000000000000000000000000"}),
         {{"12.00", "22.40+694444444444444444444444444"}}, 0},
    };
    // The expected cells show the rules at work. The first waypoint's travel time is never added,
    // so 99 and "abc" leave it at the start. In "past midnight", 23.50 plus 10 minutes gives
    // 00.00+1, and 1440 minutes more gives 00.00+2. Start times of 24.00, 07.60, 7.5, -1.00 and "
    // 7.00" are refused. A trailing space, as in "5 ", makes that waypoint and every later one
    // "?". With 10^30 minutes, the remainder of 640 minutes takes 12.00 to 22.40, and
    // 694444444444444444444444444 days are counted.
    for (const Case& c : cases)
    {
        // complete() must be true exactly when no problems were found.
        const Timetable t = BuildTimetable(c.doc);
        for (size_t col = 0; col < c.columns.size(); ++col)
            EXPECT_EQ(Column(t, col), c.columns[col]) << c.name << ", column " << col;
        EXPECT_EQ(t.problems.size(), c.problems) << c.name;
        EXPECT_EQ(t.complete(), c.problems == 0) << c.name;
    }
}

TEST_F(TempTree, TimetableAsTextAndCsv)
{
    const std::string path = Write("line.sch", kLine);
    const ProgramRun text = Program(SORBELIN_CHECK, "--timetable " + path);
    EXPECT_EQ(text.status, 1);
    // Traced for 23.50: 7 minutes gives 23.57, 15 more gives 00.12+1, and 2880 more, two days,
    // gives 00.12+3. The header keeps each start text as written ("6.05"), while the cells are
    // padded ("06.05"). The problem with "x" goes to standard error and sets status 1.
    EXPECT_EQ(text.out, "Waypoint    ID   6.05     23.50    x\n"
                        "Waypoint_0  1    06.05    23.50    ?\n"
                        "Waypoint_1  2    06.12    23.57    ?\n"
                        "Waypoint_2  3    06.27    00.12+1  ?\n"
                        "Waypoint_3  a,b  06.27+2  00.12+3  ?\n");
    EXPECT_EQ(text.err, path + ": start time Time_2 \"x\" is not hh.mm\n");
    const ProgramRun csv = Program(SORBELIN_CHECK, "--timetable --csv " + path);
    EXPECT_EQ(csv.status, 1);
    // CSV lines end with CR LF, and "a,b" is quoted because it holds the separator.
    EXPECT_EQ(csv.out, "Waypoint,ID,6.05,23.50,x\r\n"
                       "Waypoint_0,1,06.05,23.50,?\r\n"
                       "Waypoint_1,2,06.12,23.57,?\r\n"
                       "Waypoint_2,3,06.27,00.12+1,?\r\n"
                       "Waypoint_3,\"a,b\",06.27+2,00.12+3,?\r\n");
    // With one readable start and TravelTime "03" nothing is unknown, so the status is 0. Broken
    // XML gives 2, as does --csv without --timetable.
    const std::string whole = Write("whole.sch", "<Root><Time value=\"7.00\"/><Node/><Node TravelTime=\"03\"/></Root>");
    EXPECT_EQ(Program(SORBELIN_CHECK, "--timetable " + whole).status, 0);
    const std::string broken = Write("broken.sch", "<Root><Node>");
    EXPECT_EQ(Program(SORBELIN_CHECK, "--timetable " + broken).status, 2);
    EXPECT_EQ(Program(SORBELIN_CHECK, "--csv " + whole).status, 2); // --csv needs --timetable
}

// The graph is XML in the SVG namespace, as a browser opens it, with one
// polyline titled by each start time that can be read.
TEST_F(TempTree, GraphIsAnSvgDocumentWithALinePerTour)
{
    // The first "Markt", the start name, is replaced with escaped markup, a control byte and raw
    // non-ASCII bytes. The graph must still be well-formed XML.
    const std::string path = Write("line.sch", std::string(kLine).replace(std::string(kLine).find("Markt"), 5,
                                                                             "&lt;M\x01rkt&gt; &quot;&amp;&quot; \xEF\xBF\xBE"));
    const ProgramRun run = Program(SORBELIN_CHECK, "--graph " + path);
    EXPECT_EQ(run.status, 1);
#ifdef _WIN32
    // No XML reader of Qt's here: the document and its lines, by their tags.
    EXPECT_NE(run.out.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    // Without an XML reader the lines are counted by their opening tag. There are two, because the
    // start time "x" gets no line.
    int polylines = 0;
    for (size_t at = run.out.find("<polyline"); at != std::string::npos; at = run.out.find("<polyline", at + 1))
        ++polylines;
    EXPECT_EQ(polylines, 2);
#else
    // inPolyline links each title to the polyline it sits in. Only the two readable start times
    // appear as titles, in document order.
    QXmlStreamReader xml(QByteArray::fromStdString(run.out));
    std::vector<std::string> titles;
    int polylines = 0;
    bool inPolyline = false;
    while (!xml.atEnd())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            if (xml.name() == u"svg")
            {
                EXPECT_EQ(xml.namespaceUri(), u"http://www.w3.org/2000/svg");
            }
            if (xml.name() == u"polyline")
            {
                ++polylines;
                inPolyline = true;
                EXPECT_FALSE(xml.attributes().value("points").isEmpty());
            }
            if (xml.name() == u"title" && inPolyline)
                titles.push_back(xml.readElementText().toStdString());
        }
        if (xml.isEndElement() && xml.name() == u"polyline")
            inPolyline = false;
    }
    // A parse error here would show that the graph writer let characters from the start name
    // through unescaped.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(polylines, 2);
    EXPECT_EQ(titles, (std::vector<std::string>{"6.05", "23.50"}));
#endif
}

// References resolve from the folder that holds Strings, ignoring case.
TEST_F(TempTree, ReferencesResolveIgnoringCase)
{
    // The target files lie under Pack/Strings with mixed case, while the schedule sits in
    // Pack/Lines/5. A lookup from the schedule's own folder would find neither.
    Write("Pack/Strings/Maps/City.DDS", "");
    Write("Pack/Strings/Lines/5/Ä-Tour.sch", "");
    auto schedule = [&](const std::string& map, const std::string& next) {
        return Write("Pack/Lines/5/line.sch", "<Root><General MapFile=\"" + map + "\" NextScheduleFile=\"" + next +
                                                  "\"/><Time value=\"7.00\"/><Node ID=\"1\"/>"
                                                  "<Node ID=\"2\" TravelTime=\"3\"/></Root>");
    };
    const std::string good = schedule("strings\\maps\\city.dds", "STRINGS\\lines\\5\\ä-tour.sch");
    EXPECT_EQ(Program(SORBELIN_CHECK, "--references " + good).out, "");
    EXPECT_EQ(Program(SORBELIN_CHECK, "--references " + good).status, 0);

    // The map differs only in case and is found. The next schedule does not exist and is the only
    // line reported.
    const std::string bad = schedule("Strings\\Maps\\city.dds", "Strings\\Lines\\5\\x.sch");
    const ProgramRun run = Program(SORBELIN_CHECK, "--references " + bad);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, bad + ": NextScheduleFile \"Strings\\Lines\\5\\x.sch\" not found\n");
    EXPECT_EQ(Program(SORBELIN_CHECK, bad).status, 0); // not checked without --references
    // A reference outside Strings fails, while empty references are not checked and pass.
    EXPECT_EQ(Program(SORBELIN_CHECK, "--references " + schedule("Other\\a.dds", "")).status, 1);
    EXPECT_EQ(Program(SORBELIN_CHECK, "--references " + schedule("", "")).status, 0);
}

TEST(EditorCommandLine, HelpVersionAndUnknownOptions)
{
    const ProgramRun help = Program(SORBELIN_EDITOR, "--help");
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 returns 0 only when the output begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: sorbelin [FILE]", 0), 0u);
    const ProgramRun version = Program(SORBELIN_EDITOR, "--version");
    EXPECT_EQ(version.status, 0);
    // WithoutCr is needed because the editor writes its output as text, which ends lines with CR
    // LF on Windows.
    EXPECT_EQ(WithoutCr(version.out), "sorbelin 1.0.0.1\n");
    // Two file arguments are refused just like unknown options, with status 2 and the usage on
    // standard error.
    for (const char* args : {"--bogus", "-x", "a.sch b.sch"})
    {
        const ProgramRun run = Program(SORBELIN_EDITOR, args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("Usage: sorbelin"), std::string::npos) << args;
    }
    // The checker's help must name every option that these tests use.
    const ProgramRun help2 = Program(SORBELIN_CHECK, "--help");
    for (const char* option : {"--timetable", "--csv", "--graph", "--references"})
        EXPECT_NE(help2.out.find(option), std::string::npos) << option;
}
