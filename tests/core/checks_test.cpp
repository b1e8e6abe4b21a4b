/*
 * Checks schedule validation and total travel time against fixed expectations.
 * FindScheduleProblems gets the waypoint count, the start-time count and the waypoints.
 * ProblemMessage and ProblemSummary turn a problem into text, using the waypoint name the caller
 * gives them. TravelTimeValue reads one travel time, ComputeTotalTime sums a route and
 * TotalTimeText shows the sum or the word overflow.
 */
#include "checks/TotalTime.h"
#include "checks/Validation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
// Waypoint takes travel time, then ID, then price, so each (ID, travel time) pair is swapped here
// and every price is 2.00.
std::vector<Waypoint> Route(std::initializer_list<std::pair<const char*, const char*>> idAndTravel)
{
    std::vector<Waypoint> route;
    for (const auto& [id, travel] : idAndTravel)
        route.push_back({travel, id, "2.00"});
    return route;
}

std::string FirstMessage(int nRoute, int nTimes, const std::vector<Waypoint>& wps)
{
    const auto problems = FindScheduleProblems(nRoute, nTimes, wps, true);
    if (problems.empty())
        return "valid";
    // Only problems[0] is turned into a message, named Waypoint_ plus its index, e.g. Waypoint_1
    // for the second waypoint.
    return ProblemMessage(problems[0], "Waypoint_" + FormatDecimal(static_cast<long long>(problems[0].waypoint)))
        .str();
}
} // namespace

// The first waypoint's zero travel time is never reported, while on later ones 0, 05 and 0.5 all
// count as zero. An ID starting with a minus sign is invalid but one with a leading space is not,
// and empty texts pass.
TEST(Validation, ReportsTheFirstProblemWithItsMessage)
{
    const std::string few = "Invalid schedule:\n\n> there are less than 2 waypoints.";
    const std::string noTime = "Invalid schedule:\n\n> there is less than 1 start time.";
    const std::string zero1 = "Invalid schedule:\n\n>Waypoint_1 has zero travel time";
    const std::string id0 = "Invalid schedule:\n\n>Waypoint_0 has an invalid ID\n> ID < 0";
    const std::string id1 = "Invalid schedule:\n\n>Waypoint_1 has an invalid ID\n> ID < 0";
    struct Case
    {
        int nTimes;
        std::vector<Waypoint> route;
        std::string expected;
    } cases[] = {
        {0, {}, few},
        {1, Route({{"1", "0"}}), few},
        {0, Route({{"1", "0"}, {"2", "5"}}), noTime},
        {1, Route({{"1", "0"}, {"2", "5"}}), "valid"},
        {1, Route({{"1", "0"}, {"2", "0"}}), zero1},
        {1, Route({{"1", "0"}, {"2", "05"}}), zero1},
        {1, Route({{"1", "0"}, {"2", "0.5"}}), zero1},
        {1, Route({{"-1", "0"}, {"2", "5"}}), id0},
        {1, Route({{"-x", "5"}, {"2", "5"}}), id0},
        {1, Route({{"1", "5"}, {"-1", "0"}}), id1},
        {1, Route({{"1", "0"}, {"2", "0"}, {"-5", "3"}}), zero1},
        {1, Route({{"", ""}, {"", ""}}), "valid"},
        {1, Route({{" -1", "10"}, {"2", "10"}}), "valid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstMessage(static_cast<int>(c.route.size()), c.nTimes, c.route), c.expected);
}

TEST(Validation, CanListEveryProblem)
{
    const auto route = Route({{"-1", "0"}, {"-1", "0"}, {"3", "07"}});
    // With false every problem is listed: the missing start time first, then per waypoint an
    // invalid ID before a zero travel time. 07 on waypoint 2 counts as zero.
    const auto all = FindScheduleProblems(3, 0, route, false);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].kind, ProblemKind::NoStartTime);
    EXPECT_EQ(all[1].kind, ProblemKind::InvalidID);
    EXPECT_EQ(all[2].kind, ProblemKind::InvalidID);
    EXPECT_EQ(all[3].kind, ProblemKind::ZeroTravelTime);
    EXPECT_EQ(all[3].waypoint, 1u);
    EXPECT_EQ(ProblemSummary(all[4], "Waypoint_2"), "Waypoint_2 has zero travel time");
}

TEST(TotalTime, WeighsEachCharacterByItsPosition)
{
    const std::pair<const char*, long long> cases[] = {
        {"15", 15}, {"", 0},   {"007", 7}, {"0", 0},   {"1a", 9},
        {"-5", -5}, {"1.5", 95}, {" 5", -5}, {"ab", -11}, {"999999999", 999999999},
        {"9999999999", 9999999999LL},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TravelTimeValue(text), value) << text;
}

TEST(TotalTime, SumsTheRouteAndShowsNineCharactersAtMost)
{
    EXPECT_EQ(ComputeTotalTime(Route({{"1", "0"}, {"2", "15"}, {"3", "20"}})), 35);
    EXPECT_EQ(ComputeTotalTime({}), 0);
    EXPECT_EQ(TotalTimeText(-99999999), "-99999999");
    // A minus sign followed by nines reads as -1 (see the last test), so this sum is -1 + 5 = 4.
    EXPECT_EQ(ComputeTotalTime(Route({{"1", "-99999999"}, {"2", "5"}})), 4);
    // At most nine characters are shown: 999999999 and -99999999 fit, while 1000000000 and
    // -100000000 have ten and show as overflow.
    EXPECT_EQ(TotalTimeText(999999999), "999999999");
    EXPECT_EQ(TotalTimeText(1000000000), "overflow");
    EXPECT_EQ(TotalTimeText(-100000000), "overflow");
    EXPECT_EQ(TotalTimeText(0), "0");
}

TEST(TotalTime, IsDefinedForTextsOfAnyLength)
{
    const CString nines(std::string(40, '9'));
    const CString dashes(std::string(40, '-'));
    EXPECT_EQ(TravelTimeValue(nines), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(TravelTimeValue(dashes), std::numeric_limits<int64_t>::min());
    // A leading -1 followed by nines is exactly -1, however long.
    EXPECT_EQ(TravelTimeValue(CString("-" + std::string(30, '9'))), -1);
    std::vector<Waypoint> route(3, Waypoint{nines, "1", "2.00"});
    // Three maximal values stay at the maximum instead of wrapping; adding the minimum then gives
    // a total shown as overflow.
    EXPECT_EQ(ComputeTotalTime(route), std::numeric_limits<int64_t>::max());
    route.push_back(Waypoint{dashes, "1", "2.00"});
    EXPECT_EQ(TotalTimeText(ComputeTotalTime(route)), "overflow");
}
