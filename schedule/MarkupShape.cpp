// Sorbelin - the shape of a text as TinyXML's parser will build it.
//
// Every function below mirrors one of TinyXML's parsing steps in its UTF-8
// mode and returns, as TinyXML does, the position after what it read or
// null where TinyXML gives up. TinyXML's own recursion (an element parses
// its content, which parses child elements) becomes one loop over an
// explicit stack of open elements.
#include "MarkupShape.h"

#include <cctype>
#include <cstring>

namespace
{
// Length of the character that starts with a byte, as TinyXML's table for
// UTF-8 gives it: continuation bytes and bytes that start no sequence
// count as one.
int Utf8Length(unsigned char c)
{
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 1;
}

// TinyXML's character classes, from the same C library calls it makes (so
// in the same locale), looked up in a table made once per walk.
enum : unsigned char
{
    kSpace = 1,
    kNameStart = 2, // a letter (every byte from 127 up counts as one) or '_'
    kNameChar = 4,  // a letter, a digit, '_', '-', '.' or ':'
};

struct CharClasses
{
    unsigned char of[256];
    CharClasses()
    {
        for (int c = 0; c < 256; ++c)
        {
            unsigned char k = 0;
            if (std::isspace(c) || c == '\n' || c == '\r')
                k |= kSpace;
            if ((c < 127 ? std::isalpha(c) != 0 : true) || c == '_')
                k |= kNameStart;
            if ((c < 127 ? std::isalnum(c) != 0 : true) || c == '_' || c == '-' || c == '.' || c == ':')
                k |= kNameChar;
            of[c] = k;
        }
    }
};

thread_local const CharClasses* t_classes = nullptr;

bool Is(char c, unsigned char kind)
{
    return (t_classes->of[static_cast<unsigned char>(c)] & kind) != 0;
}

bool IsWhiteSpace(char c)
{
    return Is(c, kSpace);
}

// TinyXML takes every byte from 127 up as a letter.
bool IsAlpha(unsigned char c)
{
    return c < 127 ? std::isalpha(c) != 0 : true;
}

int ToLower(int v)
{
    return v < 128 ? std::tolower(v) : v;
}

bool StringEqual(const char* p, const char* tag, bool ignoreCase = false)
{
    if (!p || !*p)
        return false;
    if (ignoreCase)
    {
        while (*p && *tag && ToLower(*p) == ToLower(*tag))
            ++p, ++tag;
    }
    else
    {
        while (*p && *tag && *p == *tag)
            ++p, ++tag;
    }
    return *tag == 0;
}

struct Walker
{
    MarkupShape shape;
    struct Open
    {
        const char* name;
        size_t length;
    };
    std::vector<Open> open;
    const char* begin = nullptr;

    // Skips white space and the byte-order marks EF BB BF, EF BF BE and
    // EF BF BF, which TinyXML skips wherever it skips white space. Null
    // at the end of the text.
    static const char* SkipWhiteSpace(const char* p)
    {
        if (!p || !*p)
            return nullptr;
        // Most calls find no white space at all.
        if (!IsWhiteSpace(*p) && static_cast<unsigned char>(*p) != 0xEF)
            return p;
        while (*p)
        {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            if (u[0] == 0xEF && ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF))))
            {
                p += 3;
                continue;
            }
            if (IsWhiteSpace(*p))
                ++p;
            else
                break;
        }
        return p;
    }

    static const char* ReadName(const char* p)
    {
        if (p && *p && Is(*p, kNameStart))
        {
            while (*p && Is(*p, kNameChar))
                ++p;
            return p;
        }
        return nullptr;
    }

    // A reference at p ('&'): the position after it, or null where TinyXML
    // gives up. Notes references whose value is no Unicode scalar value.
    const char* GetEntity(const char* p)
    {
        if (p[1] == '#' && p[2])
        {
            unsigned long ucs = 0;
            unsigned mult = 1;
            const bool hex = p[2] == 'x';
            if (hex && !p[3])
                return nullptr;
            const char* q = std::strchr(p + (hex ? 3 : 2), ';');
            if (!q)
                return nullptr;
            const ptrdiff_t delta = q - p;
            --q;
            const char stop = hex ? 'x' : '#';
            while (*q != stop)
            {
                unsigned digit;
                if (*q >= '0' && *q <= '9')
                    digit = static_cast<unsigned>(*q - '0');
                else if (hex && *q >= 'a' && *q <= 'f')
                    digit = static_cast<unsigned>(*q - 'a' + 10);
                else if (hex && *q >= 'A' && *q <= 'F')
                    digit = static_cast<unsigned>(*q - 'A' + 10);
                else
                    return nullptr;
                ucs += mult * digit;
                mult *= hex ? 16 : 10;
                --q;
            }
            if (ucs == 0 || (ucs >= 0xD800 && ucs <= 0xDFFF) || ucs > 0x10FFFF)
                shape.badReferences.emplace_back(static_cast<size_t>(p - begin),
                                                 static_cast<size_t>(p + delta + 1 - begin));
            return p + delta + 1;
        }
        static const char* const kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
        for (const char* named : kNamed)
        {
            const size_t n = std::strlen(named);
            if (std::strncmp(named, p, n) == 0)
                return p + n;
        }
        return p + 1;
    }

    const char* GetChar(const char* p)
    {
        const int length = Utf8Length(static_cast<unsigned char>(*p));
        if (length == 1)
            return *p == '&' ? GetEntity(p) : p + 1;
        for (int i = 1; i < length; ++i)
            if (!p[i])
            {
                // TinyXML would step over the end of the text here.
                shape.wellFormedUtf8 = false;
                return nullptr;
            }
        return p + length;
    }

    // TinyXML's ReadText: up to endTag (and past it), decoding characters.
    // trim condenses white space, as the text of an element is read.
    const char* ReadText(const char* p, bool trim, const char* endTag)
    {
        if (endTag[1] == '\0')
            return ReadTextTo(p, trim, endTag[0]);
        if (trim)
            p = SkipWhiteSpace(p);
        while (p && *p && !StringEqual(p, endTag))
        {
            if (trim && IsWhiteSpace(*p))
                ++p;
            else
                p = GetChar(p);
        }
        if (p && *p)
            p += std::strlen(endTag);
        return p && *p ? p : nullptr;
    }

    // ReadText up to a one-character end tag. In valid UTF-8 the bytes
    // that end a character-by-character walk (the end, the end tag, '&')
    // never stand inside a character, and white space only changes what
    // the text holds, not where it ends: so the walk becomes a scan.
    const char* ReadTextTo(const char* p, bool trim, char end)
    {
        if (trim)
            p = SkipWhiteSpace(p);
        while (p && *p)
        {
            while (*p && *p != end && *p != '&')
                ++p;
            if (*p != '&')
                break;
            p = GetEntity(p);
        }
        if (p && *p)
            ++p;
        return p && *p ? p : nullptr;
    }

    const char* ParseAttribute(const char* p)
    {
        p = SkipWhiteSpace(p);
        if (!p || !*p)
            return nullptr;
        p = ReadName(p);
        if (!p || !*p)
            return nullptr;
        p = SkipWhiteSpace(p);
        if (!p || !*p || *p != '=')
            return nullptr;
        p = SkipWhiteSpace(p + 1);
        if (!p || !*p)
            return nullptr;
        if (*p == '\'')
            return ReadText(p + 1, false, "'");
        if (*p == '"')
            return ReadText(p + 1, false, "\"");
        while (*p && !IsWhiteSpace(*p) && *p != '/' && *p != '>')
        {
            if (*p == '\'' || *p == '"')
                return nullptr;
            ++p;
        }
        return p;
    }

    const char* ParseDeclaration(const char* p)
    {
        p += 5; // "<?xml"
        while (p && *p)
        {
            if (*p == '>')
                return p + 1;
            p = SkipWhiteSpace(p);
            if (!p || !*p)
                break;
            if (StringEqual(p, "version", true) || StringEqual(p, "encoding", true) ||
                StringEqual(p, "standalone", true))
                p = ParseAttribute(p);
            else
                while (*p && *p != '>' && !IsWhiteSpace(*p))
                    ++p;
        }
        return nullptr;
    }

    static const char* ParseComment(const char* p)
    {
        p += 4; // "<!--"
        while (*p && !StringEqual(p, "-->"))
            ++p;
        return *p ? p + 3 : p;
    }

    const char* ParseCdata(const char* p)
    {
        p += 9; // "<![CDATA["
        while (*p && !StringEqual(p, "]]>"))
            ++p;
        return ReadText(p, false, "]]>");
    }

    static const char* ParseUnknown(const char* p)
    {
        ++p;
        while (*p && *p != '>')
            ++p;
        return *p == '>' ? p + 1 : p;
    }

    // The text of an element, up to the next '<'.
    const char* ParseText(const char* p)
    {
        p = ReadText(p, true, "<");
        return p && *p ? p - 1 : nullptr;
    }

    enum class Kind
    {
        Declaration,
        Comment,
        Cdata,
        Unknown,
        Element
    };

    // TinyXML's Identify, for p at '<'.
    static Kind Identify(const char* p)
    {
        // '?' and '!' have no case: only such tags need the comparisons.
        if (p[1] == '?' && StringEqual(p, "<?xml", true))
            return Kind::Declaration;
        if (p[1] == '!')
        {
            if (StringEqual(p, "<!--"))
                return Kind::Comment;
            if (StringEqual(p, "<![CDATA["))
                return Kind::Cdata;
            return Kind::Unknown;
        }
        if (IsAlpha(static_cast<unsigned char>(p[1])) || p[1] == '_')
            return Kind::Element;
        return Kind::Unknown;
    }

    const char* ParseOther(Kind kind, const char* p)
    {
        switch (kind)
        {
        case Kind::Declaration:
            return ParseDeclaration(p);
        case Kind::Comment:
            return ParseComment(p);
        case Kind::Cdata:
            return ParseCdata(p);
        default:
            return ParseUnknown(p);
        }
    }

    // The start tag of an element at p ('<'): its name and attributes.
    // Sets opened when the tag ends in '>' (content follows), not "/>".
    const char* ParseStartTag(const char* p, bool& opened)
    {
        opened = false;
        // The element is one level below the innermost open one, whether
        // or not its tag gets read to the end.
        if (static_cast<int>(open.size()) + 1 > shape.depth)
            shape.depth = static_cast<int>(open.size()) + 1;
        p = SkipWhiteSpace(p + 1);
        const char* name = p;
        p = ReadName(p);
        if (!p || !*p)
            return nullptr;
        const size_t nameLength = static_cast<size_t>(p - name);
        int attributes = 0;
        while (p && *p)
        {
            p = SkipWhiteSpace(p);
            if (!p || !*p)
                return nullptr;
            if (*p == '/')
                return p[1] == '>' ? p + 2 : nullptr;
            if (*p == '>')
            {
                open.push_back({name, nameLength});
                opened = true;
                return p + 1;
            }
            p = ParseAttribute(p);
            if (!p || !*p)
                return nullptr;
            // TinyXML refuses a repeated name; counting it all the same
            // keeps the figure an upper bound.
            if (++attributes > shape.attributes)
                shape.attributes = attributes;
        }
        return p;
    }

    // An element and everything in it, for p at its '<'.
    const char* ParseElement(const char* p)
    {
        bool opened;
        p = ParseStartTag(p, opened);
        if (!p || !opened)
            return p;
        // The content of the innermost open element, as TinyXML's ReadValue.
        p = SkipWhiteSpace(p);
        for (;;)
        {
            while (p && *p)
            {
                if (*p != '<')
                    p = ParseText(p);
                else if (StringEqual(p, "</"))
                    break;
                else
                {
                    const Kind kind = Identify(p);
                    if (kind == Kind::Element)
                    {
                        p = ParseStartTag(p, opened);
                        if (p && opened)
                        {
                            p = SkipWhiteSpace(p);
                            continue;
                        }
                    }
                    else
                        p = ParseOther(kind, p);
                }
                p = SkipWhiteSpace(p);
            }
            if (!p || !*p)
                return nullptr; // every open element fails with it
            // The end tag of the innermost element: "</" name, blanks, '>'.
            const Open& top = open.back();
            if (std::strncmp(p + 2, top.name, top.length) != 0)
                return nullptr;
            p = SkipWhiteSpace(p + 2 + top.length);
            if (!p || *p != '>')
                return nullptr;
            ++p;
            open.pop_back();
            if (open.empty())
                return p;
            p = SkipWhiteSpace(p);
        }
    }

    void ParseDocument(const char* p)
    {
        p = SkipWhiteSpace(p);
        while (p && *p)
        {
            if (*p != '<')
                break;
            const Kind kind = Identify(p);
            p = kind == Kind::Element ? ParseElement(p) : ParseOther(kind, p);
            p = SkipWhiteSpace(p);
        }
    }
};
} // namespace

MarkupShape MeasureMarkup(const std::string& text)
{
    const CharClasses classes;
    const CharClasses* const outer = t_classes;
    t_classes = &classes;
    Walker walker;
    walker.begin = text.c_str();
    walker.ParseDocument(walker.begin);
    t_classes = outer;
    return std::move(walker.shape);
}

size_t CountElementStarts(const std::string& text)
{
    size_t n = 0;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr)
    {
        ++p;
        const auto c = static_cast<unsigned char>(p < end ? *p : 0);
        if (c == '_' || IsAlpha(c))
            ++n;
    }
    return n;
}
