/*
 * Tests reading schedule files into a CScheduleDocument, mostly from files written into a fresh
 * temporary directory. ReadScheduleFile returns false and fills an optional reason when it refuses
 * a file, and the refusal tests check that the document keeps its defaults. A file without a Root
 * element still loads. The limits kMaxScheduleNesting, kMaxScheduleAttributes and
 * MaxScheduleFileBytes are probed just inside and just outside. Round trips write with
 * BuildScheduleText, read the result back and compare the rewritten text.
 */
#include "schedule/ScheduleReader.h"
#include "schedule/ScheduleWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace
{
class TempDir
{
public:
    // A random name under the system temp directory is tried until create_directory reports that
    // it made a new directory, so an existing one is never taken over.
    TempDir()
    {
        std::random_device random;
        do
            m_path = (fs::temp_directory_path() / ("sorbelin-test-" + std::to_string(random()))).string();
        while (!fs::create_directory(m_path));
    }
    // Removes the directory and every file written into it.
    ~TempDir() { fs::remove_all(m_path); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = m_path + "/" + name;
        // Binary mode keeps CR LF and all other bytes as given. The temporary stream is closed
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Sets a file's size without writing to it (a sparse file where the file
// system has them). The C runtime on Windows takes 32-bit sizes only.
void SetFileSize(const std::string& path, uint64_t size)
{
#ifdef _WIN32
    // Share mode 0 opens the file for this handle alone; ASSERT_NE returns from this void function
    // if the open failed.
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    EXPECT_TRUE(::SetFilePointerEx(h, at, nullptr, FILE_BEGIN) && ::SetEndOfFile(h));
    ::CloseHandle(h);
#else
    fs::resize_file(path, size);
#endif
}

// Puts a body between the declaration and Root lines, with CR LF, as the writer's output begins,
// and adds no line end after the closing tag.
std::string Schedule(const std::string& body)
{
    return "<?xml version=\"1.0\" ?>\r\n<Root>\r\n" + body + "</Root>";
}
} // namespace

TEST(ScheduleReader, ReadsAFileAsTheEditorLoadsIt)
{
    // Elements come in any order. A second General does not replace the first's Route. Attributes
    // the General lacks become empty, so Daytime loses its default Day. A Time without a value
    // gives an empty start time, and a Node inside another element is not a waypoint. Leading
    // spaces stay and references are decoded.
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
    // A lower-case root, another root element and a declaration cut short all load and leave the
    // document as constructed.
    for (const std::string& text : {std::string("<root><General Route=\"X\"/></root>"),
                                    std::string("<Schedule/>"), std::string("<?xml version=\"1.0\" ?")})
    {
        CScheduleDocument doc;
        EXPECT_TRUE(ReadScheduleFile(dir.Write("r.sch", text).c_str(), doc)) << text;
        EXPECT_EQ(doc.m_strRoute, "City");
        EXPECT_TRUE(doc.m_waypoints.empty());
    }
}

// Each refused file starts like a schedule, with a Route and a start time,
// before its fault: nothing of it may reach the document.
TEST(ScheduleReader, RefusesWhatItCannotReadWithAReason)
{
    TempDir dir;
    const std::string start = "<?xml version=\"1.0\" ?>\n<Root><General Route=\"Express\"/><Time value=\"1\"/>";
    // Repeats an opening tag n times, with no closing tags.
    auto nest = [](const std::string& open, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += open;
        return s;
    };
    // One Node with n attributes a0, a1 and so on, each set to 1.
    auto attributes = [](int n) {
        std::string s = "<Node";
        for (int i = 0; i < n; ++i)
            s += " a" + std::to_string(i) + "=\"1\"";
        return s + "/>";
    };
    struct Case
    {
        std::string name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"unclosed", start + "<Node ID=\"1\" TravelTime=\"0\" Price=\"2\">"},
        {"deep after the declaration", start + nest("<a>", 60000)},
        {"deep after a processing instruction", "<?pi x?>" + start + nest("<a>", 60000)},
        {"deep after a comment", "<!-- <a> -->" + start + nest("<a>", 60000)},
        {"deep after a DOCTYPE", "<!DOCTYPE Root SYSTEM \"x.dtd\">" + start + nest("<a>", 60000)},
        {"deep names starting with 0x7F", start + nest("<\x7F>", 60000)},
        {"deep names starting with a high byte", start + nest("<\xC3\xA4>", 60000)},
        {"deep names starting with a Windows-1252 byte", start + nest("<\xE4>", 60000)},
        {"deep, quotes holding markup", start + nest("<a b='</a>' c=\"/>\">", 33)},
        {"deep, end tags hidden in references", start + nest("<a>&#x</a>x1;", 33)},
        {"just too deep", start + nest("<a>", 31) + "<b/>"},
        {"many attributes after the declaration", start + attributes(60000)},
        {"just too many attributes", start + attributes(kMaxScheduleAttributes + 1)},
        {"unquoted attribute values", start + "<Node a=1 " + attributes(kMaxScheduleAttributes).substr(5)},
    };
    for (const Case& c : cases)
    {
        CScheduleDocument doc;
        std::string reason;
        // Every text must be refused with a reason. The last case drops the leading <Node so that
        // an unquoted a=1 comes first, followed by the full set of quoted attributes.
        EXPECT_FALSE(ReadScheduleFile(dir.Write("bad.sch", c.text).c_str(), doc, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_EQ(doc.m_strRoute, "City") << c.name;
        EXPECT_TRUE(doc.m_startTimes.empty()) << c.name;
    }
    // A missing file and a path naming a directory are refused with a reason as well.
    for (const std::string& path : {dir.path() + "/missing.sch", dir.path()})
    {
        CScheduleDocument doc;
        std::string reason;
        EXPECT_FALSE(ReadScheduleFile(path.c_str(), doc, &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
}

// Markup that only looks deep, and the deepest and widest files taken.
TEST(ScheduleReader, TakesEverythingWithinTheBounds)
{
    TempDir dir;
    // Unlike the refusal test's lambda, this one wraps each level in its matching close tag, so n
    // levels are properly closed.
    auto nest = [](const std::string& open, const std::string& close, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s = open + s + close;
        return s;
    };
    std::string wide = "<Node";
    for (int i = 0; i < kMaxScheduleAttributes; ++i)
        wide += " a" + std::to_string(i) + "=\"1\"";
    wide += "/>";
    // The first two reach the nesting limit inside Root, the second with the widest Node allowed.
    // The others hold many opening tags inside a quoted value, a comment, a CDATA section and a
    // DOCTYPE internal subset, and none of these may count as depth.
    const std::string texts[] = {
        nest("<a>", "</a>", kMaxScheduleNesting - 1),
        nest("<a>", "</a>", kMaxScheduleNesting - 2) + wide,
        nest("<a>", "</a>", 5) + "<a v='" + nest("<a>", "", 100) + "'/>",
        "<!--" + nest("<a>", "", 100) + "-->" + "<![CDATA[" + nest("<a>", "", 100) + "]]>",
        "<!DOCTYPE x [" + nest("<!a", "", 100) + "]>",
    };
    for (const std::string& inner : texts)
    {
        CScheduleDocument doc;
        std::string reason;
        const std::string text = "<?xml version=\"1.0\" ?>\n<Root><General Route=\"Express\"/>" + inner + "</Root>";
        ASSERT_TRUE(ReadScheduleFile(dir.Write("ok.sch", text).c_str(), doc, &reason)) << inner << ": " << reason;
        EXPECT_EQ(doc.m_strRoute, "Express");
    }
}

TEST(ScheduleReader, RefusesAFileTooLargeToLoad)
{
    TempDir dir;
    const std::string path = dir.Write("huge.sch", "<Root/>");
    SetFileSize(path, MaxScheduleFileBytes() + 1); // sparse: takes no room on disk
    CScheduleDocument doc;
    std::string reason;
    EXPECT_FALSE(ReadScheduleFile(path.c_str(), doc, &reason));
    // The reason names the limit. A size of 100 GiB (100 << 30 bytes) must be refused too.
    EXPECT_NE(reason.find("larger than"), std::string::npos) << reason;
    SetFileSize(path, uint64_t{100} << 30);
    EXPECT_FALSE(ReadScheduleFile(path.c_str(), doc, &reason));
}

// References to values that are not Unicode scalar values become U+FFFD,
// and what is read that way writes back to a file that reads back the same.
TEST(ScheduleReader, ReferencesToNoCharacterBecomeReplacementCharacters)
{
    TempDir dir;
    // U+FFFD as UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case
    {
        std::string value;
        std::string read;
    } cases[] = {
        {"&#xD800;", fffd},
        {"a&#xDFFF;b", "a" + fffd + "b"},
        {"&#x110000;", fffd},
        {"&#x200000;", fffd},
        {"a&#0;b", "a" + fffd + "b"},
        {"&#;&#x;", fffd + fffd},
        {"&#65;&#x42;&#x10FFFF;", "AB\xF4\x8F\xBF\xBF"},
        {"&#xD7FF;&#xE000;", "\xED\x9F\xBF\xEE\x80\x80"},
    };
    // Surrogates, values above 10FFFF, zero and empty references give U+FFFD. The last two cases
    // check that the valid values next to those ranges come out as UTF-8.
    for (const Case& c : cases)
    {
        CScheduleDocument doc;
        // The value is both an attribute of General and a Node ID, so both paths must decode it
        // the same way.
        const std::string text = "<Root><General StartName=\"" + c.value + "\"/><Node ID=\"" + c.value + "\"/></Root>";
        ASSERT_TRUE(ReadScheduleFile(dir.Write("r.sch", text).c_str(), doc)) << c.value;
        EXPECT_EQ(doc.m_strStartName.str(), c.read) << c.value;
        ASSERT_EQ(doc.m_waypoints.size(), 1u);
        EXPECT_EQ(doc.m_waypoints[0].m_strID.str(), c.read) << c.value;
        CScheduleDocument back;
        // Writing what was read and reading that again must give the same text as the first write.
        ASSERT_TRUE(ReadScheduleFile(dir.Write("w.sch", BuildScheduleText(doc).str()).c_str(), back));
        EXPECT_EQ(BuildScheduleText(back), BuildScheduleText(doc)) << c.value;
    }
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
    // Bytes that do not form UTF-8 are read as Windows-1252: DF becomes ß, E4 becomes ä, 80
    // becomes the euro sign, and valid UTF-8 is left alone. The literal is split after DF so that
    // the following e is not taken into the hex escape.
    for (const Case& c : cases)
    {
        CScheduleDocument doc;
        ASSERT_TRUE(ReadScheduleFile(
            dir.Write("w.sch", Schedule("<General StartName=\"" + c.raw + "\"/>")).c_str(), doc));
        EXPECT_EQ(doc.m_strStartName.str(), c.utf8);
    }
    // A file that ends right after a lead byte.
    CScheduleDocument doc;
    // A UTF-8 lead byte at the very end of the file makes the read fail.
    EXPECT_FALSE(ReadScheduleFile(dir.Write("t.sch", "<Root><General StartName=\"\xC3").c_str(), doc));

    // The byte-order mark goes before the encoding is decided, and what
    // follows a NUL byte decides nothing.
    struct Marked
    {
        std::string raw;
        std::string utf8;
    } marked[] = {
        {"\xEF\xBB\xBF<Root><General StartName=\"Caf\xE9\"/></Root>", "Caf\xC3\xA9"},
        {"<Root><General StartName=\"Caf\xC3\xA9\"/></Root>" + std::string(1, '\0') + "\xFF", "Caf\xC3\xA9"},
        {"\xEF\xBB\xBF<Root><General StartName=\"Caf\xC3\xA9\"/></Root>", "Caf\xC3\xA9"},
    };
    // A byte-order mark before a Latin byte still leads to conversion, an FF after a NUL causes
    // none, and a mark before UTF-8 text is dropped without changing the text.
    for (const Marked& m : marked)
    {
        CScheduleDocument d;
        ASSERT_TRUE(ReadScheduleFile(dir.Write("m.sch", m.raw).c_str(), d)) << m.raw;
        EXPECT_EQ(d.m_strStartName.str(), m.utf8);
    }
}

TEST(ScheduleReader, NormalisesLineEndsAndStopsAtNul)
{
    std::string text = "a\r\nb\rc\n\r\nd";
    std::string reason;
    // The LF before CR LF stays, so c is followed by two LFs.
    ASSERT_TRUE(PrepareScheduleText(text, &reason));
    EXPECT_EQ(text, "a\nb\nc\n\nd");
    text = std::string("ab\0cd", 5);
    // Everything from the NUL onward is dropped.
    ASSERT_TRUE(PrepareScheduleText(text, &reason));
    EXPECT_EQ(text, "ab");
}

// Random documents written and read back give the same texts and lists.
class RoundTrip : public testing::TestWithParam<bool>
{
};

TEST_P(RoundTrip, WrittenDocumentsReadBackUnchanged)
{
    // false draws printable ASCII only. true also draws markup characters, tabs and line ends,
    // other control characters, and two-, three- and four-byte UTF-8 sequences.
    const bool anyUtf8 = GetParam();
    std::mt19937 rng(anyUtf8 ? 7 : 3);
    auto text = [&] {
        std::string s;
        // From 0 to 11 draws, so empty values are covered as well.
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
            // The writer turns these into references. A tab or line end must come back as it was
            // and not go through line-end normalisation.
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

// Line ends become LF wherever they fall, against the plain rule (CR LF and
// a lone CR each become one LF), for every mix of line ends around the
// positions where the text is taken in blocks.
TEST(ScheduleReader, LineEndsBecomeLfAtEveryPosition)
{
    // The reference rule: a CR becomes LF and swallows an LF that directly follows it.
    const auto plain = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i)
        {
            if (s[i] != '\r')
                out += s[i];
            else
            {
                out += '\n';
                if (i + 1 < s.size() && s[i + 1] == '\n')
                    ++i;
            }
        }
        return out;
    };
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round)
    {
        // Lengths run from 0 to 69, and about one character in eight is CR and one in eight is LF.
        std::string text(static_cast<size_t>(random() % 70), 'x');
        for (char& c : text)
        {
            const unsigned r = random() % 8;
            c = r == 0 ? '\r' : r == 1 ? '\n' : static_cast<char>('a' + r);
        }
        std::string normalised = text;
        NormaliseScheduleBytes(normalised);
        ASSERT_EQ(normalised, plain(text)) << "round " << round;
    }
}
