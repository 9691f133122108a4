/*
 * Finds a stored property by name; the first match wins, null means none.
 */
#include "storedlayout.h"

const StoredValue *StoredObject::property(std::string_view propertyName) const
{
    for (const StoredProperty &stored : properties)
        if (stored.name == propertyName)
            return &stored.value;
    return nullptr;
}
