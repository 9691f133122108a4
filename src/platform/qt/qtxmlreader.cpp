/*
 * Reduces Qt's XML token stream to four tokens: next() moves on, and name(), attribute() and
 * text() read from the token it stopped at, so they must be called before the following next().
 */
#include "qtxmlreader.h"

#include "errors.h"

#include <QByteArray>

QtXmlReader::QtXmlReader(std::span<const unsigned char> document)
    : m_reader(
        QByteArray(reinterpret_cast<const char *>(document.data()), qsizetype(document.size())))
{
}

XmlPullReader::Token QtXmlReader::next()
{
    for (;;) {
        switch (m_reader.readNext()) {
        case QXmlStreamReader::StartElement:
            return Token::StartElement;
        case QXmlStreamReader::EndElement:
            return Token::EndElement;
        case QXmlStreamReader::Characters:
            // Indentation between elements is dropped, but text with other characters keeps its
            // surrounding spaces.
            if (m_reader.isWhitespace())
                continue;
            return Token::Text;
        case QXmlStreamReader::EndDocument:
            return Token::EndOfDocument;
        case QXmlStreamReader::DTD:
            // As XmlLite and the browser's reader: a layout has no use for one, and its entities
            // would expand into the text.
            throw StoredLayoutError("a document type declaration is not allowed");
        case QXmlStreamReader::Invalid:
            // Malformed or truncated input ends here, possibly after earlier tokens were already
            // returned.
            throw StoredLayoutError(m_reader.errorString().toStdString());
        // The XML declaration, comments and processing instructions are skipped; a comment inside
        // text splits it into two Text tokens.
        default:
            continue;
        }
    }
}

std::string QtXmlReader::name() const
{
    return m_reader.name().toString().toStdString();
}

std::string QtXmlReader::attribute(std::string_view attributeName) const
{
    // A missing attribute and an empty one both give an empty string.
    return m_reader.attributes()
        .value(QLatin1StringView(attributeName.data(), qsizetype(attributeName.size())))
        .toString()
        .toStdString();
}

std::string QtXmlReader::text() const
{
    return m_reader.text().toString().toStdString();
}
