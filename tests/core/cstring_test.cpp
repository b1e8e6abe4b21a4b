/*
 * Pins the CString behaviour the schedule code relies on: searching, indexing, slicing, appending,
 * comparing and decimal formatting.
 */
#include "platform/CString.h"

#include <gtest/gtest.h>

TEST(CString, FindIsCaseSensitiveAndGivesTheFirstPosition)
{
    const CString path = "C:\\Strings\\Strings\\a.sch";
    EXPECT_EQ(path.Find("Strings"), 3);
    EXPECT_EQ(path.Find("strings"), -1);
    // Starting at 4 skips the match at 3 and finds the second Strings at 11.
    EXPECT_EQ(path.Find("Strings", 4), 11);
    EXPECT_EQ(CString().Find("x"), -1);
    EXPECT_EQ(CString("abc").Find("abc", 99), -1);
}

TEST(CString, CharacterAtLengthIsTheTerminatingZero)
{
    const CString empty;
    // Indexing at the length reads the terminating zero, even when the string is empty.
    EXPECT_EQ(empty.GetAt(0), '\0');
    const CString s = "-1";
    EXPECT_EQ(s[0], '-');
    EXPECT_EQ(s[2], '\0');
}

TEST(CString, MidClampsToTheText)
{
    const CString s = "Strings\\b.tga";
    EXPECT_EQ(s.Mid(7), CString("\\b.tga"));
    // Mid clamps its start and count: -1 gives the whole text, 99 gives empty, and Mid(10, 99)
    // keeps the last three bytes.
    EXPECT_EQ(s.Mid(-1), s);
    EXPECT_EQ(s.Mid(99), CString());
    EXPECT_EQ(s.Mid(2, 3), CString("rin"));
    EXPECT_EQ(s.Mid(10, 99), CString("tga"));
}

TEST(CString, AppendsCompareAndHoldAnyBytes)
{
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    s += "Wei";
    s += CString("\xC3\x9F");
    s += '!';
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s, "Wei\xC3\x9F!");
    EXPECT_NE(s, "Weiss!");
    // With the length given, an embedded NUL is kept and counted.
    const CString withNul("a\0b", 3);
    EXPECT_EQ(withNul.GetLength(), 3);
    EXPECT_EQ("x" + CString("y") + "z", CString("xyz"));
}

TEST(CString, FormatsDecimals)
{
    EXPECT_EQ(FormatDecimal(0), "0");
    EXPECT_EQ(FormatDecimal(-99999999), "-99999999");
    EXPECT_EQ(FormatDecimal(999999999), "999999999");
}
