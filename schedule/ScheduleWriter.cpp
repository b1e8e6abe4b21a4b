// Sorbelin - the schedule file writer.
#include "ScheduleWriter.h"

#include <array>

namespace
{
// Bytes that a value cannot hold as they are: '&', '<', '"' and the
// control characters.
constexpr auto kEscaped = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[static_cast<size_t>(c)] = true;
    table['&'] = table['<'] = table['"'] = true;
    return table;
}();

template <size_t N>
void AppendLiteral(CString& out, const char (&literal)[N])
{
    out.Append(literal, static_cast<int>(N - 1));
}

// Appends value in one left-to-right pass; a reference produced here is
// never replaced again.
void AppendEscaped(CString& out, const CString& value)
{
    const char* p = value.GetString();
    const int n = value.GetLength();
    int run = 0; // start of the pending run of unchanged bytes
    for (int i = 0; i < n; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (!kEscaped[c])
            continue;
        const char* ref = nullptr;
        char numeric[8];
        if (c == '&')
            ref = "&amp;";
        else if (c == '<')
            ref = "&lt;";
        else if (c == '"')
            ref = "&quot;";
        else
        {
            // "&#N;" with N of one or two digits.
            int k = 0;
            numeric[k++] = '&';
            numeric[k++] = '#';
            if (c >= 10)
                numeric[k++] = static_cast<char>('0' + c / 10);
            numeric[k++] = static_cast<char>('0' + c % 10);
            numeric[k++] = ';';
            numeric[k] = '\0';
            ref = numeric;
        }
        out.Append(p + run, i - run);
        out += ref;
        run = i + 1;
    }
    out.Append(p + run, n - run);
}
} // namespace

CString BuildScheduleText(const CScheduleDocument& doc)
{
    CString text;
    // Room for the usual line lengths up front; longer values still append
    // in amortised time.
    text.Preallocate(static_cast<int>(256 + 32 * doc.m_startTimes.size() + 56 * doc.m_waypoints.size()));
    AppendLiteral(text, "<?xml version=\"1.0\" ?>\r\n<Root>\r\n");

    AppendLiteral(text, "   <General Route=\"");
    AppendEscaped(text, doc.m_strRoute);
    AppendLiteral(text, "\" Vehicle=\"");
    AppendEscaped(text, doc.m_strVehicle);
    AppendLiteral(text, "\" LineNumber=\"");
    AppendEscaped(text, doc.m_strLineNumber);
    AppendLiteral(text, "\" TourID=\"");
    AppendEscaped(text, doc.m_strTourID);
    AppendLiteral(text, "\" StartName=\"");
    AppendEscaped(text, doc.m_strStartName);
    AppendLiteral(text, "\" DestinationName=\"");
    AppendEscaped(text, doc.m_strDestinationName);
    AppendLiteral(text, "\" MapFile=\"");
    AppendEscaped(text, doc.m_strMapFile);
    AppendLiteral(text, "\" NextScheduleFile=\"");
    AppendEscaped(text, doc.m_strNextScheduleFile);
    AppendLiteral(text, "\" Daytime=\"");
    AppendEscaped(text, doc.m_strDaytime);
    AppendLiteral(text, "\"/>\r\n");

    for (const CString& time : doc.m_startTimes)
    {
        AppendLiteral(text, "   <Time value=\"");
        AppendEscaped(text, time);
        AppendLiteral(text, "\"/>\r\n");
    }

    for (const Waypoint& wp : doc.m_waypoints)
    {
        AppendLiteral(text, "   <Node ID=\"");
        AppendEscaped(text, wp.m_strID);
        AppendLiteral(text, "\" TravelTime=\"");
        AppendEscaped(text, wp.m_strTravelTime);
        AppendLiteral(text, "\" Price=\"");
        AppendEscaped(text, wp.m_strPrice);
        AppendLiteral(text, "\"/>\r\n");
    }

    AppendLiteral(text, "</Root>");
    return text;
}
