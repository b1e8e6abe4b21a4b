// sorbelin-check: messages, exit statuses and --print, run as a program.
#include "RunProgram.h"
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using CheckerRun = ProgramRun;

// Runs the checker through Program. out holds its raw standard output; err has CR LF folded to LF
// on Windows.
CheckerRun Checker(const std::string& args)
{
    return Program(SORBELIN_CHECK, args);
}

// Each test gets a new temporary folder, removed with all its contents afterwards. Write stores
// bytes in binary so the given line ends stay, and returns the path for the command line.
class CheckerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = NewTempFolder("sorbelin-check-");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
        return dir + "/" + name;
    }
    std::string dir;
};
} // namespace

TEST_F(CheckerTest, ValidFilesPassSilently)
{
    const CheckerRun run = Checker(std::string(SORBELIN_TEST_DATA) + "/line5.sch");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

// Status 1 means problems were found in readable files. All the problems of one file are listed,
// in order, before those of the next file. --quiet keeps the status and drops the lines.
TEST_F(CheckerTest, ListsEveryProblemOfEveryFile)
{
    const std::string bad = Write("bad.sch", "<Root><Node ID=\"-1\" TravelTime=\"0\"/>"
                                             "<Node ID=\"-2\" TravelTime=\"05\"/><Node ID=\"3\" TravelTime=\"0\"/></Root>");
    const std::string few = Write("few.sch", "<Root><Time value=\"1\"/><Node/></Root>");
    const CheckerRun run = Checker(bad + " " + few);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, bad + ": there is less than 1 start time.\n" +
                           bad + ": Waypoint_0 has an invalid ID (ID < 0)\n" +
                           bad + ": Waypoint_1 has an invalid ID (ID < 0)\n" +
                           bad + ": Waypoint_1 has zero travel time\n" +
                           bad + ": Waypoint_2 has zero travel time\n" +
                           few + ": there are less than 2 waypoints.\n");
    EXPECT_EQ(Checker("--quiet " + bad).out, "");
    EXPECT_EQ(Checker("--quiet " + bad).status, 1);
}

// An unreadable file, a missing path or a folder gives status 2, even though the run also finds
// problems in a readable file. find is used because the system's text after "could not open: "
// varies.
TEST_F(CheckerTest, UnreadableFilesWin)
{
    const std::string bad = Write("bad.sch", "<Root><Node/></Root>");
    const std::string broken = Write("broken.sch", "<Root><Node>");
    const CheckerRun run = Checker(bad + " " + broken + " " + dir + "/missing.sch " + dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find(broken + ": could not open: "), std::string::npos);
    EXPECT_NE(run.out.find(dir + "/missing.sch: could not open: No such file"), std::string::npos);
    EXPECT_NE(run.out.find(dir + ": could not open: it is a folder"), std::string::npos);
}

// The same file is read here in-process and given to the writer, so --print must equal what Save
// writes. The find checks the order Time before Node and ID before TravelTime, the kept &amp;, and
// an empty Price for a missing one.
TEST_F(CheckerTest, PrintWritesWhatSaveWould)
{
    const std::string path = Write("w.sch", "<Root><Node TravelTime=\"7\" ID=\"4\"/><Time value=\"a&amp;b\"/>"
                                            "<General Route=\"Express\"/></Root>");
    CScheduleDocument doc;
    ASSERT_TRUE(ReadScheduleFile(path.c_str(), doc));
    const CheckerRun run = Checker("--print " + path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, BuildScheduleText(doc).str());
    EXPECT_NE(run.out.find("<Time value=\"a&amp;b\"/>\r\n   <Node ID=\"4\" TravelTime=\"7\" Price=\"\"/>"),
              std::string::npos);
}

// Running without arguments and running with an unknown option both give status 2.
TEST_F(CheckerTest, CommandLine)
{
    EXPECT_EQ(Checker("--help").status, 0);
    EXPECT_NE(Checker("--help").out.find("Usage: sorbelin-check"), std::string::npos);
    EXPECT_EQ(Checker("--version").out, "sorbelin-check 1.0.0.1\n");
    EXPECT_EQ(Checker("").status, 2);
    EXPECT_EQ(Checker("--bogus x").status, 2);
}
