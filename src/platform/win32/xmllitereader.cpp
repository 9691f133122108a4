/*
 * Reads a stored layout token by token through the COM reader in xmllite.dll, which is loaded at
 * run time. The constructor sets up library, stream and reader. After that, next() advances to a
 * start, an end, a text or the end of the document and leaves the name, attributes or text in
 * members for the accessors. These are UTF-8 copies that hold until a later token overwrites them.
 * Malformed XML ends in a StoredLayoutError, a missing library or stream in a PlatformError.
 */
#include "xmllitereader.h"

#include "errors.h"
#include "systemlibrary.h"
#include "winstring.h"

#include <shlwapi.h>
#include <xmllite.h>

#include <cstdio>

namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI *)(REFIID, void **, IMalloc *);

[[noreturn]] void fail(const char *what, HRESULT result)
{
    // Ten characters and the terminator fit: E_INVALIDARG gives "0x80070057".
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
    throw StoredLayoutError(std::string(what) + " (" + code + ")");
}

std::string currentName(IXmlReader *reader)
{
    // Points into the reader's own memory, valid only until the reader moves, so the text is
    // converted to a string at once.
    const WCHAR *name = nullptr;
    UINT length = 0;
    if (FAILED(reader->GetLocalName(&name, &length)))
        return {};
    return WinString::toUtf8(std::wstring_view(name, length));
}

std::string currentValue(IXmlReader *reader)
{
    const WCHAR *value = nullptr;
    UINT length = 0;
    if (FAILED(reader->GetValue(&value, &length)))
        return {};
    return WinString::toUtf8(std::wstring_view(value, length));
}

} // namespace

XmlLiteReader::XmlLiteReader(std::span<const unsigned char> document)
{
    m_library = SystemLibrary::load(L"xmllite.dll");
    const auto create
        = SystemLibrary::function<CreateXmlReaderFunction>(m_library, "CreateXmlReader");
    if (!create) {
        // A constructor that throws gets no destructor call, so each failure path releases what
        // has been acquired so far.
        release();
        throw PlatformError("Cannot load XmlLite");
    }
    m_stream = SHCreateMemStream(document.data(), UINT(document.size()));
    if (!m_stream) {
        release();
        throw PlatformError("Cannot read the stored layout");
    }
    HRESULT result = create(__uuidof(IXmlReader), reinterpret_cast<void **>(&m_reader), nullptr);
    // With DTDs prohibited, a document type declaration makes Read() fail, which next() raises as
    // an error.
    if (SUCCEEDED(result))
        result = m_reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    if (SUCCEEDED(result))
        result = m_reader->SetInput(m_stream);
    if (FAILED(result)) {
        release();
        fail("XmlLite refused the document", result);
    }
}

XmlLiteReader::~XmlLiteReader()
{
    release();
}

// The reader's code lies in the DLL, so the library goes last. Nulling the members makes a second
// call harmless.
void XmlLiteReader::release()
{
    if (m_reader)
        m_reader->Release();
    if (m_stream)
        m_stream->Release();
    m_reader = nullptr;
    m_stream = nullptr;
    if (m_library)
        FreeLibrary(m_library);
    m_library = nullptr;
}

XmlPullReader::Token XmlLiteReader::next()
{
    // Second half of an empty element: the end is reported without another Read(), and m_name
    // still holds the element's name from its start.
    if (m_endOfEmptyElement) {
        m_endOfEmptyElement = false;
        return Token::EndElement;
    }
    for (;;) {
        XmlNodeType type = XmlNodeType_None;
        const HRESULT result = m_reader->Read(&type);
        // S_FALSE is a success code: FAILED() would let it through and the loop would not end.
        if (result == S_FALSE)
            return Token::EndOfDocument;
        if (FAILED(result))
            fail("malformed XML", result);
        switch (type) {
        case XmlNodeType_Element:
            readElement();
            return Token::StartElement;
        case XmlNodeType_EndElement:
            m_name = currentName(m_reader);
            return Token::EndElement;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
            m_text = currentValue(m_reader);
            return Token::Text;
        default: // whitespace, comments, processing instructions, the declaration
            continue;
        }
    }
}

void XmlLiteReader::readElement()
{
    m_name = currentName(m_reader);
    // Asked while the reader still stands on the element, before it moves through the attributes.
    m_endOfEmptyElement = m_reader->IsEmptyElement();
    m_attributes.clear();
    for (HRESULT result = m_reader->MoveToFirstAttribute(); result == S_OK;
         result = m_reader->MoveToNextAttribute())
        m_attributes.emplace_back(currentName(m_reader), currentValue(m_reader));
    m_reader->MoveToElement();
}

// An absent attribute and an empty one both give an empty string.
std::string XmlLiteReader::attribute(std::string_view attributeName) const
{
    for (const auto &[name, value] : m_attributes)
        if (name == attributeName)
            return value;
    return {};
}
