// Sorbelin - the route's total travel time.
#include "TotalTime.h"

#include <limits>

namespace
{
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

int64_t SaturatingAdd(int64_t a, int64_t b)
{
    int64_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? kMax : kMin;
    return sum;
}
} // namespace

int64_t TravelTimeValue(const CString& text)
{
    // Left to right: value = value * 10 + c. Once the value's magnitude is
    // at least 1 it never shrinks again, so a saturated value stays right.
    int64_t value = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        const int digit = (c >= '0' && c <= '9') ? c - '0' : -1;
        int64_t shifted;
        if (__builtin_mul_overflow(value, int64_t{10}, &shifted))
            return value > 0 ? kMax : kMin;
        value = SaturatingAdd(shifted, digit);
        if (value == kMax || value == kMin)
            return value;
    }
    return value;
}

int64_t ComputeTotalTime(const std::vector<Waypoint>& waypoints)
{
    int64_t total = 0;
    for (const Waypoint& wp : waypoints)
        total = SaturatingAdd(total, TravelTimeValue(wp.m_strTravelTime));
    return total;
}

CString TotalTimeText(int64_t total)
{
    if (total < -99999999 || total > 999999999)
        return "overflow";
    return FormatDecimal(total);
}
