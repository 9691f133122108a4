#pragma once

#include "xmlpullreader.h"

#include <QXmlStreamReader>

#include <span>

// XmlPullReader on Qt's streaming XML reader.
class QtXmlReader : public XmlPullReader
{
public:
    // The document is copied.
    explicit QtXmlReader(std::span<const unsigned char> document);

    Token next() override;
    std::string name() const override;
    std::string attribute(std::string_view attributeName) const override;
    std::string text() const override;

private:
    QXmlStreamReader m_reader;
};
