// Sorbelin - 8-bit text value.
#include "CString.h"

#include <charconv>

CString FormatDecimal(long long n)
{
    // 24 bytes hold the 20 characters of the lowest 64-bit value; no terminating zero is written,
    // and the length comes from res.ptr.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    return CString(buf, static_cast<int>(res.ptr - buf));
}
