#include "storedlayout.h"

#include <cctype>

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
    for (char &letter : name)
        letter = char(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}
