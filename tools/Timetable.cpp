// Sorbelin - when each tour of a schedule reaches each waypoint.
#include "Timetable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{
// Day length in minutes (1440), used for both carrying days and splitting them off.
constexpr int kMinutesPerDay = 24 * 60;

bool AllDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Minutes after midnight of H.MM or HH.MM, or -1.
int StartMinutes(std::string_view s)
{
    // One or two hour digits, a dot, then exactly two minute digits: "7.05" gives 425; "07.5"
    // fails because its size is 4, not dot + 3 = 5; "123.45" fails because the dot is at 3.
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos || dot < 1 || dot > 2 || s.size() != dot + 3)
        return -1;
    const std::string_view hours = s.substr(0, dot);
    const std::string_view minutes = s.substr(dot + 1);
    if (!AllDigits(hours) || !AllDigits(minutes))
        return -1;
    const int h = std::stoi(std::string(hours));
    const int m = std::stoi(std::string(minutes));
    // Out-of-range fields fail, for example "24.00" or "9.60".
    return h <= 23 && m <= 59 ? h * 60 + m : -1;
}

// Decimal numbers of any length, as digit strings without leading zeros
// ("0" for zero).
std::string StripZeros(std::string s)
{
    // Empty or all-zero text gives "0".
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? "0" : s.substr(first);
}

// Schoolbook addition from the last digit on. The loop runs on while a carry is left, so "999" +
// "1" builds "0001", which reverses to "1000". Both inputs must be digit strings.
std::string AddDecimal(const std::string& a, const std::string& b)
{
    std::string sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    for (size_t i = 0; i < a.size() || i < b.size() || carry; ++i)
    {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        sum += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return StripZeros(sum);
}

// Splits a number of minutes into whole days and the minutes left.
void SplitDays(const std::string& minutes, std::string& days, int& rest)
{
    // Long division of the decimal string by 1440, one digit at a time. r stays below 1440, so r *
    // 10 + 9 always fits. Example "3000": r runs 3, 30, 300, 3000, giving days "0002" and rest
    // 120, so 2 days and 120 minutes.
    days.clear();
    long long r = 0;
    for (char c : minutes)
    {
        r = r * 10 + (c - '0');
        days += static_cast<char>('0' + r / kMinutesPerDay);
        r %= kMinutesPerDay;
    }
    days = StripZeros(days);
    rest = static_cast<int>(r);
}

std::string FormatTime(int minuteOfDay, const std::string& days)
{
    char hhmm[32];
    std::snprintf(hhmm, sizeof hhmm, "%02d.%02d", minuteOfDay / 60, minuteOfDay % 60);
    // For example "07.05" on the first day, or "07.05+2" two days later.
    return days == "0" ? std::string(hhmm) : std::string(hhmm) + "+" + days;
}

// Characters of a UTF-8 text, for aligning columns.
size_t Width(std::string_view s)
{
    // Counts bytes that are not UTF-8 continuation bytes, so "Müll" is 5 bytes but 4 wide.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string CsvField(const std::string& s)
{
    // Quoted only when the field holds a comma, quote, CR or LF. Inner quotes are doubled, so a"b
    // becomes "a""b".
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string quoted = "\"";
    for (char c : s)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Text for XML character data and attribute values. Characters XML 1.0
// cannot hold at all (control characters, U+FFFE, U+FFFF) become U+FFFD.
std::string XmlText(std::string_view s)
{
    // Works byte by byte. All five entities are escaped, so the result fits both element text and
    // quoted attributes. EF BF BE and EF BF BF are the UTF-8 forms of U+FFFE and U+FFFF.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&apos;";
        else if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            out += "\xEF\xBF\xBD";
        else if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
                 (static_cast<unsigned char>(s[i + 2]) == 0xBE || static_cast<unsigned char>(s[i + 2]) == 0xBF))
        {
            out += "\xEF\xBF\xBD";
            i += 2;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}
} // namespace

// A table with no rows counts as complete.
bool Timetable::complete() const
{
    for (const auto& row : rows)
        for (const TimetableCell& cell : row)
            if (!cell.known)
                return false;
    return true;
}

// Columns are start times and rows are waypoints. Each column keeps a running minute of the day
// and a decimal day count, advanced by each waypoint's travel time down the rows. An unreadable
// start time leaves its whole column unknown; the problem is listed and 0 minutes is used.
Timetable BuildTimetable(const CScheduleDocument& doc)
{
    Timetable t;
    const size_t columns = doc.m_startTimes.size();
    std::vector<int> minuteOfDay(columns, 0);
    std::vector<std::string> days(columns, "0");
    for (size_t c = 0; c < columns; ++c)
    {
        const std::string& text = doc.m_startTimes[c].str();
        t.startTimes.push_back(text);
        const int start = StartMinutes(text);
        t.startReadable.push_back(start >= 0);
        minuteOfDay[c] = std::max(start, 0);
        if (start < 0)
            t.problems.push_back("start time Time_" + std::to_string(c) + " \"" + text + "\" is not hh.mm");
    }
    // After the first unreadable travel time, every later row is unknown in all columns, because
    // each time builds on the one above. Later bad travel times are still reported. The first
    // waypoint's travel time is never read, since tours start there.
    bool readable = true; // every travel time so far
    std::vector<std::string> travelProblems;
    for (size_t w = 0; w < doc.m_waypoints.size(); ++w)
    {
        const Waypoint& wp = doc.m_waypoints[w];
        t.names.push_back("Waypoint_" + std::to_string(w));
        t.ids.push_back(wp.m_strID.str());
        // For example, a travel time of "1500" becomes 1 day and 60 minutes.
        std::string travelDays = "0";
        int travelRest = 0;
        if (w > 0)
        {
            const std::string& travel = wp.m_strTravelTime.str();
            if (!AllDigits(travel))
            {
                readable = false;
                travelProblems.push_back("travel time of Waypoint_" + std::to_string(w) + " \"" + travel +
                                         "\" is not a number of minutes");
            }
            else if (readable)
                SplitDays(travel, travelDays, travelRest);
        }
        std::vector<TimetableCell>& row = t.rows.emplace_back(columns);
        for (size_t c = 0; c < columns; ++c)
        {
            if (!t.startReadable[c] || !readable)
                continue;
            // Both the rest and the minute of the day are below 1440, so their sum is below 2880
            // and one subtraction is enough. Example: 23.30 plus 45 gives 1455, which becomes 15
            // with a carry of 1, shown as "00.15+1".
            minuteOfDay[c] += travelRest;
            std::string carry = "0";
            if (minuteOfDay[c] >= kMinutesPerDay)
            {
                minuteOfDay[c] -= kMinutesPerDay;
                carry = "1";
            }
            if (travelDays != "0" || carry != "0")
                days[c] = AddDecimal(AddDecimal(days[c], travelDays), carry);
            TimetableCell& cell = row[c];
            cell.known = true;
            cell.text = FormatTime(minuteOfDay[c], days[c]);
            // A double for plotting; a day count longer than 300 digits is taken as 1e300 days
            // instead of being parsed.
            cell.minutes = (days[c].size() > 300 ? 1e300 : std::strtod(days[c].c_str(), nullptr)) * kMinutesPerDay +
                           minuteOfDay[c];
        }
    }
    // Start-time problems come first, then travel-time problems in route order.
    t.problems.insert(t.problems.end(), travelProblems.begin(), travelProblems.end());
    return t;
}

// Each column is padded to its widest cell in characters, with two spaces between columns. The
// last column is never padded, so lines carry no trailing spaces.
std::string TimetableText(const Timetable& table)
{
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> head = {"Waypoint", "ID"};
    head.insert(head.end(), table.startTimes.begin(), table.startTimes.end());
    lines.push_back(head);
    for (size_t w = 0; w < table.rows.size(); ++w)
    {
        std::vector<std::string> line = {table.names[w], table.ids[w]};
        for (const TimetableCell& cell : table.rows[w])
            line.push_back(cell.text);
        lines.push_back(line);
    }
    // Sized from the header; every row has the same column count, one per start time.
    std::vector<size_t> widths(head.size(), 0);
    for (const auto& line : lines)
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], Width(line[i]));
    std::string out;
    for (const auto& line : lines)
    {
        std::string text;
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (i > 0)
                text += "  ";
            text += line[i];
            if (i + 1 < line.size())
                text.append(widths[i] - Width(line[i]), ' ');
        }
        out += text + "\n";
    }
    return out;
}

std::string TimetableCsv(const Timetable& table)
{
    // Cell times are not passed through CsvField, since FormatTime yields only digits, a dot and a
    // plus. Lines end in CRLF.
    std::string out = "Waypoint,ID";
    for (const std::string& start : table.startTimes)
        out += "," + CsvField(start);
    out += "\r\n";
    for (size_t w = 0; w < table.rows.size(); ++w)
    {
        out += CsvField(table.names[w]) + "," + CsvField(table.ids[w]);
        for (const TimetableCell& cell : table.rows[w])
            out += "," + cell.text;
        out += "\r\n";
    }
    return out;
}

// Draws time on the x axis and waypoints down the y axis, with one polyline per readable tour. The
// result is a standalone SVG document.
std::string TimetableSvg(const Timetable& table, const std::string& title)
{
    static const char* const kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                           "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};
    // The time span drawn: whole hours around every known time.
    double first = INFINITY, last = -INFINITY;
    for (const auto& row : table.rows)
        for (const TimetableCell& cell : row)
            if (cell.known)
            {
                first = std::min(first, cell.minutes);
                last = std::max(last, cell.minutes);
            }
    // With no known cells, first stays infinite and last negative infinite, so the comparison
    // fails and the span becomes 0 to 60 minutes.
    if (!(first <= last))
        first = 0, last = 60;
    // A graph shows at most a month; later times stay at its right edge.
    constexpr double kLongestSpan = 31.0 * kMinutesPerDay;
    last = std::min(last, first + kLongestSpan);
    const double startHour = std::floor(first / 60);
    const double endHour = std::max(std::ceil(last / 60), startHour + 1);
    const double hours = endHour - startHour;
    // Aims for 2400 units in all, at most 80 per hour: 10 hours gives 80 and 100 hours gives 24.
    // The lower bound keeps the width above zero.
    const double hourWidth = std::clamp(2400.0 / hours, 1e-9, 80.0);
    size_t labelWidth = 8;
    for (const std::string& name : table.names)
        labelWidth = std::max(labelWidth, Width(name));
    // About 7 units per character of the longest waypoint name, with at least 8 characters
    // allowed.
    const double left = 20 + 7.0 * static_cast<double>(labelWidth);
    const double top = 70;
    const double rowHeight = 28;
    const double plotWidth = hours * hourWidth;
    // Rows are rowHeight apart, so one row, or none, gives a height of zero.
    const double plotHeight = rowHeight * static_cast<double>(std::max<size_t>(table.rows.size(), 1) - 1);
    const double width = std::max(left + plotWidth + 40, 400.0);
    // Legend entries are 90 units wide; at least one fits per row.
    const size_t legendPerRow = std::max<size_t>(1, static_cast<size_t>((width - left - 20) / 90));
    const size_t legendRows = (table.startTimes.size() + legendPerRow - 1) / legendPerRow;
    const double height = top + plotHeight + 50 + 22.0 * static_cast<double>(legendRows);
    // Times past the end hour are drawn at the right edge.
    auto x = [&](double minutes) { return left + (std::min(minutes, endHour * 60) / 60 - startHour) * hourWidth; };
    auto y = [&](size_t row) { return top + rowHeight * static_cast<double>(row); };
    // Coordinates are written with one decimal place.
    auto num = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return std::string(buf);
    };

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height) +
           "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<title>" + XmlText(title) + "</title>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + num(left) + "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" + XmlText(title) +
           "</text>\n";
    // Hour grid, labelled with the time of day (and the day, after the first).
    svg += "<g class=\"grid\" stroke=\"#dddddd\">\n";
    // Keeps labels at least 40 units apart: at 24 units per hour, ceil(1.67) = 2, so every second
    // hour is labelled.
    const int step = static_cast<int>(std::max(1.0, std::ceil(40 / hourWidth)));
    for (double h = startHour; h <= endHour; h += step)
    {
        // For example, h = 30 gives day 1 and hour 6, labelled "06.00+1".
        const long long day = static_cast<long long>(std::floor(h / 24));
        const int hourOfDay = static_cast<int>(h - static_cast<double>(day) * 24);
        char label[48];
        std::snprintf(label, sizeof label, "%02d.00", hourOfDay);
        std::string text = label;
        if (day > 0)
            text += "+" + std::to_string(day);
        svg += "<line x1=\"" + num(x(h * 60)) + "\" y1=\"" + num(top - 10) + "\" x2=\"" + num(x(h * 60)) +
               "\" y2=\"" + num(top + plotHeight + 10) + "\"/>\n";
        svg += "<text x=\"" + num(x(h * 60)) + "\" y=\"" + num(top - 16) +
               "\" stroke=\"none\" fill=\"#555555\" text-anchor=\"middle\">" + text + "</text>\n";
    }
    svg += "</g>\n";
    // Waypoints down the side, in route order.
    svg += "<g class=\"waypoints\">\n";
    for (size_t w = 0; w < table.rows.size(); ++w)
    {
        svg += "<line x1=\"" + num(left) + "\" y1=\"" + num(y(w)) + "\" x2=\"" + num(left + plotWidth) + "\" y2=\"" +
               num(y(w)) + "\" stroke=\"#eeeeee\"/>\n";
        svg += "<text x=\"10\" y=\"" + num(y(w) + 4) + "\"><title>ID " + XmlText(table.ids[w]) + "</title>" +
               XmlText(table.names[w]) + "</text>\n";
    }
    svg += "</g>\n";
    // One line for each start time that can be read, through the times
    // that are known.
    svg += "<g class=\"tours\" fill=\"none\" stroke-width=\"2\">\n";
    for (size_t c = 0; c < table.startTimes.size(); ++c)
    {
        if (!table.startReadable[c])
            continue;
        std::string points;
        // Stops at the first unknown cell. In a readable column the known cells form an unbroken
        // run from the top, so the line covers all of them.
        for (size_t w = 0; w < table.rows.size() && table.rows[w][c].known; ++w)
            points += (points.empty() ? "" : " ") + num(x(table.rows[w][c].minutes)) + "," + num(y(w));
        // Colours repeat every ten start times.
        svg += "<polyline stroke=\"" + std::string(kColours[c % 10]) + "\" points=\"" + points + "\"><title>" +
               XmlText(table.startTimes[c]) + "</title></polyline>\n";
    }
    svg += "</g>\n";
    // The legend: each start time in its colour.
    svg += "<g class=\"legend\">\n";
    for (size_t c = 0; c < table.startTimes.size(); ++c)
    {
        const double lx = left + static_cast<double>(c % legendPerRow) * 90;
        const double ly = top + plotHeight + 40 + 22.0 * static_cast<double>(c / legendPerRow);
        // Unreadable start times appear in grey and are marked "(?)", with no line in the plot.
        const std::string colour = table.startReadable[c] ? kColours[c % 10] : "#bbbbbb";
        svg += "<line x1=\"" + num(lx) + "\" y1=\"" + num(ly) + "\" x2=\"" + num(lx + 24) + "\" y2=\"" + num(ly) +
               "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
        svg += "<text x=\"" + num(lx + 30) + "\" y=\"" + num(ly + 4) + "\">" + XmlText(table.startTimes[c]) +
               (table.startReadable[c] ? "" : " (?)") + "</text>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}
