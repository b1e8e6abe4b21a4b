// Sorbelin - the schedule file writer.
#include "ScheduleWriter.h"

#include "platform/Memory.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The text is built in one pass. Room for the usual size of each line is
// made at the start (more is made, rarely, when values are long or need
// many references) and the text is cut to size at the end. Where the
// library lets a string grow without filling the new room first, the room
// is taken whole; otherwise it is handed out 64 KiB at a time, so that the
// zero-filling of each piece happens while the piece is still in the cache
// that the writing then uses.
class Appender
{
public:
    Appender(std::string& text, size_t expected)
        : m_text(text)
    {
        m_text.reserve(expected);
        AdviseLargePages(m_text.data(), expected);
        m_out = m_end = m_text.data();
    }

    // Room for n more bytes, and some to spare: a value takes at most six
    // bytes for each of its bytes, and sixteen for a short one's block.
    void Need(size_t n)
    {
        if (static_cast<size_t>(m_end - m_out) < n + 16)
            MakeRoom(n + 16);
    }
    static size_t Bound(const CString& v) { return static_cast<size_t>(v.GetLength()) * 6 + 16; }

    // Copies a literal piece; the caller has made room for it (Need).
    void Literal(std::string_view s)
    {
        std::memcpy(m_out, s.data(), s.size());
        m_out += s.size();
    }

    // Copies a value, writing a reference for each byte that needs one; the
    // caller has made room for Bound(v) bytes (Need).
    void Value(const CString& v)
    {
        const std::string_view s = v.view();
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const auto* end = p + s.size();
        char* out = m_out;
#if defined(__SSE2__)
        if (s.size() < 16)
        {
            // A short value is looked at and copied as one block of sixteen
            // bytes, with no loop whose length would have to be guessed.
            // Its storage always holds sixteen bytes: the string's own
            // buffer, or a heap block for more than fifteen characters.
            static_assert(sizeof(std::string) >= 24);
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i control = _mm_cmplt_epi8(_mm_xor_si128(bytes, _mm_set1_epi8(char(0x80))),
                                                   _mm_set1_epi8(char(0x80 + 0x20)));
            const __m128i markup = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                                             _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
                                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
            const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, markup))) &
                                   ((1u << s.size()) - 1);
            if (!found)
            {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
                m_out = out + s.size();
                return;
            }
        }
        else
#endif
        {
            // Copied as it is, and looked at on the way; most values need
            // no reference at all.
            unsigned char special = 0;
            for (const auto* q = p; q < end; ++q)
            {
                special |= kEscape.length[*q];
                *out++ = static_cast<char>(*q);
            }
            if (!special)
            {
                m_out = out;
                return;
            }
        }
        out = m_out;
        for (; p < end; ++p)
        {
            const unsigned char c = *p;
            if (const unsigned char n = kEscape.length[c])
            {
                std::memcpy(out, kEscape.text[c].data(), 6);
                out += n;
            }
            else
                *out++ = static_cast<char>(c);
        }
        m_out = out;
    }

    // Cuts the text to what was written.
    void Finish() { m_text.resize(static_cast<size_t>(m_out - m_text.data())); }

private:
    static constexpr size_t kPiece = size_t{64} << 10;

    void MakeRoom(size_t n)
    {
        const size_t used = static_cast<size_t>(m_out - m_text.data());
        const size_t size = m_text.size() + std::max(kPiece, n);
        if (size > m_text.capacity())
        {
            std::string bigger;
            bigger.reserve(std::max(size, m_text.capacity() * 2));
            AdviseLargePages(bigger.data(), bigger.capacity());
            bigger.assign(m_text, 0, used);
            m_text.swap(bigger);
        }
#if defined(__cpp_lib_string_resize_and_overwrite)
        // Everything reserved, unfilled: the writing fills it.
        m_text.resize_and_overwrite(m_text.capacity(), [](char*, size_t room) { return room; });
#else
        m_text.resize(size);
#endif
        m_out = m_text.data() + used;
        m_end = m_text.data() + m_text.size();
    }

    std::string& m_text;
    char* m_out = nullptr;
    char* m_end = nullptr;
};

template <class Sink>
void Emit(const CScheduleDocument& doc, Sink& sink)
{
    const CString* general[] = {&doc.m_strRoute,         &doc.m_strVehicle,          &doc.m_strLineNumber,
                                &doc.m_strTourID,        &doc.m_strStartName,        &doc.m_strDestinationName,
                                &doc.m_strMapFile,       &doc.m_strNextScheduleFile, &doc.m_strDaytime};
    sink.Need(kHead.size());
    sink.Literal(kHead);
    sink.Need(Sink::Bound(*general[0]));
    sink.Value(*general[0]);
    for (size_t i = 0; i < 8; ++i)
    {
        sink.Need(kGeneral[i].size() + Sink::Bound(*general[i + 1]));
        sink.Literal(kGeneral[i]);
        sink.Value(*general[i + 1]);
    }
    sink.Need(kGeneralEnd.size());
    sink.Literal(kGeneralEnd);
    for (const CString& time : doc.m_startTimes)
    {
        // Room for the whole line at once.
        sink.Need(kTime.size() + Sink::Bound(time) + kLineEnd.size());
        sink.Literal(kTime);
        sink.Value(time);
        sink.Literal(kLineEnd);
    }
    constexpr size_t kNodeLiterals = kNode.size() + kTravelTime.size() + kPrice.size() + kLineEnd.size();
    for (const Waypoint& wp : doc.m_waypoints)
    {
        sink.Need(kNodeLiterals + Sink::Bound(wp.m_strID) + Sink::Bound(wp.m_strTravelTime) +
                  Sink::Bound(wp.m_strPrice));
        sink.Literal(kNode);
        sink.Value(wp.m_strID);
        sink.Literal(kTravelTime);
        sink.Value(wp.m_strTravelTime);
        sink.Literal(kPrice);
        sink.Value(wp.m_strPrice);
        sink.Literal(kLineEnd);
    }
    sink.Need(kTail.size());
    sink.Literal(kTail);
}
} // namespace

CString BuildScheduleText(const CScheduleDocument& doc)
{
    // A line of a waypoint with short values takes about 55 bytes, one of
    // a start time about 30.
    size_t expected = 512;
    for (const CString* v : {&doc.m_strRoute, &doc.m_strVehicle, &doc.m_strLineNumber, &doc.m_strTourID,
                             &doc.m_strStartName, &doc.m_strDestinationName, &doc.m_strMapFile,
                             &doc.m_strNextScheduleFile, &doc.m_strDaytime})
        expected += static_cast<size_t>(v->GetLength());
    expected += doc.m_startTimes.size() * 32 + doc.m_waypoints.size() * 64;
    std::string text;
    Appender appender(text, expected);
    Emit(doc, appender);
    appender.Finish();
    return CString(std::move(text));
}
