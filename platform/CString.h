// Sorbelin - 8-bit text value used for every field of a schedule.
//
// A CString holds a sequence of bytes, as many as an int can count: lengths
// and positions are ints, as callers expect, and a text that would grow
// beyond that throws std::length_error rather than report a wrong length.
// On Linux the bytes are
// UTF-8; the conversion to and from Qt's strings happens only where text
// meets a widget. The class needs nothing but the C++ standard library, so
// the schedule core, the command-line tools and the benchmarks use it
// without Qt.
#pragma once

#include <climits>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class CString
{
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") { CheckLength(); }
    CString(const char* p, int nLength) : m_str(p, nLength > 0 ? static_cast<size_t>(nLength) : 0) {}
    CString(std::string s) : m_str(std::move(s)) { CheckLength(); }
    CString(std::string_view s) : m_str(s) { CheckLength(); }

    CString& operator=(const char* psz)
    {
        m_str = psz ? psz : "";
        CheckLength();
        return *this;
    }

    CString& operator+=(const CString& s)
    {
        m_str += s.m_str;
        CheckLength();
        return *this;
    }
    CString& operator+=(const char* psz)
    {
        if (psz)
            m_str += psz;
        CheckLength();
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_str += ch;
        CheckLength();
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    // Character at nIndex; nIndex == GetLength() reads the terminating zero.
    char GetAt(int nIndex) const { return m_str[static_cast<size_t>(nIndex)]; }
    char operator[](int nIndex) const { return GetAt(nIndex); }

    // First position of sub (case-sensitive) at or after nStart, or -1.
    int Find(const char* sub, int nStart = 0) const
    {
        if (nStart < 0 || nStart > GetLength())
            return -1;
        const size_t pos = m_str.find(sub ? sub : "", static_cast<size_t>(nStart));
        return pos == std::string::npos ? -1 : static_cast<int>(pos);
    }

    // The part from nFirst to the end, or nCount bytes from nFirst. Out of
    // range arguments are clamped to the text, as the Windows class does.
    CString Mid(int nFirst) const { return Mid(nFirst, GetLength()); }
    CString Mid(int nFirst, int nCount) const
    {
        if (nFirst < 0)
            nFirst = 0;
        if (nFirst > GetLength())
            nFirst = GetLength();
        if (nCount < 0)
            nCount = 0;
        if (nCount > GetLength() - nFirst)
            nCount = GetLength() - nFirst;
        return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
    }

    // Replaces every chOld by chNew; returns how many were replaced.
    int Replace(char chOld, char chNew)
    {
        int n = 0;
        for (char& c : m_str)
            if (c == chOld)
            {
                c = chNew;
                ++n;
            }
        return n;
    }

    int Compare(const char* psz) const { return m_str.compare(psz ? psz : ""); }

    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string_view view() const { return m_str; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    friend CString operator+(const CString& a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, const char* b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }

private:
    void CheckLength() const
    {
        if (m_str.size() > static_cast<size_t>(INT_MAX))
            throw std::length_error("a text is longer than 2 GiB");
    }

    std::string m_str;
};

// Decimal text of an integer: a leading '-' when negative, no leading zeros.
CString FormatDecimal(long long n);
