#pragma once

#include "xmlpullreader.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

// XmlPullReader on the browser's XML parser (DOMParser): the document is parsed whole when the
// reader is made, then read event by event. A document the parser refuses, or one with a
// document type declaration, raises StoredLayoutError on the first next().
class DomXmlReader : public XmlPullReader
{
public:
    explicit DomXmlReader(std::span<const unsigned char> document);

    Token next() override;
    std::string name() const override { return m_name; }
    std::string attribute(std::string_view attributeName) const override;
    std::string text() const override { return m_text; }

private:
    std::string m_events;
    std::size_t m_at = 0;
    std::string m_name;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::string m_text;
};
