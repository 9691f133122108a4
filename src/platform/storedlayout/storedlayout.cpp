/*
 * Finds and converts the values of a stored layout. Lookups are linear searches by exact name, and
 * the first match wins. StoredTextProperties turns each value into text when it is kept, so a
 * later lookup only compares names.
 */
#include "storedlayout.h"

#include <cctype>

// The pointer leads into this object's own vector, so it holds only until properties changes or
// the object is gone.
const StoredValue *StoredObject::property(std::string_view propertyName) const
{
    for (const StoredProperty &stored : properties)
        if (stored.name == propertyName)
            return &stored.value;
    return nullptr;
}

std::string storedLayoutResource(std::string_view formClass)
{
    std::string name(formClass);
    // std::toupper takes only unsigned char values and EOF, so a negative char has to be converted
    // first.
    for (char &letter : name)
        letter = char(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

std::string storedValueText(const StoredValue &value)
{
    if (const int *number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const std::string *text = std::get_if<std::string>(&value))
        return *text;
    return {};
}

void StoredTextProperties::keep(const StoredProperty &property)
{
    m_properties.emplace_back(property.name, storedValueText(property.value));
}

std::string StoredTextProperties::text(std::string_view propertyName) const
{
    for (const auto &[name, value] : m_properties)
        if (name == propertyName)
            return value;
    return {};
}
