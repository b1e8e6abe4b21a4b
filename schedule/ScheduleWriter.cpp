// Sorbelin - the schedule file writer.
#include "ScheduleWriter.h"

namespace
{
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
        const char* ref = nullptr;
        char numeric[8];
        if (c == '&')
            ref = "&amp;";
        else if (c == '<')
            ref = "&lt;";
        else if (c == '"')
            ref = "&quot;";
        else if (c < 0x20)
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
        else
            continue;
        out.Append(p + run, i - run);
        out += ref;
        run = i + 1;
    }
    out.Append(p + run, n - run);
}
} // namespace

CString BuildScheduleText(const CScheduleDocument& doc)
{
    CString text = "<?xml version=\"1.0\" ?>\r\n<Root>\r\n";

    text += "   <General Route=\"";
    AppendEscaped(text, doc.m_strRoute);
    text += "\" Vehicle=\"";
    AppendEscaped(text, doc.m_strVehicle);
    text += "\" LineNumber=\"";
    AppendEscaped(text, doc.m_strLineNumber);
    text += "\" TourID=\"";
    AppendEscaped(text, doc.m_strTourID);
    text += "\" StartName=\"";
    AppendEscaped(text, doc.m_strStartName);
    text += "\" DestinationName=\"";
    AppendEscaped(text, doc.m_strDestinationName);
    text += "\" MapFile=\"";
    AppendEscaped(text, doc.m_strMapFile);
    text += "\" NextScheduleFile=\"";
    AppendEscaped(text, doc.m_strNextScheduleFile);
    text += "\" Daytime=\"";
    AppendEscaped(text, doc.m_strDaytime);
    text += "\"/>\r\n";

    for (const CString& time : doc.m_startTimes)
    {
        text += "   <Time value=\"";
        AppendEscaped(text, time);
        text += "\"/>\r\n";
    }

    for (const Waypoint& wp : doc.m_waypoints)
    {
        text += "   <Node ID=\"";
        AppendEscaped(text, wp.m_strID);
        text += "\" TravelTime=\"";
        AppendEscaped(text, wp.m_strTravelTime);
        text += "\" Price=\"";
        AppendEscaped(text, wp.m_strPrice);
        text += "\"/>\r\n";
    }

    text += "</Root>";
    return text;
}
