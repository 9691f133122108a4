#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A window's stored layout: its objects with their stored properties, and the events bound to
// handlers by name. It is kept as a Qt Designer .ui file, so the layout still opens in Designer;
// each backend reads it with its own platform's XML reader.
struct StoredRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const StoredRect &) const = default;
};

// A stored property value: a number, a string, or a rectangle.
using StoredValue = std::variant<int, std::string, StoredRect>;

struct StoredProperty
{
    std::string name;
    StoredValue value;
};

struct StoredObject
{
    std::string className;
    std::string name;
    std::vector<StoredProperty> properties; // in stored order
    std::vector<StoredObject> children;

    const StoredValue *property(std::string_view propertyName) const;
};

// An event of a control bound to a handler of the form, both by name: "OnClick" to
// "Button1Click".
struct StoredConnection
{
    std::string sender;
    std::string event;
    std::string receiver;
    std::string handler;
};

struct StoredLayout
{
    std::string formClass; // the class the layout belongs to: TForm1
    StoredObject form;
    std::vector<StoredConnection> connections;
};

// The resource a form's layout is stored under: its class name in capitals (TFORM1).
std::string storedLayoutResource(std::string_view formClass);

// A stored value as text: a number in decimal, a string as it is, a rectangle as nothing.
std::string storedValueText(const StoredValue &value);

// The stored properties of a form that mean nothing to its window, such as LCLVersion, kept as
// text.
class StoredTextProperties
{
public:
    void keep(const StoredProperty &property);
    // The text of the property of that name, or an empty string.
    std::string text(std::string_view propertyName) const;

private:
    std::vector<std::pair<std::string, std::string>> m_properties;
};
