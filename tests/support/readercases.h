#pragma once

#include "errors.h"
#include "xmlpullreader.h"

#include <string>
#include <string_view>
#include <vector>

// XML documents as every backend's reader must give them to the layout parser, token by token,
// or refuse them: one table for Qt's reader, XmlLite under Wine and the browser's parser. The
// rules it holds them to: an empty element is a start and an end; text of XML whitespace alone
// (space, tab, carriage return, line feed) is no token, unless it is character data (CDATA),
// which is always text; entities and character references are resolved; comments, processing
// instructions and the declaration are passed over; and a document type declaration, an
// undefined entity or a malformed document is refused. Free of Qt.
namespace ReaderCases {

struct Case
{
    const char *name;
    std::string document;
    // Each token, space-separated: <name attribute=value ...> (the attributes the parser reads,
    // in this order: name, class, version, stdset), </name>, 'text'; or "refused".
    const char *tokens;
};

// What a reader gives for a document, written as Case::tokens writes it.
template<typename Reader>
std::string tokensOf(std::string_view document)
{
    std::string tokens;
    try {
        Reader reader(
            { reinterpret_cast<const unsigned char *>(document.data()), document.size() });
        for (;;) {
            const XmlPullReader::Token token = reader.next();
            if (token == XmlPullReader::Token::EndOfDocument)
                return tokens;
            if (!tokens.empty())
                tokens += ' ';
            if (token == XmlPullReader::Token::StartElement) {
                tokens += '<' + reader.name();
                for (const char *attribute : { "name", "class", "version", "stdset" })
                    if (const std::string value = reader.attribute(attribute); !value.empty())
                        tokens += std::string(" ") + attribute + '=' + value;
                tokens += '>';
            } else if (token == XmlPullReader::Token::EndElement) {
                tokens += "</" + reader.name() + '>';
            } else {
                tokens += '\'' + reader.text() + '\'';
            }
        }
    } catch (const StoredLayoutError &) {
        return "refused";
    }
}

inline std::vector<Case> cases()
{
    return {
        { "empty element", "<a><b/></a>", "<a> <b> </b> </a>" },
        { "empty element with attributes", "<a><b class=\"T\" name=\"n\"/></a>",
          "<a> <b name=n class=T> </b> </a>" },
        { "attributes, entities resolved", "<a name=\"x&amp;y&lt;&#65;\" version=\"4.0\"/>",
          "<a name=x&y<A version=4.0> </a>" },
        { "whitespace between elements", "<a>\n  <b>t</b>\r\n\t</a>", "<a> <b> 't' </b> </a>" },
        { "whitespace-only text", "<a> \t\r\n </a>", "<a> </a>" },
        { "no-break space is text", "<a>\xc2\xa0</a>", "<a> '\xc2\xa0' </a>" },
        { "text keeps its spaces", "<a> x y </a>", "<a> ' x y ' </a>" },
        { "character data", "<a><![CDATA[<b> & c]]></a>", "<a> '<b> & c' </a>" },
        { "whitespace-only character data", "<a><![CDATA[ ]]></a>", "<a> ' ' </a>" },
        { "entities and character references", "<a>&lt;&amp;&gt;&quot;&apos;&#65;&#x42;</a>",
          "<a> '<&>\"'AB' </a>" },
        { "comments, instructions and the declaration",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c --><a><?p x?><!-- d -->t</a>",
          "<a> 't' </a>" },
        { "document type declaration", "<!DOCTYPE a><a/>", "refused" },
        { "document type with an entity", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "refused" },
        { "undefined entity", "<a>&e;</a>", "refused" },
        { "mismatched end", "<a></b>", "refused" },
        { "unclosed", "<a><b></b>", "refused" },
        { "two roots", "<a/><b/>", "refused" },
    };
}

} // namespace ReaderCases
