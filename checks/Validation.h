// Sorbelin - the rules a schedule must pass before it is saved.
#pragma once

#include "schedule/ScheduleDocument.h"

#include <functional>
#include <vector>

enum class ProblemKind
{
    TooFewWaypoints,  // fewer than 2 waypoints
    NoStartTime,      // no start time
    InvalidID,        // a waypoint's id begins with '-'
    ZeroTravelTime,   // a waypoint after the first has a travel time beginning with '0'
};

struct ScheduleProblem
{
    ProblemKind kind;
    size_t waypoint; // the waypoint's position, for InvalidID and ZeroTravelTime
};

// The problems of a schedule whose route list holds nRoute items and whose
// start-time list holds nTimes items, in the order of the checks: the two
// counts, then each waypoint in turn (its id before its travel time). With
// firstOnly, the walk ends at the first problem.
std::vector<ScheduleProblem> FindScheduleProblems(int nRoute, int nTimes, const std::vector<Waypoint>& waypoints,
                                                  bool firstOnly);

// The message for a problem. displayName is the waypoint's label in the
// route list, for the two waypoint problems.
CString ProblemMessage(const ScheduleProblem& problem, const CString& displayName);

// The same text without the "Invalid schedule:" heading, one line: for
// reports that list many problems.
CString ProblemSummary(const ScheduleProblem& problem, const CString& displayName);
