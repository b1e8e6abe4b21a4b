// Sorbelin fuzz target: the reader's bound check against TinyXML itself.
//
// For any bytes, the figures the check gives (deepest nesting, most
// attributes on one element) must be at least what TinyXML builds from the
// same text, or the check could let through a file that overflows
// TinyXML's recursion. And the text the reader hands to TinyXML must give
// the same tree with valid UTF-8 values only.
#include "schedule/MarkupShape.h"
#include "schedule/ScheduleReader.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Inputs are capped so that TinyXML's own recursion stays within the
// fuzzer's stack.
constexpr size_t kMaxInput = 8192;

struct TreeFigures
{
    int depth = 0;
    int attributes = 0;
    bool valuesValid = true;
};

bool ValidUtf8WithoutNul(const std::string& s)
{
    for (size_t i = 0; i < s.size();)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0)
            return false;
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        unsigned cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < n; ++k)
        {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// Walks the tree without recursion.
TreeFigures Measure(const TiXmlDocument& xml)
{
    TreeFigures f;
    int depth = 0;
    const TiXmlNode* node = xml.FirstChild();
    while (node)
    {
        if (const TiXmlElement* e = node->ToElement())
        {
            int attributes = 0;
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
            {
                ++attributes;
                if (!ValidUtf8WithoutNul(a->ValueStr()))
                    f.valuesValid = false;
            }
            f.attributes = std::max(f.attributes, attributes);
            f.depth = std::max(f.depth, depth + 1);
        }
        if (node->FirstChild())
        {
            node = node->FirstChild();
            ++depth;
            continue;
        }
        while (node && !node->NextSibling())
        {
            node = node->Parent();
            --depth;
            if (node == &xml)
                node = nullptr;
        }
        if (node)
            node = node->NextSibling();
    }
    return f;
}

[[noreturn]] void Finding(const char* what, int guard, int real)
{
    std::fprintf(stderr, "finding: %s: the check says %d, TinyXML built %d\n", what, guard, real);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text = bytes;
    NormaliseScheduleBytes(text);

    const MarkupShape shape = MeasureMarkup(text);
    if (!shape.wellFormedUtf8)
        Finding("prepared text is not valid UTF-8", 0, 0);

    TiXmlDocument xml;
    xml.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TreeFigures real = Measure(xml);
    if (shape.depth < real.depth)
        Finding("nesting", shape.depth, real.depth);
    if (shape.attributes < real.attributes)
        Finding("attributes", shape.attributes, real.attributes);
    // The stack of the parse is sized by this count.
    if (CountElementStarts(text) < static_cast<size_t>(real.depth))
        Finding("element starts", static_cast<int>(CountElementStarts(text)), real.depth);

    // What the reader parses: the same tree, and valid values only.
    std::string prepared = bytes;
    if (!PrepareScheduleText(prepared, nullptr))
        return 0;
    TiXmlDocument cleaned;
    cleaned.Parse(prepared.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TreeFigures after = Measure(cleaned);
    if (after.depth != real.depth || after.attributes != real.attributes || cleaned.Error() != xml.Error())
        Finding("replacing references changed the tree", after.depth, real.depth);
    if (!after.valuesValid)
        Finding("a value is not valid UTF-8", 0, 0);
    return 0;
}
