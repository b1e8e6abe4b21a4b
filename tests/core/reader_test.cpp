#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace
{
class TempDir
{
public:
    TempDir()
    {
        char tmpl[] = "/tmp/sorbelin-test-XXXXXX";
        m_path = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(m_path); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_path + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string Schedule(const std::string& body)
{
    return "<?xml version=\"1.0\" ?>\r\n<Root>\r\n" + body + "</Root>";
}
} // namespace

TEST(ScheduleReader, ReadsAFileAsTheEditorLoadsIt)
{
    TempDir dir;
    const std::string path = dir.Write(
        "a.sch", Schedule("<Time value=\"1\"/><Node ID=\"4\" TravelTime=\"7\" Price=\"2.00\"/><Time/>"
                          "<General Route=\" City\" Vehicle=\"Trolley Bus\" StartName=\"a &amp; &lt;b&gt; &quot;c&quot;\"/>"
                          "<General Route=\"Second\"/><Other><Node ID=\"nested\"/></Other>"));
    CScheduleDocument doc;
    ASSERT_TRUE(ReadScheduleFile(path.c_str(), doc));
    EXPECT_EQ(doc.m_strRoute, " City");
    EXPECT_EQ(doc.m_strVehicle, "Trolley Bus");
    EXPECT_EQ(doc.m_strDaytime, "");
    EXPECT_EQ(doc.m_strStartName, "a & <b> \"c\"");
    EXPECT_EQ(doc.m_startTimes, (std::vector<CString>{"1", ""}));
    ASSERT_EQ(doc.m_waypoints.size(), 1u);
    EXPECT_EQ(doc.m_waypoints[0].m_strTravelTime, "7");
    EXPECT_EQ(doc.m_waypoints[0].m_strID, "4");
    EXPECT_EQ(doc.m_waypoints[0].m_strPrice, "2.00");
}

TEST(ScheduleReader, AFileWithoutRootLoadsAndTakesNothing)
{
    TempDir dir;
    for (const std::string& text : {std::string("<root><General Route=\"X\"/></root>"),
                                    std::string("<Schedule/>"), std::string("<?xml version=\"1.0\" ?")})
    {
        CScheduleDocument doc;
        EXPECT_TRUE(ReadScheduleFile(dir.Write("r.sch", text).c_str(), doc)) << text;
        EXPECT_EQ(doc.m_strRoute, "City");
        EXPECT_TRUE(doc.m_waypoints.empty());
    }
}

TEST(ScheduleReader, RefusesWhatItCannotReadWithAReason)
{
    TempDir dir;
    struct Case
    {
        std::string name;
        std::string path;
    } cases[] = {
        {"missing", dir.path() + "/missing.sch"},
        {"folder", dir.path()},
        {"empty", dir.Write("empty.sch", "")},
        {"unclosed", dir.Write("unclosed.sch", Schedule("<Node ID=\"1\" TravelTime=\"0\" Price=\"2\">"))},
        {"deep", dir.Write("deep.sch", [] {
             std::string s;
             for (int i = 0; i < 50000; ++i)
                 s += "<a>";
             return s;
         }())},
        {"attributes", dir.Write("attrs.sch", [] {
             std::string s = "<Root><General";
             for (int i = 0; i < 100000; ++i)
                 s += " a" + std::to_string(i) + "=\"1\"";
             return s + "/></Root>";
         }())},
    };
    for (const Case& c : cases)
    {
        CScheduleDocument doc;
        std::string reason;
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(ReadScheduleFile(c.path.c_str(), doc, &reason)) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_EQ(doc.m_strRoute, "City") << c.name;
    }
}

TEST(ScheduleReader, NestingWithinTheBoundLoads)
{
    TempDir dir;
    std::string deep = "<Root><General Route=\"Express\"/>";
    for (int i = 0; i < 500; ++i)
        deep += "<a b='>' c=\"/>\">";
    for (int i = 0; i < 500; ++i)
        deep += "</a>";
    CScheduleDocument doc;
    ASSERT_TRUE(ReadScheduleFile(dir.Write("ok.sch", deep + "</Root>").c_str(), doc));
    EXPECT_EQ(doc.m_strRoute, "Express");
}

TEST(ScheduleReader, ReadsWindows1252AsUtf8)
{
    TempDir dir;
    struct Case
    {
        std::string raw;
        std::string utf8;
    } cases[] = {
        {"Wei\xDF", "Wei\xC3\x9F"},
        {"B\xE4r", "B\xC3\xA4r"},
        {"Hauptstra\xDF" "e &amp; \x80", "Hauptstra\xC3\x9F" "e & \xE2\x82\xAC"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"}, // already UTF-8: unchanged
    };
    for (const Case& c : cases)
    {
        CScheduleDocument doc;
        ASSERT_TRUE(ReadScheduleFile(
            dir.Write("w.sch", Schedule("<General StartName=\"" + c.raw + "\"/>")).c_str(), doc));
        EXPECT_EQ(doc.m_strStartName.str(), c.utf8);
    }
    // A file that ends right after a lead byte.
    CScheduleDocument doc;
    EXPECT_FALSE(ReadScheduleFile(dir.Write("t.sch", "<Root><General StartName=\"\xC3").c_str(), doc));
}

TEST(ScheduleReader, NormalisesLineEndsAndStopsAtNul)
{
    std::string text = "a\r\nb\rc\n\r\nd";
    std::string reason;
    ASSERT_TRUE(PrepareScheduleText(text, &reason));
    EXPECT_EQ(text, "a\nb\nc\n\nd");
    text = std::string("ab\0cd", 5);
    ASSERT_TRUE(PrepareScheduleText(text, &reason));
    EXPECT_EQ(text, "ab");
}

// Random documents written and read back give the same texts and lists.
class RoundTrip : public testing::TestWithParam<bool>
{
};

TEST_P(RoundTrip, WrittenDocumentsReadBackUnchanged)
{
    const bool anyUtf8 = GetParam();
    std::mt19937 rng(anyUtf8 ? 7 : 3);
    auto text = [&] {
        std::string s;
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i)
        {
            if (!anyUtf8)
            {
                s += static_cast<char>(0x20 + rng() % 95);
                continue;
            }
            switch (rng() % 6)
            {
            case 0: s += "&<\"\t\n\r"[rng() % 6]; break;
            case 1: s += static_cast<char>(1 + rng() % 31); break;
            case 2: s += "\xC3\xA4"; break;         // ä
            case 3: s += "\xE2\x82\xAC"; break;     // €
            case 4: s += "\xF0\x9F\x9A\x8C"; break; // bus
            default: s += static_cast<char>(0x20 + rng() % 95);
            }
        }
        return CString(s);
    };
    TempDir dir;
    for (int round = 0; round < 200; ++round)
    {
        CScheduleDocument doc;
        for (CString* s : {&doc.m_strRoute, &doc.m_strVehicle, &doc.m_strLineNumber, &doc.m_strTourID,
                           &doc.m_strStartName, &doc.m_strDestinationName, &doc.m_strMapFile,
                           &doc.m_strNextScheduleFile, &doc.m_strDaytime})
            *s = text();
        for (int i = static_cast<int>(rng() % 4); i > 0; --i)
            doc.m_startTimes.push_back(text());
        for (int i = static_cast<int>(rng() % 4); i > 0; --i)
            doc.m_waypoints.push_back({text(), text(), text()});
        const std::string path = dir.Write("rt.sch", BuildScheduleText(doc).str());
        CScheduleDocument back;
        back.m_strRoute = back.m_strVehicle = back.m_strDaytime = "";
        ASSERT_TRUE(ReadScheduleFile(path.c_str(), back)) << BuildScheduleText(doc).str();
        EXPECT_EQ(BuildScheduleText(back), BuildScheduleText(doc));
        EXPECT_EQ(back.m_strStartName, doc.m_strStartName);
        ASSERT_EQ(back.m_waypoints.size(), doc.m_waypoints.size());
        for (size_t i = 0; i < doc.m_waypoints.size(); ++i)
            EXPECT_EQ(back.m_waypoints[i].m_strPrice, doc.m_waypoints[i].m_strPrice);
        EXPECT_EQ(back.m_startTimes, doc.m_startTimes);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTrip, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "AnyUtf8" : "PrintableAscii"; });
