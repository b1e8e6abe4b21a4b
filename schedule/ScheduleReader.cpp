// Sorbelin - reading schedule files.
#include "ScheduleReader.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace
{
// Length of the valid UTF-8 sequence at p (at most end), or 0.
int Utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    int len;
    unsigned min;
    unsigned cp;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2, min = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3, min = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    if (end - p < len)
        return 0;
    for (int i = 1; i < len; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool IsValidUtf8(const std::string& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end)
    {
        const int n = Utf8SequenceLength(p, end);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F; the five bytes
// the code page leaves unassigned map to the control characters of the
// same value, as Windows converts them.
const unsigned short kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string Cp1252ToUtf8(const std::string& in)
{
    std::string out;
    out.reserve(in.size() + in.size() / 8);
    for (const char ch : in)
    {
        const auto c = static_cast<unsigned char>(ch);
        unsigned cp = c;
        if (c >= 0x80 && c <= 0x9F)
            cp = kCp1252High[c - 0x80];
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
        {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Ends the text at a NUL byte and turns CR LF and lone CR into LF, in place.
void NormaliseLineEnds(std::string& s)
{
    const size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    size_t q = 0;
    for (size_t p = 0; p < s.size(); ++p)
    {
        if (s[p] == '\r')
        {
            s[q++] = '\n';
            if (p + 1 < s.size() && s[p + 1] == '\n')
                ++p;
        }
        else
            s[q++] = s[p];
    }
    s.resize(q);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool StartsWith(const char* p, const char* end, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return static_cast<size_t>(end - p) >= n && std::memcmp(p, prefix, n) == 0;
}

// Position after the first occurrence of token at or after p, or end.
const char* SkipPast(const char* p, const char* end, const char* token)
{
    const size_t n = std::strlen(token);
    for (; p + n <= end; ++p)
        if (std::memcmp(p, token, n) == 0)
            return p + n;
    return end;
}

// Scans the markup as TinyXML's parser walks it and measures the deepest
// element nesting and the most attributes on one element. Stops early once
// either bound is passed.
struct Shape
{
    int depth = 0;
    int attributes = 0;
};

// Reads the attributes of a tag from p (after its name) to its closing
// '>'; returns the position after the tag and sets selfClosing.
const char* ScanAttributes(const char* p, const char* end, int& count, bool& selfClosing)
{
    count = 0;
    selfClosing = false;
    while (p < end)
    {
        while (p < end && IsSpace(*p))
            ++p;
        if (p >= end)
            return end;
        if (*p == '/')
        {
            selfClosing = p + 1 < end && p[1] == '>';
            return p + (selfClosing ? 2 : 1);
        }
        if (*p == '>')
            return p + 1;
        // name
        while (p < end && !IsSpace(*p) && *p != '=' && *p != '>' && *p != '/')
            ++p;
        while (p < end && IsSpace(*p))
            ++p;
        if (p >= end || *p != '=')
            return end; // not an attribute: the parser stops here too
        ++count;
        if (count > kMaxScheduleAttributes)
            return end;
        ++p;
        while (p < end && IsSpace(*p))
            ++p;
        if (p < end && (*p == '"' || *p == '\''))
        {
            const char quote = *p++;
            while (p < end && *p != quote)
                ++p;
            if (p < end)
                ++p;
        }
        else
            while (p < end && !IsSpace(*p) && *p != '/' && *p != '>')
                ++p;
    }
    return end;
}

Shape MeasureShape(const std::string& text)
{
    Shape shape;
    int depth = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        const auto next = static_cast<unsigned char>(p + 1 < end ? p[1] : 0);
        if (StartsWith(p, end, "<!--"))
            p = SkipPast(p + 4, end, "-->");
        else if (StartsWith(p, end, "<![CDATA["))
            p = SkipPast(p + 9, end, "]]>");
        else if (StartsWith(p, end, "</"))
        {
            if (depth > 0)
                --depth;
            p = SkipPast(p, end, ">");
        }
        else if (StartsWith(p, end, "<?"))
        {
            int count;
            bool selfClosing;
            p = ScanAttributes(p + 2, end, count, selfClosing);
        }
        else if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || next == '_' || next >= 0x80)
        {
            ++p;
            while (p < end && !IsSpace(*p) && *p != '>' && *p != '/')
                ++p;
            int count;
            bool selfClosing;
            p = ScanAttributes(p, end, count, selfClosing);
            shape.attributes = std::max(shape.attributes, count);
            if (!selfClosing)
                shape.depth = std::max(shape.depth, ++depth);
            if (shape.depth > kMaxScheduleNesting || shape.attributes > kMaxScheduleAttributes)
                return shape;
        }
        else
            p = SkipPast(p, end, ">"); // declarations and unknown markup
    }
    return shape;
}
} // namespace

bool PrepareScheduleText(std::string& bytes, std::string* reason)
{
    if (!IsValidUtf8(bytes))
        bytes = Cp1252ToUtf8(bytes);
    if (StartsWith(bytes.data(), bytes.data() + bytes.size(), "\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    NormaliseLineEnds(bytes);
    const Shape shape = MeasureShape(bytes);
    if (shape.depth > kMaxScheduleNesting)
    {
        if (reason)
            *reason = "elements are nested more than " + std::to_string(kMaxScheduleNesting) + " levels deep";
        return false;
    }
    if (shape.attributes > kMaxScheduleAttributes)
    {
        if (reason)
            *reason = "an element has more than " + std::to_string(kMaxScheduleAttributes) + " attributes";
        return false;
    }
    return true;
}

bool LoadScheduleXml(const CString& path, TiXmlDocument& xml, std::string* reason)
{
    struct stat st;
    if (::stat(path.GetString(), &st) != 0)
    {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        if (reason)
            *reason = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return false;
    }
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in)
    {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad())
    {
        if (reason)
            *reason = "it could not be read";
        return false;
    }
    return ParseScheduleText(std::move(bytes), xml, reason);
}

bool ParseScheduleText(std::string bytes, TiXmlDocument& xml, std::string* reason)
{
    if (!PrepareScheduleText(bytes, reason))
        return false;
    // The text is UTF-8 now, whatever the file's declaration says.
    xml.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (xml.Error())
    {
        if (reason)
            *reason = std::string(xml.ErrorDesc()) +
                      (xml.ErrorRow() > 0 ? " (line " + std::to_string(xml.ErrorRow()) + ")" : std::string());
        return false;
    }
    return true;
}

ScheduleElements FindScheduleElements(const TiXmlDocument& xml)
{
    ScheduleElements found;
    if (const TiXmlElement* root = xml.FirstChildElement("Root"))
    {
        found.general = root->FirstChildElement("General");
        found.firstTime = root->FirstChildElement("Time");
        found.firstNode = root->FirstChildElement("Node");
    }
    return found;
}

CString AttributeText(const TiXmlElement& element, const char* name)
{
    return CString(element.Attribute(name));
}

void AssignGeneral(const TiXmlElement& g, CScheduleDocument& doc)
{
    doc.m_strRoute = AttributeText(g, "Route");
    doc.m_strVehicle = AttributeText(g, "Vehicle");
    doc.m_strDaytime = AttributeText(g, "Daytime");
    doc.m_strLineNumber = AttributeText(g, "LineNumber");
    doc.m_strTourID = AttributeText(g, "TourID");
    doc.m_strStartName = AttributeText(g, "StartName");
    doc.m_strDestinationName = AttributeText(g, "DestinationName");
    doc.m_strMapFile = AttributeText(g, "MapFile");
    doc.m_strNextScheduleFile = AttributeText(g, "NextScheduleFile");
}

Waypoint NodeWaypoint(const TiXmlElement& node)
{
    Waypoint wp;
    wp.m_strID = AttributeText(node, "ID");
    wp.m_strTravelTime = AttributeText(node, "TravelTime");
    wp.m_strPrice = AttributeText(node, "Price");
    return wp;
}

bool ReadScheduleFile(const CString& path, CScheduleDocument& doc, std::string* reason)
{
    TiXmlDocument xml;
    if (!LoadScheduleXml(path, xml, reason))
        return false;
    const ScheduleElements found = FindScheduleElements(xml);
    if (found.general)
        AssignGeneral(*found.general, doc);
    ForEachSibling(found.firstTime, [&](const TiXmlElement& e, int) {
        doc.m_startTimes.push_back(AttributeText(e, "value"));
    });
    ForEachSibling(found.firstNode, [&](const TiXmlElement& e, int) { doc.m_waypoints.push_back(NodeWaypoint(e)); });
    return true;
}
