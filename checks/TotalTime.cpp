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
    // Exact: the sum is low + wraps * 2^64, wraps counting the carries out
    // of 64 bits. A travel time whose own value is beyond the 64-bit range
    // makes the whole total out of range, on its side.
    int64_t low = 0;
    int64_t wraps = 0;
    int64_t outOfRange = 0;
    for (const Waypoint& wp : waypoints)
    {
        const int64_t value = TravelTimeValue(wp.m_strTravelTime);
        if ((value == kMax || value == kMin) && !outOfRange)
            outOfRange = value;
        if (__builtin_add_overflow(low, value, &low))
            wraps += value > 0 ? 1 : -1;
    }
    if (outOfRange)
        return outOfRange;
    if (wraps != 0)
        return wraps > 0 ? kMax : kMin;
    return low;
}

CString TotalTimeText(int64_t total)
{
    if (total < -99999999 || total > 999999999)
        return "overflow";
    return FormatDecimal(total);
}
