// Sorbelin - the route's total travel time.
#pragma once

#include "schedule/ScheduleDocument.h"

#include <cstdint>
#include <vector>

// The value of one travel-time text: each character weighs 10 to the power
// of its distance from the right end, the digits count 0 to 9 and every
// other character -1. For a text of digits this is its decimal value.
// Computed exactly; a value beyond the 64-bit range saturates at its end.
int64_t TravelTimeValue(const CString& text);

// The sum of the values of all travel times, exact within the 64-bit range
// and saturating at its ends; a travel time whose own value saturates makes
// the total saturate on its side. Never fails, whatever the texts' lengths.
int64_t ComputeTotalTime(const std::vector<Waypoint>& waypoints);

// What the Total Time field shows for a total: its decimal text when it has
// at most 9 characters (-99,999,999 to 999,999,999), "overflow" otherwise.
CString TotalTimeText(int64_t total);
