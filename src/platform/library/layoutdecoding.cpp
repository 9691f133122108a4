/*
 * Turns parsed stored objects into the plain layouts that drivers build from. A window is read in
 * one pass over its properties, so that those it does not use go to kept; controls look theirs up
 * by name and ignore the rest.
 */
#include "layoutdecoding.h"

namespace LayoutDecoding {

namespace {

// A stored geometry is in the client coordinates of the control's window; a top-level window's
// is its client size.
Bounds boundsOf(const StoredObject &object)
{
    // Geometry that is absent or not a rectangle gives zero bounds, not an error.
    if (const StoredValue *value = object.property("geometry"))
        if (const StoredRect *rect = std::get_if<StoredRect>(value))
            return { rect->x, rect->y, rect->width, rect->height };
    return {};
}

std::string textOf(const StoredObject &object, std::string_view name)
{
    const StoredValue *value = object.property(name);
    return value ? storedValueText(*value) : std::string();
}

} // namespace

WindowLayout window(const std::string &className, const StoredObject &form,
                    StoredTextProperties &kept)
{
    WindowLayout layout;
    layout.className = className;
    layout.name = form.name;
    for (const StoredProperty &property : form.properties) {
        // Name and type must both match: a Left stored as text is no int, so it goes to kept and
        // layout.left stays empty.
        const int *number = std::get_if<int>(&property.value);
        if (const StoredRect *rect = std::get_if<StoredRect>(&property.value);
            rect && property.name == "geometry")
            layout.client = { rect->width, rect->height };
        else if (property.name == "windowTitle")
            layout.title = storedValueText(property.value);
        else if (number && property.name == "Left")
            layout.left = *number;
        else if (number && property.name == "Top")
            layout.top = *number;
        else
            kept.keep(property);
    }
    return layout;
}

ButtonLayout button(const StoredObject &object, int tabOrder)
{
    // Filled by position: the three texts must keep the member order of ButtonLayout, as a swap
    // would still compile.
    return { object.name,
             boundsOf(object),
             textOf(object, "text"),
             textOf(object, "accessibleName"),
             textOf(object, "accessibleDescription"),
             tabOrder };
}

PaintAreaLayout paintArea(const StoredObject &object)
{
    return { object.name, boundsOf(object), textOf(object, "accessibleName"),
             textOf(object, "accessibleDescription") };
}

} // namespace LayoutDecoding
