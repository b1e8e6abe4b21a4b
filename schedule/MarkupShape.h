// Sorbelin - the shape of a text as TinyXML's parser will build it.
//
// TinyXML parses recursively, one stack frame per level of element
// nesting, and its time grows with the number of nodes times their depth.
// MeasureMarkup walks a text with the same grammar and the same steps as
// TinyXML 2.6's parser (declaration, comments, CDATA, unknown "<!" and "<?"
// markup, quoted and unquoted attribute values, character references that
// swallow what stands up to their ';'), but with a loop and a stack of its
// own, so that the reader can refuse a text before TinyXML sees it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct MarkupShape
{
    // The deepest element nesting the parser reaches (a top-level element is
    // at depth 1), and the most attributes it reads on one element. Both are
    // at least what TinyXML builds from the same text.
    int depth = 0;
    int attributes = 0;

    // Character references that TinyXML decodes to a value that is not a
    // Unicode scalar value (0, a surrogate, or above U+10FFFF): the byte
    // range [first, second) of each, in text order.
    std::vector<std::pair<size_t, size_t>> badReferences;

    // False when the text holds a multi-byte lead byte whose sequence runs
    // into the end of the text: TinyXML would read past it. Such a text is
    // not valid UTF-8 and never reaches the parser.
    bool wellFormedUtf8 = true;
};

// Walks text (valid UTF-8 without NUL bytes) as TinyXML parses it in its
// UTF-8 mode. Stops where TinyXML stops: at the end of the text or at the
// first error.
MarkupShape MeasureMarkup(const std::string& text);

// The number of places where an element can begin ('<' followed by a byte
// that TinyXML takes as the start of a name). No element nesting can be
// deeper, whatever the rest of the text holds.
size_t CountElementStarts(const std::string& text);
