/*
 * Looks up a form's published fields and methods by name; the first entry registered under a name
 * wins.
 */
#include "published.h"

Published::FieldResult Published::storeField(std::string_view name, TObject *object) const
{
    for (const Field &field : m_fields)
        if (field.name == name)
            return field.store(object) ? FieldResult::Stored : FieldResult::WrongClass;
    return FieldResult::NoSuchField;
}

const TNotifyEvent *Published::method(std::string_view name) const
{
    for (const Method &method : m_methods)
        if (method.name == name)
            return &method.handler;
    return nullptr;
}
