#include "qtxmlreader.h"

#include "storedlayoutparser.h"

QtXmlReader::QtXmlReader(const QByteArray &document)
    : m_reader(document)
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
            if (m_reader.isWhitespace())
                continue;
            return Token::Text;
        case QXmlStreamReader::EndDocument:
            return Token::EndOfDocument;
        case QXmlStreamReader::Invalid:
            StoredLayoutParser::raiseInvalid(m_reader.errorString().toStdString());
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
    return m_reader.attributes()
        .value(QLatin1StringView(attributeName.data(), qsizetype(attributeName.size())))
        .toString()
        .toStdString();
}

std::string QtXmlReader::text() const
{
    return m_reader.text().toString().toStdString();
}
