// Sorbelin - the schedule file writer.
#include "ScheduleWriter.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
// What each byte of a value becomes in the file: nothing for a byte that is
// written as it is, else its reference. '&', '<' and '"' are the markup
// characters; control characters are written as numeric references, since
// the reader normalises line ends in the raw text.
struct Escape
{
    std::array<std::array<char, 6>, 256> text{};
    std::array<unsigned char, 256> length{};
};

constexpr Escape kEscape = [] {
    Escape e{};
    auto set = [&](unsigned char c, std::string_view ref) {
        for (size_t i = 0; i < ref.size(); ++i)
            e.text[c][i] = ref[i];
        e.length[c] = static_cast<unsigned char>(ref.size());
    };
    for (int c = 0; c < 0x20; ++c)
    {
        std::array<char, 6> ref{'&', '#'};
        size_t n = 2;
        if (c >= 10)
            ref[n++] = static_cast<char>('0' + c / 10);
        ref[n++] = static_cast<char>('0' + c % 10);
        ref[n++] = ';';
        set(static_cast<unsigned char>(c), std::string_view(ref.data(), n));
    }
    set('&', "&amp;");
    set('<', "&lt;");
    set('"', "&quot;");
    return e;
}();

// The pieces of the file, in order, around the values.
constexpr std::string_view kHead = "<?xml version=\"1.0\" ?>\r\n<Root>\r\n   <General Route=\"";
constexpr std::string_view kGeneral[] = {"\" Vehicle=\"",         "\" LineNumber=\"", "\" TourID=\"",
                                         "\" StartName=\"",       "\" DestinationName=\"", "\" MapFile=\"",
                                         "\" NextScheduleFile=\"", "\" Daytime=\""};
constexpr std::string_view kGeneralEnd = "\"/>\r\n";
constexpr std::string_view kTime = "   <Time value=\"";
constexpr std::string_view kLineEnd = "\"/>\r\n";
constexpr std::string_view kNode = "   <Node ID=\"";
constexpr std::string_view kTravelTime = "\" TravelTime=\"";
constexpr std::string_view kPrice = "\" Price=\"";
constexpr std::string_view kTail = "</Root>";

// The text is built in two passes over the same sequence of pieces: one
// that counts the bytes, one that appends them into room made once. The
// same Emit routine drives both, so they cannot disagree.
class Counter
{
public:
    void Literal(std::string_view s) { m_size += s.size(); }
    void Value(const CString& v)
    {
        m_size += static_cast<size_t>(v.GetLength());
        for (const char c : v.view())
            if (const unsigned char n = kEscape.length[static_cast<unsigned char>(c)])
                m_size += n - 1u;
    }
    size_t size() const { return m_size; }

private:
    size_t m_size = 0;
};

class Appender
{
public:
    explicit Appender(char* out) : m_out(out) {}
    void Literal(std::string_view s)
    {
        std::memcpy(m_out, s.data(), s.size());
        m_out += s.size();
    }
    // One left-to-right pass; a reference produced here is never replaced
    // again.
    void Value(const CString& v)
    {
        const char* p = v.GetString();
        const char* end = p + v.GetLength();
        const char* run = p;
        for (; p < end; ++p)
        {
            const auto c = static_cast<unsigned char>(*p);
            if (const unsigned char n = kEscape.length[c])
            {
                Literal(std::string_view(run, static_cast<size_t>(p - run)));
                std::memcpy(m_out, kEscape.text[c].data(), n);
                m_out += n;
                run = p + 1;
            }
        }
        Literal(std::string_view(run, static_cast<size_t>(end - run)));
    }
    char* end() const { return m_out; }

private:
    char* m_out;
};

template <class Sink>
void Emit(const CScheduleDocument& doc, Sink& sink)
{
    sink.Literal(kHead);
    const CString* general[] = {&doc.m_strRoute,         &doc.m_strVehicle,          &doc.m_strLineNumber,
                                &doc.m_strTourID,        &doc.m_strStartName,        &doc.m_strDestinationName,
                                &doc.m_strMapFile,       &doc.m_strNextScheduleFile, &doc.m_strDaytime};
    sink.Value(*general[0]);
    for (size_t i = 0; i < 8; ++i)
    {
        sink.Literal(kGeneral[i]);
        sink.Value(*general[i + 1]);
    }
    sink.Literal(kGeneralEnd);
    for (const CString& time : doc.m_startTimes)
    {
        sink.Literal(kTime);
        sink.Value(time);
        sink.Literal(kLineEnd);
    }
    for (const Waypoint& wp : doc.m_waypoints)
    {
        sink.Literal(kNode);
        sink.Value(wp.m_strID);
        sink.Literal(kTravelTime);
        sink.Value(wp.m_strTravelTime);
        sink.Literal(kPrice);
        sink.Value(wp.m_strPrice);
        sink.Literal(kLineEnd);
    }
    sink.Literal(kTail);
}
} // namespace

CString BuildScheduleText(const CScheduleDocument& doc)
{
    Counter counter;
    Emit(doc, counter);
    std::string text(counter.size(), '\0');
    Appender appender(text.data());
    Emit(doc, appender);
    text.resize(static_cast<size_t>(appender.end() - text.data()));
    return CString(std::move(text));
}
