/*
 * Reads the layout by recursive descent over a pull reader. Each element has a function that
 * starts just after the element's start and returns just after its matching end, which keeps
 * nested reads in step with the document. Elements with no use here are skipped whole, while a
 * missing or contradictory part throws StoredLayoutError and no partial layout is returned.
 */
#include "storedlayoutparser.h"

#include "errors.h"
#include "xmlpullreader.h"

#include <charconv>
#include <optional>

namespace {

using Token = XmlPullReader::Token;

[[noreturn]] void fail(const std::string &what)
{
    throw StoredLayoutError(what);
}

// Both read from just after an element's start to just after its end.
void skipElement(XmlPullReader &reader)
{
    // Depth counts the elements still open, beginning with the one already entered. For an element
    // holding one empty child it runs 1, 2, 1, 0, and the loop stops just past the outer end.
    for (int depth = 1; depth > 0;) {
        switch (reader.next()) {
        case Token::StartElement:
            ++depth;
            break;
        case Token::EndElement:
            --depth;
            break;
        case Token::Text:
            break;
        case Token::EndOfDocument:
            fail("the document ends inside an element");
        }
    }
}

// Joins the pieces, as a reader may deliver one run of text in several. The content of nested
// elements is left out, and an empty element gives an empty string.
std::string readText(XmlPullReader &reader)
{
    std::string text;
    for (;;) {
        switch (reader.next()) {
        case Token::Text:
            text += reader.text();
            break;
        case Token::StartElement:
            skipElement(reader);
            break;
        case Token::EndElement:
            return text;
        case Token::EndOfDocument:
            fail("the document ends inside an element");
        }
    }
}

int readNumber(XmlPullReader &reader)
{
    const std::string text = readText(reader);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. For "12px" from_chars succeeds but stops at the p, so the
    // end check refuses it; " 12" and "+12" fail as well, since from_chars skips neither blanks
    // nor a plus sign. A value beyond int comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        fail("\"" + text + "\" is not a number");
    return value;
}

// Calls read(name) for each child element; read() consumes the child whole.
template<typename ReadChild>
void forEachChild(XmlPullReader &reader, ReadChild read)
{
    // If read() left the child's end unread, this loop would take it for the parent's end and
    // return too early.
    for (;;) {
        switch (reader.next()) {
        case Token::StartElement:
            // name() returns its own string, which lives until read() returns, so the callback can
            // still use it after moving the reader on.
            read(reader.name());
            break;
        case Token::Text:
            break;
        case Token::EndElement:
            return;
        case Token::EndOfDocument:
            fail("the document ends inside an element");
        }
    }
}

// A side the document does not give stays 0.
StoredRect readRect(XmlPullReader &reader)
{
    StoredRect rect;
    forEachChild(reader, [&](const std::string &name) {
        if (name == "x")
            rect.x = readNumber(reader);
        else if (name == "y")
            rect.y = readNumber(reader);
        else if (name == "width")
            rect.width = readNumber(reader);
        else if (name == "height")
            rect.height = readNumber(reader);
        else
            skipElement(reader);
    });
    return rect;
}

// Empty if the property holds no value of a known kind, which tells readWidget to drop it; if it
// holds several, the last one counts.
std::optional<StoredValue> readValue(XmlPullReader &reader)
{
    std::optional<StoredValue> value;
    forEachChild(reader, [&](const std::string &kind) {
        if (kind == "number")
            value = readNumber(reader);
        else if (kind == "string")
            value = readText(reader);
        else if (kind == "rect")
            value = readRect(reader);
        else
            skipElement(reader);
    });
    return value;
}

StoredObject readWidget(XmlPullReader &reader)
{
    // Attributes belong to the element just started, so they are taken before forEachChild moves
    // the reader on.
    StoredObject object { reader.attribute("class"), reader.attribute("name"), {}, {} };
    if (object.className.empty() || object.name.empty())
        fail("a widget without a class or a name");
    forEachChild(reader, [&](const std::string &name) {
        if (name == "property") {
            // Read before readValue, whose first next() leaves this element's start behind.
            std::string propertyName = reader.attribute("name");
            if (std::optional<StoredValue> value = readValue(reader))
                object.properties.push_back({ std::move(propertyName), std::move(*value) });
        } else if (name == "widget") {
            // Nesting of any depth is kept here; StoredLayoutBinder::apply is what refuses a child
            // with children.
            object.children.push_back(readWidget(reader));
        } else {
            skipElement(reader);
        }
    });
    return object;
}

// "OnClick()" names the event OnClick; a signature with parameters binds no event of ours.
std::string memberName(const std::string &signature)
{
    // The length check refuses a bare "()", which has no name in front. "OnClick()" has 9
    // characters and gives the first 7; "OnClick(int)" does not end in "()" and is refused.
    if (signature.size() < 3 || !signature.ends_with("()"))
        fail("\"" + signature + "\" is not an event or handler without parameters");
    return signature.substr(0, signature.size() - 2);
}

StoredConnection readConnection(XmlPullReader &reader)
{
    StoredConnection connection;
    forEachChild(reader, [&](const std::string &name) {
        if (name == "sender")
            connection.sender = readText(reader);
        else if (name == "signal")
            connection.event = memberName(readText(reader));
        else if (name == "receiver")
            connection.receiver = readText(reader);
        else if (name == "slot")
            connection.handler = memberName(readText(reader));
        else
            skipElement(reader);
    });
    // A part whose element is absent is still empty here, so this one check covers both missing
    // and empty parts.
    if (connection.sender.empty() || connection.event.empty() || connection.receiver.empty()
        || connection.handler.empty())
        fail("an incomplete connection");
    return connection;
}

} // namespace

namespace StoredLayoutParser {

StoredLayout parse(XmlPullReader &reader)
{
    // Text ahead of the root is passed over; the first other token must be the start of the root
    // element.
    Token token = reader.next();
    while (token == Token::Text)
        token = reader.next();
    if (token != Token::StartElement || reader.name() != "ui")
        fail("not a Qt Designer layout");

    StoredLayout layout;
    bool haveForm = false;
    forEachChild(reader, [&](const std::string &name) {
        if (name == "class") {
            layout.formClass = readText(reader);
        } else if (name == "widget") {
            // Without this check a second widget would silently replace the form read before it.
            if (haveForm)
                fail("more than one top-level widget");
            layout.form = readWidget(reader);
            haveForm = true;
        } else if (name == "connections") {
            forEachChild(reader, [&](const std::string &child) {
                if (child == "connection")
                    layout.connections.push_back(readConnection(reader));
                else
                    skipElement(reader);
            });
        } else {
            skipElement(reader);
        }
    });
    // The order of class and widget in the document does not matter, so their presence can be
    // checked only once the root has ended.
    if (layout.formClass.empty() || !haveForm)
        fail("no form class or no top-level widget");
    return layout;
}

} // namespace StoredLayoutParser
