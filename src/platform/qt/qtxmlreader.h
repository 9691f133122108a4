#pragma once

#include "xmlpullreader.h"

#include <QByteArray>
#include <QXmlStreamReader>

// XmlPullReader on Qt's streaming XML reader.
class QtXmlReader : public XmlPullReader
{
public:
    explicit QtXmlReader(const QByteArray &document);

    Token next() override;
    std::string name() const override;
    std::string attribute(std::string_view attributeName) const override;
    std::string text() const override;

private:
    QXmlStreamReader m_reader;
};
