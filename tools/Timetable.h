// Sorbelin - when each tour of a schedule reaches each waypoint.
//
// For every start time (a column) and every waypoint (a row, in route
// order): the first waypoint is reached at the start time, each later one
// its own travel time in minutes after the one before. A start time reads
// as H.MM or HH.MM (hours 0-23, minutes 00-59); a travel time as one or more
// ASCII digits, of any length. Times print as HH.MM, with +N when they fall
// N days after the start's day.
#pragma once

#include "schedule/ScheduleDocument.h"

#include <string>
#include <vector>

struct TimetableCell
{
    bool known = false;
    std::string text = "?"; // HH.MM or HH.MM+N, or ? when not known
    double minutes = 0;     // from midnight of the start's day (for drawing)
};

struct Timetable
{
    std::vector<std::string> startTimes;                // column heads, as in the file
    std::vector<bool> startReadable;                    // per column
    std::vector<std::string> names;                     // Waypoint_0, Waypoint_1, ...
    std::vector<std::string> ids;                       // the waypoints' IDs
    std::vector<std::vector<TimetableCell>> rows;       // [waypoint][start time]
    std::vector<std::string> problems;                  // one per unreadable value
    bool complete() const;                              // every cell known
};

Timetable BuildTimetable(const CScheduleDocument& doc);

// An aligned text table: a header (Waypoint, ID, the start times) and one
// line per waypoint.
std::string TimetableText(const Timetable& table);

// The same table as CSV (RFC 4180: comma, CR LF, fields quoted where they
// need it).
std::string TimetableCsv(const Timetable& table);

// A time-distance graph as a standalone SVG document: time of day across,
// waypoints down in route order, one polyline per readable start time.
std::string TimetableSvg(const Timetable& table, const std::string& title);
