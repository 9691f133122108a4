#pragma once

#include <string>
#include <string_view>

// The part of a platform's streaming XML reader that reading a stored layout needs. Every
// element start is matched by an element end, empty elements included. A malformed document
// raises StoredLayoutError.
class XmlPullReader
{
public:
    enum class Token { StartElement, EndElement, Text, EndOfDocument };

    virtual ~XmlPullReader() = default;

    // Moves to the next element start, element end or text; comments, processing instructions
    // and whitespace between elements are skipped.
    virtual Token next() = 0;
    // The local name of the element just started or ended.
    virtual std::string name() const = 0;
    // An attribute of the element just started, or an empty string.
    virtual std::string attribute(std::string_view attributeName) const = 0;
    // The text just read, entities resolved.
    virtual std::string text() const = 0;
};
