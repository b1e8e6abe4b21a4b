// Sorbelin - the rules a schedule must pass before it is saved.
#include "Validation.h"

std::vector<ScheduleProblem> FindScheduleProblems(int nRoute, int nTimes, const std::vector<Waypoint>& waypoints,
                                                  bool firstOnly)
{
    std::vector<ScheduleProblem> problems;
    // The lambda records a problem and returns firstOnly, so the && in each check below returns at
    // once only when firstOnly is set; otherwise every check runs and all problems are collected.
    auto found = [&](ProblemKind kind, size_t i) {
        problems.push_back({kind, i});
        return firstOnly;
    };
    // The count checks store position 0, which means nothing for these two kinds.
    if (nRoute < 2 && found(ProblemKind::TooFewWaypoints, 0))
        return problems;
    if (nTimes < 1 && found(ProblemKind::NoStartTime, 0))
        return problems;
    // The walk follows the document's waypoints, not nRoute, so it checks every stored waypoint
    // whatever the list count says.
    for (size_t i = 0; i < waypoints.size(); ++i)
    {
        // Only the first character counts; an empty text has none (its
        // terminating zero is read) and passes both tests.
        if (waypoints[i].m_strID[0] == '-' && found(ProblemKind::InvalidID, i))
            return problems;
        // Position 0 is exempt because the first waypoint has no travel time of its own; with
        // travel times "0", "12", "05" only position 2 is reported, since "05" also begins with
        // '0'.
        if (i > 0 && waypoints[i].m_strTravelTime[0] == '0' && found(ProblemKind::ZeroTravelTime, i))
            return problems;
    }
    return problems;
}

CString ProblemMessage(const ScheduleProblem& problem, const CString& displayName)
{
    switch (problem.kind)
    {
    case ProblemKind::TooFewWaypoints:
        return "Invalid schedule:\n\n> there are less than 2 waypoints.";
    case ProblemKind::NoStartTime:
        return "Invalid schedule:\n\n> there is less than 1 start time.";
    case ProblemKind::InvalidID:
        return "Invalid schedule:\n\n>" + displayName + " has an invalid ID\n> ID < 0";
    case ProblemKind::ZeroTravelTime:
        return "Invalid schedule:\n\n>" + displayName + " has zero travel time";
    }
    // Reached only for a kind outside the four enumerators; an empty text is returned.
    return CString();
}

CString ProblemSummary(const ScheduleProblem& problem, const CString& displayName)
{
    switch (problem.kind)
    {
    case ProblemKind::TooFewWaypoints:
        return "there are less than 2 waypoints.";
    case ProblemKind::NoStartTime:
        return "there is less than 1 start time.";
    case ProblemKind::InvalidID:
        return displayName + " has an invalid ID (ID < 0)";
    case ProblemKind::ZeroTravelTime:
        return displayName + " has zero travel time";
    }
    // As in ProblemMessage, an unlisted kind gives an empty text.
    return CString();
}
