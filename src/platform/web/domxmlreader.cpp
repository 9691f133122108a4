/*
 * Has the browser parse the whole document at construction, then serves the resulting event string
 * piece by piece: next() cuts out one event, moves m_at past it and keeps its parts for the
 * accessors.
 */
#include "domxmlreader.h"

#include "dom.h"
#include "errors.h"

DomXmlReader::DomXmlReader(std::span<const unsigned char> document)
    : m_events(Dom::parseXml(reinterpret_cast<const char *>(document.data()), document.size()))
{
}

XmlPullReader::Token DomXmlReader::next()
{
    // A refused document is reported here, not by the constructor, and again on each further call.
    if (m_events.starts_with('!'))
        throw StoredLayoutError(m_events.substr(1));
    if (m_at >= m_events.size())
        return Token::EndOfDocument;
    const std::size_t end = m_events.find('\3', m_at);
    const std::string_view event(m_events.data() + m_at, end - m_at);
    m_at = end + 1;
    const char kind = event.front();
    const std::string_view body = event.substr(1);
    switch (kind) {
    case 'S': {
        const std::size_t nameEnd = body.find('\1');
        m_name = body.substr(0, nameEnd);
        m_attributes.clear();
        // With the body "widget\1class\2QWidget", nameEnd is 6 and the pair splits at 5. After the
        // last attribute next is npos: substr clips the oversized count and the loop ends.
        for (std::size_t at = nameEnd; at != std::string_view::npos;) {
            const std::size_t next = body.find('\1', at + 1);
            const std::string_view pair = body.substr(at + 1, next - at - 1);
            const std::size_t split = pair.find('\2');
            m_attributes.emplace_back(pair.substr(0, split), pair.substr(split + 1));
            at = next;
        }
        return Token::StartElement;
    }
    case 'E':
        m_name = body;
        return Token::EndElement;
    default:
        m_text = body;
        return Token::Text;
    }
}

std::string DomXmlReader::attribute(std::string_view attributeName) const
{
    for (const auto &[name, value] : m_attributes)
        if (name == attributeName)
            return value;
    return {};
}
