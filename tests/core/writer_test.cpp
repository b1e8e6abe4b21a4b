/*
 * Checks the exact bytes the schedule writer produces: an XML declaration, a Root element and one
 * General line, then every start time and every waypoint. Each line ends in CRLF and child lines
 * carry three spaces of indent, but nothing follows the closing tag. Byte counts are asserted next
 * to the strings, so a changed attribute or separator also shows up as a length mismatch. A
 * parameterised suite pins how the StartName value is escaped.
 */
#include "schedule/ScheduleWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Text(const CScheduleDocument& doc)
{
    return BuildScheduleText(doc).str();
}

const std::string kGeneralDefault =
    "   <General Route=\"City\" Vehicle=\"Bus\" LineNumber=\"\" TourID=\"\" StartName=\"\" "
    "DestinationName=\"\" MapFile=\"\" NextScheduleFile=\"\" Daytime=\"Day\"/>";
} // namespace

TEST(ScheduleWriter, NewDocumentIsFourLinesOf182Bytes)
{
    const std::string text = Text(CScheduleDocument());
    // 182 bytes breaks down as the 22-byte declaration plus CRLF (24), "<Root>" plus CRLF (8), the
    // 141-byte General line plus CRLF (143), and "</Root>" (7) with nothing after it.
    EXPECT_EQ(text, "<?xml version=\"1.0\" ?>\r\n<Root>\r\n" + kGeneralDefault + "\r\n</Root>");
    EXPECT_EQ(kGeneralDefault.size(), 141u);
    EXPECT_EQ(text.size(), 182u);
}

TEST(ScheduleWriter, WorkedExampleIs309Bytes)
{
    CScheduleDocument doc;
    doc.m_strRoute = "Express";
    doc.m_strDaytime = "Night";
    doc.m_startTimes.push_back("12.00");
    // Waypoint fields go travel time, ID, price, but the Node line writes ID first, so this entry
    // becomes ID="-1" TravelTime="0".
    doc.m_waypoints.push_back({"0", "-1", "2.00"});
    doc.m_waypoints.push_back({"0", "-1", "2.00"});

    const std::string node = "   <Node ID=\"-1\" TravelTime=\"0\" Price=\"2.00\"/>";
    const std::string general =
        "   <General Route=\"Express\" Vehicle=\"Bus\" LineNumber=\"\" TourID=\"\" StartName=\"\" "
        "DestinationName=\"\" MapFile=\"\" NextScheduleFile=\"\" Daytime=\"Night\"/>";
    // 146 is the default 141 plus 3 for "Express" over "City" and 2 for "Night" over "Day".
    EXPECT_EQ(general.size(), 146u);
    EXPECT_EQ(node.size(), 46u);
    const std::string expected = "<?xml version=\"1.0\" ?>\r\n<Root>\r\n" + general +
                                 "\r\n   <Time value=\"12.00\"/>\r\n" + node + "\r\n" + node +
                                 "\r\n</Root>";
    EXPECT_EQ(Text(doc), expected);
    // 309 = 24 + 8 + 148 (General line and CRLF) + 26 (Time line and CRLF) + 2 × 48 (Node lines
    // and CRLF) + 7 for the closing tag.
    EXPECT_EQ(Text(doc).size(), 309u);
    EXPECT_EQ(Text(doc), Text(doc)); // writing twice gives the same text
}

TEST(ScheduleWriter, AllTimesBeforeAllNodesWithAttributesInFileOrder)
{
    CScheduleDocument doc;
    doc.m_startTimes = {"1", "2", "3"};
    std::string text = Text(doc);
    EXPECT_NE(text.find(kGeneralDefault + "\r\n   <Time value=\"1\"/>\r\n   <Time value=\"2\"/>\r\n"
                                          "   <Time value=\"3\"/>\r\n</Root>"),
              std::string::npos);
    EXPECT_EQ(text.find("<Node"), std::string::npos);

    doc.m_startTimes.clear();
    doc.m_waypoints.push_back({"7", "4", "2.00"}); // travel time, id, price
    text = Text(doc);
    EXPECT_NE(text.find(kGeneralDefault + "\r\n   <Node ID=\"4\" TravelTime=\"7\" Price=\"2.00\"/>\r\n</Root>"),
              std::string::npos);
    // The output ends on the closing tag itself, with no trailing CRLF.
    EXPECT_EQ(text.substr(text.size() - 7), "</Root>");
}

// Each case: a StartName value and how the General line writes it.
struct EscapeCase
{
    const char* name;
    std::string value;
    std::string written;
};

class WriterEscaping : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(WriterEscaping, WritesTheValueInOnePass)
{
    CScheduleDocument doc;
    doc.m_strStartName = CString(GetParam().value);
    const std::string text = Text(doc);
    const std::string prefix = "StartName=\"";
    const size_t at = text.find(prefix) + prefix.size();
    const size_t end = text.find("\" DestinationName=");
    // The value is cut out between the StartName opening quote and the quote that starts
    // DestinationName.
    EXPECT_EQ(text.substr(at, end - at), GetParam().written);
}

// The 22-byte case shows that only the double quote, less-than, ampersand and controls below 0x20
// are replaced, the controls by decimal references. Greater-than, apostrophe, 0x7F and UTF-8 bytes
// pass through, and an existing "&amp;" is escaped again rather than kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterEscaping,
    testing::Values(
        EscapeCase{"QuotesAndLessThanIn22Bytes", "A \"B\" <C>", "A &quot;B&quot; &lt;C>"},
        EscapeCase{"AmpReference", "&amp;", "&amp;amp;"},
        EscapeCase{"Backslashes", "Strings\\Maps\\line5.dds", "Strings\\Maps\\line5.dds"},
        EscapeCase{"EdgeBlanks", " City ", " City "},
        EscapeCase{"ApostropheAndGreater", "it's > 2", "it's > 2"},
        EscapeCase{"NumberLikeUnchanged", "007", "007"},
        EscapeCase{"Utf8Unchanged", "Hauptstra\xC3\x9F" "e", "Hauptstra\xC3\x9F" "e"},
        EscapeCase{"ControlCharacters", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        EscapeCase{"LowestControls", std::string("\x01\x1F", 2), "&#1;&#31;"},
        EscapeCase{"DeleteUnchanged", "\x7F", "\x7F"}),
    [](const testing::TestParamInfo<EscapeCase>& p) { return p.param.name; });
