#pragma once

#include "storedlayout.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>

// A stored value as the Qt property of the same name takes it.
inline QVariant toVariant(const StoredValue &value)
{
    if (const int *number = std::get_if<int>(&value))
        return *number;
    if (const std::string *text = std::get_if<std::string>(&value))
        return QString::fromStdString(*text);
    const StoredRect &rect = std::get<StoredRect>(value);
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// Sets the Qt property of the stored property's name, real or dynamic, to its value.
inline void setStoredProperty(QObject &object, const StoredProperty &property)
{
    object.setProperty(property.name.c_str(), toVariant(property.value));
}
