#pragma once

#include "xmlpullreader.h"

#include <windows.h>

#include <span>
#include <utility>
#include <vector>

struct IXmlReader;
struct IStream;

// XmlPullReader on XmlLite, the XML reader Windows carries. Its DLL is loaded from the system
// folder when a reader is made, since MinGW ships no import library for it.
class XmlLiteReader : public XmlPullReader
{
public:
    // Raises PlatformError if XmlLite cannot be had.
    explicit XmlLiteReader(std::span<const unsigned char> document);
    ~XmlLiteReader() override;
    XmlLiteReader(const XmlLiteReader &) = delete;
    XmlLiteReader &operator=(const XmlLiteReader &) = delete;

    Token next() override;
    std::string name() const override { return m_name; }
    std::string attribute(std::string_view attributeName) const override;
    std::string text() const override { return m_text; }

private:
    void readElement();
    void release();

    HMODULE m_library = nullptr;
    IStream *m_stream = nullptr;
    IXmlReader *m_reader = nullptr;
    std::string m_name;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    std::string m_text;
    bool m_endOfEmptyElement = false; // XmlLite reports <a/> as a start alone
};
